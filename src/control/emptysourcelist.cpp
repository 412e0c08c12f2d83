/*
 * Removes each row's column-0 name from Globals::filelist, when that exists, then deletes every
 * row.
 */
#include "control/emptysourcelist.h"

#include "app/globals.h"
#include "widgets/listbox.h"

namespace control {

void emptySourceList(ListBox& dirlist) {
    if (Globals::filelist)
        for (int row = 0; row < dirlist.ListCount(); ++row)
            Globals::filelist->Remove(dirlist.Cell(row, 0));
    dirlist.DeleteAllRows();
}

} // namespace control
