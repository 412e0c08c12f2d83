/*
 * Flushes, then commits, the file; a failure at either step returns Qt's error text, or a stock
 * text when Qt gives none.
 */
#include "app/savefile.h"

QString commitWhole(QSaveFile& file) {
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        QString reason = file.errorString();
        file.cancelWriting(); // the temporary file goes with the QSaveFile
        return reason.isEmpty() ? QStringLiteral("write failed") : reason;
    }
    if (!file.commit())
        return file.errorString().isEmpty() ? QStringLiteral("commit failed") : file.errorString();
    return {};
}
