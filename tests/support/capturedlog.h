#pragma once
// Sends the system log of a test to a file of its own and reads it back; the
// log goes back to its usual place when the object goes.
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

namespace zirtest {

class CapturedLog {
public:
    CapturedLog() { qputenv("ZIR_LOG_FILE", path().toLocal8Bit()); }
    ~CapturedLog() { qunsetenv("ZIR_LOG_FILE"); }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;

    QString path() const { return m_dir.filePath(QStringLiteral("log.txt")); }

    // Everything written so far, as written.
    QString text() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QStringList lines() const { return text().split(u'\n', Qt::SkipEmptyParts); }

    // Whether a line with this text was logged, with or without a time of day before it.
    bool contains(const QString& line) const {
        for (const QString& l : lines())
            if (l == line ||
                (l.endsWith(line) && l.at(l.size() - line.size() - 1) == u' ' && l.at(0).isDigit()))
                return true;
        return false;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace zirtest
