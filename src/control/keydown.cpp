// The prompter key map and the pause toggle.
#include "control/keydown.h"
#include "app/globals.h"
#include "control/controlwin.h"
#include "prompter/keymap.h"
#include "prompter/pausesign.h"
#include "prompter/promptwin.h"
#include "widgets/label.h"

namespace Globals {

void mykeydown(const QString& key) {
    const keymap::KeyResult result = keymap::lookup(key, int(myspeed), zeroispause, systemtype);
    switch (result.action) {
    case keymap::Action::SetStep:
        PromptWin::instance()->changescroll(result.step);
        break;
    case keymap::Action::ShowControl: {
        Controlwin* control = Controlwin::instance();
        control->show();
        control->raise();
        control->activateWindow();
        break;
    }
    case keymap::Action::Top:
        curpos = 0;
        break;
    case keymap::Action::NextScript:
        Controlwin::instance()->gonextscript();
        break;
    case keymap::Action::NextNrsScript:
        Controlwin::instance()->gonextnrsscript();
        break;
    case keymap::Action::FlipPause:
        flippause();
        break;
    case keymap::Action::Nothing:
        break;
    }
    setnumlock();
}

void flippause() {
    // Under the control window's brief raise the prompter is still paused.
    const bool pausing = myrunning && !myrunning.raisedBriefly();
    myrunning = !pausing;
    Label* status = Controlwin::instance()->Statustext;
    status->setText(getname(pausing ? QStringLiteral("Paused") : QStringLiteral("Running")));
    // The status blink reads the colour back, so set it as one RGB value.
    status->setTextColor(pausing ? 0xFF0000 : 0x00FF00);

    // The signs follow the run state, so with no run going none goes up.
    pausesign::showWhilePaused();
}

// NumLock is left as the keyboard has it; the setting that once forced it
// has no effect.
void setnumlock() {}

} // namespace Globals
