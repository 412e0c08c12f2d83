#include "platform/regularfile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// "" when the kind of file is one we read.
QString kindProblem(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("it is not a regular file");
    return {};
}

} // namespace

FileRead readRegularFile(const QString& path, qint64 maxBytes) {
    FileRead result;
    const QByteArray native = QFile::encodeName(path);
    // Devices are not even opened: opening some of them does something.
    struct stat before {};
    if (::stat(native.constData(), &before) != 0) {
        result.problem = systemError(errno);
        return result;
    }
    result.problem = kindProblem(before);
    if (!result.problem.isEmpty())
        return result;
    // Non-blocking, so that opening a FIFO returns at once instead of
    // waiting for a writer; the kind is then checked on what was opened.
    const Descriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        result.problem = systemError(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.problem = systemError(errno);
        return result;
    }
    result.problem = kindProblem(info);
    if (!result.problem.isEmpty())
        return result;
    if (info.st_size > maxBytes) {
        result.problem = QStringLiteral("it is larger than %1 MB").arg(megabytes(maxBytes));
        return result;
    }
    // Regular files never block; the flag only mattered for the open.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    // The file may grow while it is read: read one byte past the limit to
    // tell.
    QByteArray bytes;
    bytes.resize(qsizetype(info.st_size) + 1);
    qint64 total = 0;
    for (;;) {
        if (total == bytes.size()) {
            if (total > maxBytes)
                break;
            bytes.resize(qsizetype(qMin<qint64>(maxBytes + 1, total * 2 + 4096)));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + total, std::size_t(bytes.size() - total));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            result.problem = systemError(errno);
            return result;
        }
        if (got == 0)
            break;
        total += got;
    }
    if (total > maxBytes) {
        result.problem = QStringLiteral("it is larger than %1 MB").arg(megabytes(maxBytes));
        return result;
    }
    bytes.truncate(qsizetype(total));
    result.ok = true;
    result.bytes = std::move(bytes);
    return result;
}

} // namespace platform
