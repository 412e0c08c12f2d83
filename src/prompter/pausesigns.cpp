// Which pause signs are up: every change of the run state that can start,
// stop, pause or resume a run ends here, so a sign never stands over moving
// text.
#include "app/globals.h"
#include "prompter/pausesign.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"

namespace pausesign {

bool runPaused() {
    // Under the control window's brief raise the run is still paused.
    return Globals::mygoing && (!Globals::myrunning || Globals::myrunning.raisedBriefly());
}

void showWhilePaused() {
    const bool paused = runPaused();
    PromptWin::instance()->PauseCanvas->setVisible(paused);
    if (Promptwin2::exists() && Promptwin2::instance()->isVisible())
        Promptwin2::instance()->PauseCanvas->setVisible(paused);
    if (Promptwin3::exists() && Promptwin3::instance()->isVisible())
        Promptwin3::instance()->PauseCanvas->setVisible(paused);
}

} // namespace pausesign
