#include "prefs/prefswin.h"
#include "widgets/windowgetter.h"

namespace {
WindowGetter<Prefswin> g_prefs;
}

Prefswin* Prefswin::instance() {
    return g_prefs.get([] { return new Prefswin; });
}

void Prefswin::setspeedlist() {}
