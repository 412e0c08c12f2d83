/*
 * Writes whole files as UTF-8 through QSaveFile and reads them through the capped regular-file
 * reader. Each failure becomes an exception whose message names the file.
 */
#include "order/textfiles.h"

#include "app/errors.h"
#include "app/savefile.h"
#include "platform/regularfile.h"

#include <QFile>
#include <QSaveFile>

void writeTextFile(const FolderItem& file, const QString& text) {
    writeFileBytes(file, text.toUtf8());
}

void writeFileBytes(const FolderItem& file, const QByteArray& bytes) {
    if (file.isEmpty())
        throw NilObjectException(QStringLiteral("No file to write"));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // before that point leaves the old file untouched.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw RuntimeException(QStringLiteral("Cannot create file ") + file + QStringLiteral(": ") +
                                   out.errorString(),
                               int(out.error()));
    out.write(bytes);
    // An empty result from commitWhole means the whole file was committed; any other text is the
    // reason, and it is added to the thrown message.
    const QString failure = commitWhole(out);
    if (!failure.isEmpty())
        throw RuntimeException(QStringLiteral("Cannot write file ") + file + QStringLiteral(": ") + failure,
                               int(out.error()));
}

QString readTextFile(const FolderItem& file) {
    if (file.isEmpty())
        throw NilObjectException(QStringLiteral("No file to read"));
    const platform::FileRead read = platform::readRegularFile(file, kMaxTextFileBytes);
    if (!read.ok)
        throw RuntimeException(QStringLiteral("Cannot open file ") + file + QStringLiteral(": ") +
                               read.problem);
    return QString::fromUtf8(read.bytes);
}
