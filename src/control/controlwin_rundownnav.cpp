// Moving a run through the newsroom rundown: the end-of-script hand-off and
// the "*" key step to the next item (and its twin to the previous one), the two menu jumps restart prompting
// at the next or the previous item. The rules live in newsroom/rundownsteps; control/rundowngridrun brings
// them to the grid, the prompter and the database.
#include "app/globals.h"
#include "control/controlwin.h"
#include "control/rundowngridrun.h"
#include "newsroom/rundownsteps.h"

void Controlwin::gonextnrsscript() {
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
