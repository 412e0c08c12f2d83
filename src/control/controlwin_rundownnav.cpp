// Moving a run through the newsroom rundown: the end-of-script hand-off and
// the "*" key step to the next item (and its twin to the previous one), the two menu jumps restart prompting
// at the next or the previous item. The rules live in newsroom/rundownsteps; control/rundowngridrun brings
// them to the grid, the prompter and the database.
#include "app/globals.h"
#include "control/controlwin.h"
#include "control/rundowngridrun.h"
#include "newsroom/rundownsteps.h"
#include "platform/coop.h"

#include <QDeadlineTimer>
#include <QPointer>

namespace {

// Long enough for any rundown to go into the grid; a hand-off never waits
// for ever.
constexpr int kFillWaitMillis = 5000;

} // namespace

void Controlwin::gonextnrsscript() {
    // A hand-off that came while a rundown load fills the grid would find
    // part of the rundown, or none of it, and end the run: it waits for the
    // fill, which goes on while the scroll thread yields.
    if (platform::inCoopThread() && m_fillingRundown) {
        const QPointer<Controlwin> self(this);
        QDeadlineTimer deadline(kFillWaitMillis);
        while (self && m_fillingRundown && !deadline.hasExpired())
            platform::yieldNow();
        if (!self)
            return;
    }
    RundownGridRun run(*this);
    newsroom::forwardStep(run, Globals::currow);
}

void Controlwin::gopreviousnrsscript() {
    RundownGridRun run(*this);
    newsroom::backwardStep(run, Globals::currow);
}

void Controlwin::jumpnextnrsscript() {
    RundownGridRun run(*this);
    newsroom::jumpForward(run, Globals::currow);
}

void Controlwin::jumppreviousnrsscript() {
    RundownGridRun run(*this);
    newsroom::jumpBackward(run, Globals::currow);
}
