/*
 * Takes Qt's writable generic config location, creates it along with any missing parents, and
 * returns it as an absolute path.
 */
#include "platform/prefsfolder.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString preferencesFolder() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

} // namespace platform
