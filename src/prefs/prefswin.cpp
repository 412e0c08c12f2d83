#include "prefs/prefswin.h"

#include <QPointer>

namespace {
QPointer<Prefswin> g_prefs;
}

Prefswin* Prefswin::instance() {
    if (!g_prefs)
        g_prefs = new Prefswin;
    return g_prefs;
}

void Prefswin::setspeedlist() {}
