/*
 * Turns a QTime into clock and time-stamp text and keeps no state.
 */
#include "prompter/clocktext.h"

#include <QLocale>

namespace clocktext {

QString clockText(const QTime& time) {
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour())
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString shownText(const QString& clock, bool clockOn) {
    return clockOn ? clock : QString();
}

// A default-constructed QLocale follows the system locale, so the stamp's layout depends on the
// machine.
QString longTime(const QTime& time) {
    return QLocale().toString(time, QLocale::LongFormat);
}

} // namespace clocktext
