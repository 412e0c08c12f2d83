#include "platform/systemlog.h"

#include <QByteArray>
#include <QFile>
#include <syslog.h>

namespace platform {

void systemLog(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    syslog(LOG_NOTICE, "%s", bytes.constData());

    const QByteArray mirror = qgetenv("ZIR_LOG_FILE");
    if (mirror.isEmpty())
        return;
    QFile file(QString::fromLocal8Bit(mirror));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(bytes + '\n');
}

} // namespace platform
