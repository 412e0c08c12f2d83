// Undoes the text escaping of the newsroom database. The order matters:
// "&amp;lt;" reads back as "<", as the newsroom system expects.
#include "app/globals.h"
#include "newsroom/database.h"

namespace Globals {

QString getfromdb(const QString& text) {
    QString s = text;
    s.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    return s;
}

} // namespace Globals
