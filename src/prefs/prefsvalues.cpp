#include "prefs/prefsvalues.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace prefs {

int leadingNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^[ \\t]*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double value = std::trunc(m.captured(1).toDouble());
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

bool isDigitKey(const QString& key) {
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    return (code >= '0' && code <= '9') || code == 8;
}

int systemIdUp(int id) {
    return id + 1 > 10 ? 0 : id + 1;
}

int systemIdDown(int id) {
    return id - 1 < 1 ? 10 : id - 1;
}

QString colourModeCaption(int mode) {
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
        return prompt;
    }
}

QString resolutionText(int width, int height, int depth, int refresh) {
    QString text = QString::number(width) + QLatin1Char('x') + QString::number(height);
    if (refresh != 0)
        text += QLatin1Char(' ') + QString::number(refresh);
    return text + QLatin1Char(' ') + QString::number(depth) + QStringLiteral("bit");
}

QString resolutionTag(int width, int height, int depth) {
    return QString::number(width) + QLatin1Char('\t') + QString::number(height) + QLatin1Char('\t') +
           QString::number(depth);
}

bool isPort(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("\\A\\d{1,5}\\z"));
    if (!digits.match(text).hasMatch())
        return false;
    const int port = text.toInt();
    return port >= 1 && port <= 65535;
}

bool isSpeedCell(const QString& text) {
    static const QRegularExpression number(QStringLiteral("\\A\\d{1,9}(\\.\\d{1,6})?\\z"));
    return number.match(text).hasMatch();
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

QString refusedPort(const QString& field) {
    return QStringLiteral("\"") + field + QStringLiteral("\" must be a whole number from 1 to 65535.");
}

QString refusedSpeedCell(const QString& column, int row) {
    return QStringLiteral("The \"") + column + QStringLiteral("\" of speed ") + QString::number(row) +
           QStringLiteral(" must be a number (digits only).");
}

QString refusedLineBreak(const QString& field) {
    return QStringLiteral("\"") + field + QStringLiteral("\" must not hold a line break.");
}

} // namespace prefs
