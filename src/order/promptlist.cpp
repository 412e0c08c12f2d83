/*
 * Builds and reads the prompt-list text one line at a time, and picks the path a list is saved to
 * and the folder where the dialogs start.
 */
#include "order/promptlist.h"

#include <QFileInfo>

namespace promptlist {

QString lineFor(const QStringList& cells) {
    return cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    // A CR or LF ends the line before it, and a CR directly followed by LF counts as one line end,
    // so "a\r\nb" gives "a" and "b" with no empty line between them.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Only text after the last line end makes a final line, so "a\n" gives one line.
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

QStringList fields(const QString& line) {
    if (line.isEmpty())
        return {};
    return line.split(QLatin1Char('\t'));
}

QString withListExtension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // A leading dot marks a hidden file, not an extension.
    if (name.lastIndexOf(QLatin1Char('.')) > 0)
        return path;
    return path + QStringLiteral(".pmt");
}

QString dialogFolder(const QString& lastListFolder, const QString& documents, const QString& home) {
    // A candidate that is empty or does not name an existing folder is passed over, so a path to a
    // plain file falls through to the next one.
    for (const QString& folder : {lastListFolder, documents})
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    return home;
}

} // namespace promptlist
