#pragma once
// What "Edit Script" opens: the file named by the selected row of the list
// that last had the focus, and whether the editor may take it.

#include "app/basictypes.h"

#include <QString>

class ListBox;

// Only the file-based system types have script files to create and edit.
bool isFileBasedSystemType(const QString& systemtype);

struct EditTarget {
    // The file's absolute path as the row gives it.
    FolderItem path;
    // False when the row's name is no plain name or its folder no absolute
    // path, so the path may lead outside the folder the row names.
    bool usable = false;
};

// The selected row's file: folder column 2 followed by name column 1 of the
// prompting order ("rundown"), or curdir followed by column 0 of the source
// list ("directory"). Throws when no list has had the focus, the list has no
// selected row, or curdir is unset.
EditTarget scriptToEdit(const QString& whichfocus, const ListBox& rundownlist, const ListBox& dirlist,
                        const FolderItem& curdir);

// Opens an existing file in the editor when its Mac type says plain text;
// other types are logged and explained, video ("vids") is ignored.
void openForEditing(const FolderItem& file);
