#pragma once
class ListBox;

namespace control {

// Empties the source list for another folder: its names leave
// Globals::filelist first, so the new folder's files of the same names are
// listed; names of scripts in the prompting order stay known.
void emptySourceList(ListBox& dirlist);

} // namespace control
