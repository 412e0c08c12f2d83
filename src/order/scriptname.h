#pragma once
// Names that come from outside (the clipboard, the new-script dialog, a list
// file) turn into file paths here. Only a plain name inside its folder is
// accepted, so no such name can reach a file anywhere else.

#include "app/basictypes.h"

#include <QString>

// True when the name is one path component: not empty, not "." or "..", and
// free of separators and NUL characters. Blanks are part of a name.
bool isPlainScriptName(const QString& name);

// The absolute path of the item of that name inside the folder, or "" when
// the folder is unset or the name is not a plain name.
FolderItem itemInFolder(const FolderItem& folder, const QString& name);
