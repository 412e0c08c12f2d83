// The two divider colour swatches: a colour confirmed in the chooser is used
// by the renderer at once.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "prefs/prefscontrols.h"

bool Prefswin::mydivbkcolorpk_MouseDown(int, int) {
    mydivbkcolorpk->pickcolor(QStringLiteral("Pick the story divider background color"));
    Globals::mydivbkgndcolor = mydivbkcolorpk->getcolor();
    return false;
}

bool Prefswin::mydivtextcolorpk_MouseDown(int, int) {
    mydivtextcolorpk->pickcolor(QStringLiteral("Pick the story divider text color"));
    Globals::mydivfontcolor = mydivtextcolorpk->getcolor();
    return false;
}
