/*
 * Reports the Alt key from Qt's live keyboard query, unless a test has fixed the answer; a fixed
 * answer holds until it is reset to std::nullopt.
 */
#include "platform/modifierkeys.h"

#include <QGuiApplication>

namespace platform {

namespace {
std::optional<bool> g_fixedAlt;
}

bool altKeyHeld() {
    if (g_fixedAlt)
        return *g_fixedAlt;
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

void setAltKeyHeldForTests(std::optional<bool> held) {
    g_fixedAlt = held;
}

} // namespace platform
