// Stand-in for the file-kind layer until the real one is merged.
#include "platform/filekind_stub.h"

#include <QFileInfo>
#include <cstring>
#include <sys/xattr.h>

namespace platform {
namespace {

// Returns the four bytes at offset as Latin-1, after reading up to 32 bytes of the FinderInfo
// attribute into a zeroed buffer.
QString finderInfoCode(const QString& path, int offset) {
    char info[32] = {};
    const QByteArray native = QFile::encodeName(path);
    // A result under eight bytes, including -1 on error, means no type or creator is stored.
    if (getxattr(native.constData(), "user.com.apple.FinderInfo", info, sizeof info) < 8)
        return {};
    // Only the first byte is tested: a code that starts with zero counts as none, while zero bytes
    // later in the code are kept in the returned string.
    if (info[offset] == 0)
        return {};
    return QString::fromLatin1(info + offset, 4);
}

} // namespace

QString macFileType(const QString& path) {
    return finderInfoCode(path, 0);
}
QString macCreator(const QString& path) {
    return finderInfoCode(path, 4);
}

bool setMacTypeCreator(const QString& path, const QString& type, const QString& creator) {
    // Starts from zeros and writes all 32 bytes, so any other bytes the attribute held before are
    // replaced by zeros.
    char info[32] = {};
    const QByteArray t = type.toLatin1().leftJustified(4, ' ', true);
    const QByteArray c = creator.toLatin1().leftJustified(4, ' ', true);
    memcpy(info, t.constData(), 4);
    memcpy(info + 4, c.constData(), 4);
    const QByteArray native = QFile::encodeName(path);
    return setxattr(native.constData(), "user.com.apple.FinderInfo", info, sizeof info, 0) == 0;
}

QString fileKindName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is lowercased before matching, so "Notes.TXT" and a file with no suffix both
    // count as text/plain.
    if (suffix.isEmpty() || suffix == u"txt" || suffix == u"text" || suffix == u"asc" || suffix == u"ascii")
        return QStringLiteral("text/plain");
    if (suffix == u"zsc")
        return QStringLiteral("text/ZIRScript");
    if (suffix == u"rtf")
        return QStringLiteral("text/RTF");
    if (suffix == u"pmt")
        return QStringLiteral("text/promptlist");
    // An unknown suffix falls back to the Mac type code, and without one to application/x- plus
    // the suffix; for example, "photo.png" with no code gives "application/x-png".
    const QString type = macFileType(path);
    return type.isEmpty() ? QStringLiteral("application/x-") + suffix : type;
}

} // namespace platform
