#include "platform/singleinstance.h"

#include "platform/runtimefolder.h"

#include <QDir>
#include <QLockFile>
#include <QUrl>

namespace platform {

NamedMutex::NamedMutex(const QString& name)
    : m_name(name), m_folder(folder()),
      m_lock(std::make_unique<QLockFile>(QDir(m_folder).filePath(fileNameFor(name)))) {
    // The program holds the lock for its whole life, so age alone must never
    // make it stale; only a dead owner does.
    m_lock->setStaleLockTime(0);
}

NamedMutex::~NamedMutex() = default;

bool NamedMutex::tryLock() {
    if (m_lock->isLocked())
        return true;
    // Without a private folder there is no safe place for the lock.
    if (m_folder.isEmpty())
        return false;
    // A lock file whose owner is gone is removed and taken over here.
    return m_lock->tryLock(0);
}

void NamedMutex::unlock() {
    m_lock->unlock();
}

bool NamedMutex::isLocked() const {
    return m_lock->isLocked();
}

QString NamedMutex::filePath() const {
    return QDir(m_folder).filePath(fileNameFor(m_name));
}

QString NamedMutex::fileNameFor(const QString& name) {
    return QStringLiteral("zirprompter-mutex-") + QString::fromLatin1(QUrl::toPercentEncoding(name)) +
           QStringLiteral(".lock");
}

QString NamedMutex::folder() {
    return privateRuntimeFolder();
}

} // namespace platform
