#include "app/settingbounds.h"

#include "platform/systemlog.h"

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

int clamped(const QString& key, int value, Bounds bounds) {
    return bounded(key, value, bounds, value < bounds.lowest ? bounds.lowest : bounds.highest);
}

} // namespace settings
