/*
 * Reads and writes Mac type and creator codes in the FinderInfo extended attribute. Each read
 * fetches the whole 32-byte attribute and takes four bytes at the code's offset. Each write reads
 * the attribute, overwrites just that slice and writes all 32 bytes back, so setting the type
 * keeps the creator and the other bytes.
 */
#include "platform/filekind.h"

#include <QByteArray>
#include <QFile>
#include <sys/xattr.h>

namespace platform {

namespace {

constexpr int kFinderInfoSize = 32;
constexpr int kTypeOffset = 0;
constexpr int kCreatorOffset = 4;
constexpr int kCodeSize = 4;

// The attribute as stored, or 32 zero bytes when there is none or it is
// shorter than the Mac layout.
QByteArray readFinderInfo(const QByteArray& nativePath) {
    QByteArray info(kFinderInfoSize, '\0');
    const ssize_t got = ::getxattr(nativePath.constData(), kFinderInfoAttribute, info.data(), info.size());
    // Any size other than exactly 32, including -1 on error, counts as no attribute, so a short or
    // failed read never leaves partial bytes behind.
    if (got != kFinderInfoSize)
        info.fill('\0');
    return info;
}

QString readCode(const QString& path, int offset) {
    const QByteArray info = readFinderInfo(QFile::encodeName(path));
    const QByteArray code = info.mid(offset, kCodeSize);
    // Four zero bytes mean no code and give an empty string; any other bytes, even when partly
    // zero, come back as four Latin-1 characters.
    if (code == QByteArray(kCodeSize, '\0'))
        return {};
    return QString::fromLatin1(code);
}

bool writeCode(const QString& path, int offset, const QString& code) {
    const QByteArray nativePath = QFile::encodeName(path);
    QByteArray info = readFinderInfo(nativePath);
    // The code is truncated or padded to exactly four bytes: "TX" becomes "TX  " and "TEXTS"
    // becomes "TEXT".
    const QByteArray bytes = code.toLatin1().leftJustified(kCodeSize, ' ', true);
    info.replace(offset, kCodeSize, bytes);
    // Writes a full 32-byte attribute even when none existed before; in that case every byte is
    // zero except the new code.
    return ::setxattr(nativePath.constData(), kFinderInfoAttribute, info.constData(), info.size(), 0) == 0;
}

} // namespace

QString macType(const QString& path) {
    return readCode(path, kTypeOffset);
}

QString macCreator(const QString& path) {
    return readCode(path, kCreatorOffset);
}

bool setMacType(const QString& path, const QString& type) {
    return writeCode(path, kTypeOffset, type);
}

bool setMacCreator(const QString& path, const QString& creator) {
    return writeCode(path, kCreatorOffset, creator);
}

} // namespace platform
