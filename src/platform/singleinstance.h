#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// A lock that one process at a time can hold, known to every process of the
// user by its name. It is a lock file in the runtime folder; the file records
// the owner's process id, so a lock left behind by a process that died (even
// by SIGKILL) is recognised as stale and taken over.
class NamedMutex {
public:
    explicit NamedMutex(const QString& name);
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // Takes the lock without waiting; false when another holder has it.
    bool tryLock();
    // Gives the lock up; nothing happens when it is not held.
    void unlock();
    bool isLocked() const;

    const QString& name() const { return m_name; }
    QString filePath() const;

    // The lock file's name for a mutex name: every character that is not
    // plainly safe in a file name is percent-encoded, so different names
    // never share a file.
    static QString fileNameFor(const QString& name);
    // The folder the lock files live in: the user's private runtime folder
    // ("" when there is none, and then no lock can be taken).
    static QString folder();

private:
    QString m_name;
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace platform
