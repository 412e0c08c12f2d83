#pragma once
// The prompt-list file's text: one line per row of the prompting order, the
// row's cells joined by TAB, each line followed by a line end. There is no
// header, quoting or escaping; a TAB inside a cell splits it on reading.

#include <QList>
#include <QString>
#include <QStringList>

namespace promptlist {

// One row's line: its cells joined by TAB, followed by LF.
QString lineFor(const QStringList& cells);

// The lines of a text as a line reader returns them: CR, LF and CR LF all end
// a line; a line end at the very end starts no further line; "" has none.
QStringList splitLines(const QString& text);

// The TAB-separated fields of one line; an empty line has none.
QStringList fields(const QString& line);

// The file a list is saved to: the chosen path, with the list extension
// ".pmt" added when the file's name has no extension of its own, so that the
// Open dialog, which looks for that extension, offers the list again.
QString withListExtension(const QString& path);

// Where the list dialogs start: the folder of the last list saved or opened,
// else the documents folder, else home; the first of them that exists.
QString dialogFolder(const QString& lastListFolder, const QString& documents, const QString& home);

} // namespace promptlist
