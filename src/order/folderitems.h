#pragma once
#include "app/basictypes.h"

#include <QStringList>

namespace order {

// The names of a folder's items (files and folders, hidden ones included),
// taken once, in name order without regard to case, so the first day and time
// folders are the same on every machine. Empty when the folder cannot be read.
QStringList folderItems(const FolderItem& folder);

// The folder's child of that name, or Nil when the name is not one plain
// name inside the folder (a child is never reached through another folder).
FolderItem childItem(const FolderItem& folder, const QString& name);

} // namespace order
