#include "app/settingbounds.h"

#include "platform/systemlog.h"

#include <QRegularExpression>

namespace settings {

int bounded(const QString& key, int value, Bounds bounds, int fallback) {
    if (within(value, bounds))
        return value;
    platform::systemLog(QStringLiteral("ZIR Prompter: Setting \"%1\" = %2 is outside %3..%4; using %5")
                            .arg(key)
                            .arg(value)
                            .arg(bounds.lowest)
                            .arg(bounds.highest)
                            .arg(fallback));
    return fallback;
}

std::optional<int> typedNumber(const QString& text, Bounds bounds) {
    // At most nine digits keeps the value inside int before toInt; "-5" passes the pattern and is
    // then turned away by bounds that start at 1.
    static const QRegularExpression number(QStringLiteral("\\A-?[0-9]{1,9}\\z"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    const int value = text.toInt();
    if (!within(value, bounds))
        return std::nullopt;
    return value;
}

QString rangeText(Bounds bounds) {
    return QString::number(bounds.lowest) + QStringLiteral("..") + QString::number(bounds.highest);
}

bool isServerAddress(const QString& text) {
    // Matches any text without whitespace, empty text included.
    static const QRegularExpression address(QStringLiteral("\\A[^\\s]*\\z"));
    return address.match(text).hasMatch();
}

bool isSpeedMove(const QString& field) {
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,9}\\z"));
    return digits.match(field).hasMatch() && within(field.toInt(), kSpeedMove);
}

bool isSpeedDelay(const QString& field) {
    static const QRegularExpression number(QStringLiteral("\\A[0-9]{1,9}(\\.[0-9]{1,6})?\\z"));
    // Unsigned digits cannot be negative, so only the upper bound is checked; "12.5" passes, while
    // ".5" and "1e3" fail the pattern.
    return number.match(field).hasMatch() && field.toDouble() <= kSpeedDelay.highest;
}

int clamped(const QString& key, int value, Bounds bounds) {
    // The fallback is the bound the value overshot: 20000 against kFontSize gives 1000, and -3
    // gives 1; a value already within the bounds comes back unchanged.
    return bounded(key, value, bounds, value < bounds.lowest ? bounds.lowest : bounds.highest);
}

} // namespace settings
