#pragma once
#include "app/globals.h"

// Fonts and colours that every machine with the project's fonts renders the
// same way, for tests that draw prompter pictures.
inline void useTestRenderSettings() {
    Globals::myfontname = QStringLiteral("DejaVu Sans");
    Globals::myfontsize = 40;
    Globals::mytextcolor = 0xFFFFFF;
    Globals::mybackcolor = 0x000000;
    Globals::mydivfontname = QStringLiteral("DejaVu Sans");
    Globals::mydivfontsize = 20;
    Globals::mydivbkgndcolor = 0x0000FF;
    Globals::mydivfontcolor = 0xFFFF00;
}
