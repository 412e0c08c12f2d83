#pragma once
// The newsroom database link of the shared state.

#include <QString>

namespace Globals {

// Loads the display-name dictionary from the newsroom database.
void getdictionary();
// Undoes the text escaping of the newsroom database.
QString getfromdb(const QString& text);

} // namespace Globals
