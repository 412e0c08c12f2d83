#include "program/windowhooks.h"

#include "control/controlspeed.h"
#include "control/keydown.h"
#include "control/windowscrollhost.h"
#include "prefs/speedlist.h"
#include "prompter/prompterhooks.h"

namespace program {

void wireWindowHooks() {
    prompter::Hooks& hooks = prompter::hooks();
    hooks.keydown = [](const QString& key) { Globals::mykeydown(key); };
    hooks.showSpeed = [](const QString& text) { controlspeed::show(text); };
    hooks.buildspeedtable = [](int delay) { Globals::buildspeedtable(delay); };
    hooks.windowHost = []() -> scroll::ScrollHost& { return scroll::windowScrollHost(); };
}

} // namespace program
