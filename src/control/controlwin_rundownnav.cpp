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

// A rundown load fills the grid while the scroll thread yields, so a step
// of the run that looked at the grid then would find part of the rundown, or
// none of it, take the rundown as played to its end and stop the run. The
// step waits for the fill instead, whether the load came before the
// hand-off or while it looked through the rows.
void Controlwin::waitForRundownFill() {
    if (!platform::inCoopThread() || !m_fillingRundown)
        return;
    const QPointer<Controlwin> self(this);
    QDeadlineTimer deadline(kFillWaitMillis);
    while (self && m_fillingRundown && !deadline.hasExpired())
        platform::yieldNow();
}

void Controlwin::gonextnrsscript() {
    const QPointer<Controlwin> self(this);
    waitForRundownFill();
    if (!self)
        return;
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
