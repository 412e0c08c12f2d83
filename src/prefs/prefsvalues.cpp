/*
 * Pure helpers for the preferences window that take and return plain values and touch no widgets.
 * They cover number parsing with clamping to the int range, the position fields' key filter, the
 * wrap-around System ID steps, caption lookups by descriptor value, the resolution row strings,
 * position row rules and names, and the refusal messages OK shows. Each function stands alone and
 * keeps no state apart from one cached regular expression, so callers may use them in any order.
 */
#include "prefs/prefsvalues.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace prefs {

int leadingNumber(const QString& text) {
    // Compiled once, on the first call. Leading spaces and tabs are skipped, and the capture takes
    // an optional sign with digits and an optional fraction, or a bare fraction. So "  -12.7px"
    // captures "-12.7", while "abc" or a lone "-" match nothing.
    static const QRegularExpression number(QStringLiteral("^[ \\t]*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    // The fraction is cut toward zero, so -12.7 becomes -12 and 0.9 becomes 0.
    const double value = std::trunc(m.captured(1).toDouble());
    // Both ends of the int range are checked in double before the cast, so an overlong number such
    // as "99999999999" gives the int maximum instead of overflowing.
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

bool isDigitKey(const QString& key) {
    // Only the first character is judged. An empty key reads as code 0, which the next line
    // refuses.
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    // Code 8 is backspace, which is let through so a typed digit can still be erased.
    return (code >= '0' && code <= '9') || code == 8;
}

int systemIdUp(int id) {
    // 9 steps to 10 and 10 wraps to 0, so upward presses cycle through 0..10.
    return id + 1 > 10 ? 0 : id + 1;
}

int systemIdDown(int id) {
    // 2 steps to 1 and 1 wraps to 10. A 0 also goes to 10, because 0 - 1 is below 1, so the
    // downward cycle never shows 0.
    return id - 1 < 1 ? 10 : id - 1;
}

QString colourModeCaption(int mode) {
    // Only 0 reads as white on black. Every other value, including ones out of range, gets the
    // black on white caption.
    return mode == 0 ? QStringLiteral("White on Black") : QStringLiteral("Black on White");
}

QString mirrorCaption(int mirror) {
    return mirror == 0 ? QStringLiteral("Mirror Off") : QStringLiteral("Mirror On");
}

std::optional<QString> promptCaption(int prompt) {
    switch (prompt) {
    case 0:
        return QStringLiteral("Prompt Off");
    case 1:
        return QStringLiteral("Prompt Win");
    case 2:
        return QStringLiteral("Prompt FS");
    default:
        // An unknown prompt value gives no caption, so the caller keeps what the button already
        // shows.
        return std::nullopt;
    }
}

std::optional<QString> controlCaption(int control) {
    switch (control) {
    case 0:
        return QStringLiteral("Control Off");
    case 1:
        return QStringLiteral("Control On");
    default:
        return std::nullopt;
    }
}

int nextPromptMode(int prompt) {
    switch (prompt) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        // Values outside 0..2 come back unchanged, so a click does not move a mode it does not
        // know.
        return prompt;
    }
}

QString resolutionText(int width, int height, int depth, int refresh) {
    QString text = QString::number(width) + QLatin1Char('x') + QString::number(height);
    // The rate is left out when it is 0: (1280, 800, 32, 0) gives "1280x800 32bit", and with 60 it
    // gives "1280x800 60 32bit".
    if (refresh != 0)
        text += QLatin1Char(' ') + QString::number(refresh);
    return text + QLatin1Char(' ') + QString::number(depth) + QStringLiteral("bit");
}

QString resolutionTag(int width, int height, int depth) {
    return QString::number(width) + QLatin1Char('\t') + QString::number(height) + QLatin1Char('\t') +
           QString::number(depth);
}

settings::Bounds positionBounds(int setatIndex) {
    // Width (1) and Height (3) get the side bounds. Every other index, including one outside 0..5,
    // gets the place bounds.
    return setatIndex == 1 || setatIndex == 3 ? settings::kFieldSide : settings::kFieldPlace;
}

QString positionName(int setatIndex) {
    static const char* const rows[] = {"Prompt Field Position Left",
                                       "Prompt Field Position Width",
                                       "Prompt Field Position Top",
                                       "Prompt Field Position Height",
                                       "Clock Top",
                                       "Clock Left"};
    // An index outside 0..5 gives an empty name instead of reading past the table.
    return setatIndex >= 0 && setatIndex < 6 ? QString::fromLatin1(rows[setatIndex]) : QString();
}

bool hasLineBreak(const QString& text) {
    // Both LF and CR are checked, so a value pasted with either kind of line end is caught.
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString refusedNumber(const QString& field, settings::Bounds bounds) {
    return QStringLiteral("\"") + field + QStringLiteral("\" must be a whole number from ") +
           QString::number(bounds.lowest) + QStringLiteral(" to ") + QString::number(bounds.highest) +
           QStringLiteral(".");
}

QString refusedServerAddress(const QString& field, bool required) {
    return QStringLiteral("\"") + field +
           (required ? QStringLiteral("\" must hold the server's name or IP address, without blanks.")
                     : QStringLiteral("\" must be a name or IP address without blanks, or empty."));
}

QString refusedSpeedMove(int row) {
    return QStringLiteral("The \"Move\" of speed ") + QString::number(row) +
           QStringLiteral(" must be a whole number from ") + QString::number(settings::kSpeedMove.lowest) +
           QStringLiteral(" to ") + QString::number(settings::kSpeedMove.highest) +
           QStringLiteral(" (digits only).");
}

QString refusedSpeedDelay(int row) {
    return QStringLiteral("The \"Delay\" of speed ") + QString::number(row) +
           QStringLiteral(" must be a number of 0 or more (digits, with a fraction such as 12.5).");
}

QString refusedStandingTable() {
    return QStringLiteral(
        "At least one speed from 1 up must have a \"Move\" above 0, or no run can advance.");
}

QString refusedLineBreak(const QString& field) {
    return QStringLiteral("\"") + field + QStringLiteral("\" must not hold a line break.");
}

} // namespace prefs
