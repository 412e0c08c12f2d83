#pragma once
#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

// Gives a test a runtime folder of its own (XDG_RUNTIME_DIR), so locks and
// sockets never meet those of another test or of a program running on the
// machine; the old value comes back when the test ends.
class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder() : m_old(qgetenv("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit());
    }
    ~ScopedRuntimeFolder() { restore(); }
    ScopedRuntimeFolder(const ScopedRuntimeFolder&) = delete;
    ScopedRuntimeFolder& operator=(const ScopedRuntimeFolder&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    void restore() {
        if (m_old.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_old);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_old;
};
