// placeholder: the real folder watcher replaces this file at merge.
#include "order/fn.h"

void fn::Subscribe(const FolderItem&) {}
