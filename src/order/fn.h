#pragma once
// placeholder: the real folder watcher replaces this file at merge.
#include "app/basictypes.h"

class fn {
public:
    void Subscribe(const FolderItem& folder);
};
