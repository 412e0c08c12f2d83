#include "platform/systemlog.h"

#include <QByteArray>
#include <QFile>
#include <syslog.h>

namespace platform {

namespace {

bool isControl(char16_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

} // namespace

QString escapeForLog(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (isControl(c)) {
            out += c <= 0xFF ? QStringLiteral("\\x%1").arg(int(c), 2, 16, QLatin1Char('0'))
                             : QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
        } else {
            out += ch;
        }
    }
    return out;
}

void systemLog(const QString& line) {
    // Text from outside (file names, script text) reaches the log; a line
    // end or other control character in it must not start a line of its own.
    const QByteArray bytes = escapeForLog(line).toUtf8();
    syslog(LOG_NOTICE, "%s", bytes.constData());

    const QByteArray mirror = qgetenv("ZIR_LOG_FILE");
    if (mirror.isEmpty())
        return;
    QFile file(QString::fromLocal8Bit(mirror));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(bytes + '\n');
}

} // namespace platform
