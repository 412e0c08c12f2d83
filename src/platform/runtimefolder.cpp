/*
 * Chooses the folder for the lock and the socket by trying candidates in order (XDG_RUNTIME_DIR,
 * then a per-user folder in the temporary folder, then one in the cache folder) and keeping the
 * first that isPrivateFolder accepts. The two per-user folders are made with mode 0700 before the
 * check. An existing folder is checked just as strictly, so one that someone else made first is
 * refused rather than used. Each refusal's reason is collected for the caller.
 */
#include "platform/runtimefolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString ownFolderName() {
    // The effective user id keeps users who share the temporary folder apart: user 1000 gets
    // "zirprompter-1000".
    return QStringLiteral("zirprompter-%1").arg(::geteuid());
}

// Makes the folder with no access for others; an existing one is left as
// it is, to be checked like any other.
void makePrivate(const QString& path) {
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return;
}

} // namespace

bool isPrivateFolder(const QString& path, QString* why) {
    const auto refuse = [&](const QString& reason) {
        if (why)
            *why = path + QStringLiteral(": ") + reason;
        return false;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("no folder named"));
    struct stat info {};
    // lstat rather than stat, so that a link is judged as itself and refused instead of being
    // followed to a folder elsewhere.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return refuse(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(info.st_mode))
        return refuse(QStringLiteral("is a link"));
    if (!S_ISDIR(info.st_mode))
        return refuse(QStringLiteral("is not a folder"));
    if (info.st_uid != ::geteuid())
        return refuse(QStringLiteral("belongs to user %1").arg(info.st_uid));
    // 0077 covers every group and other permission bit: mode 0750 leaves 0050, so it is refused
    // and reported as "mode 750".
    if ((info.st_mode & 0077) != 0)
        return refuse(
            QStringLiteral("others may use it (mode %1)").arg(info.st_mode & 0777, 3, 8, QLatin1Char('0')));
    return true;
}

QString privateRuntimeFolder(QString* problems) {
    QStringList refused;
    const auto accept = [&](const QString& path) {
        QString why;
        if (isPrivateFolder(path, &why))
            return true;
        refused << why;
        return false;
    };
    QString found;
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An empty variable is passed over without adding a reason to the list.
    if (!session.isEmpty() && accept(session))
        found = session;
    if (found.isEmpty()) {
        const QString inTemp = QDir(QDir::tempPath()).filePath(ownFolderName());
        makePrivate(inTemp);
        if (accept(inTemp))
            found = inTemp;
    }
    if (found.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!cache.isEmpty()) {
            // mkpath makes any missing parents of the cache folder; only the last level, the
            // per-user folder, is made private and checked.
            QDir().mkpath(cache);
            const QString inCache = QDir(cache).filePath(ownFolderName());
            makePrivate(inCache);
            if (accept(inCache))
                found = inCache;
        }
    }
    if (problems)
        *problems = refused.join(QStringLiteral("; "));
    return found;
}

} // namespace platform
