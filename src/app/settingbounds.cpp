#include "app/settingbounds.h"

#include "platform/systemlog.h"

#include <QRegularExpression>
#include <QStringList>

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
    static const QRegularExpression address(QStringLiteral("\\A[^\\s]*\\z"));
    return address.match(text).hasMatch();
}

bool isSpeedMove(const QString& field) {
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,9}\\z"));
    return digits.match(field).hasMatch() && within(field.toInt(), kSpeedMove);
}

bool isSpeedDelay(const QString& field) {
    static const QRegularExpression number(QStringLiteral("\\A[0-9]{1,9}(\\.[0-9]{1,6})?\\z"));
    return number.match(field).hasMatch() && field.toDouble() <= kSpeedDelay.highest;
}

bool anyForwardMove(const QString& moves) {
    const QStringList fields = moves.split(QLatin1Char(','));
    for (qsizetype i = 1; i < fields.size(); ++i)
        if (isSpeedMove(fields[i]) && fields[i].toInt() > 0)
            return true;
    return false;
}

bool isSpeedTable(const QString& moves, const QString& delays) {
    const QStringList moveFields = moves.split(QLatin1Char(','));
    const QStringList delayFields = delays.split(QLatin1Char(','));
    // Every step needs its delay: the form shows a missing one as an empty
    // cell, which it refuses.
    if (delayFields.size() < moveFields.size())
        return false;
    for (const QString& field : moveFields)
        if (!isSpeedMove(field))
            return false;
    for (const QString& field : delayFields)
        if (!isSpeedDelay(field))
            return false;
    return anyForwardMove(moves);
}

int clamped(const QString& key, int value, Bounds bounds) {
    return bounded(key, value, bounds, value < bounds.lowest ? bounds.lowest : bounds.highest);
}

} // namespace settings
