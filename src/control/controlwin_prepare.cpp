// Making the next script of a run ready before its hand-off: the same row
// the hand-off will load, read as the order stands now. Should the order
// change before the hand-off, the hand-off finds a different script asked
// for and loads that one itself.
#include "app/globals.h"
#include "app/systemtype.h"
#include "control/controlwin.h"
#include "control/rundowngridrun.h"
#include "control/runshow.h"
#include "order/stepplan.h"
#include "prompter/promptwin.h"
#include "widgets/listbox.h"

#include <QCheckBox>

void Controlwin::preparenextscript() {
    if (!PromptWin::exists())
        return;
    if (systemtypes::isNewsroom(systemtypes::current())) {
        RundownGridRun run(*this);
        if (const std::optional<QString> id = newsroom::peekNext(run, Globals::currow))
            PromptWin::instance()->prepareDbScript(*id);
        return;
    }
    ListBox& list = *rundownlist;
    const int onair = control::findOnAir(list, false);
    const order::StepTarget target =
        order::nextTarget(onair >= 0 ? onair : Globals::currow, list.ListCount(), LoopBox->isChecked());
    if (target.kind == order::StepKind::Load)
        control::prepareRow(list, target.row);
}
