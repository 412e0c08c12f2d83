// The run buttons of both pages, the double click on the prompting order and
// the hidden test render: they start, stop and restart a prompting run.
#include "control/controlwin.h"

#include "app/globals.h"
#include "control/runshow.h"
#include "platform/dialogs.h"
#include "prompter/promptwin.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

namespace {

void toggleRun(Controlwin& w, BevelButton& pressed) {
    // Under the brief raise of a window switch the run is not moving: the
    // press starts it.
    if (Globals::myrunning && !Globals::myrunning.raisedBriefly()) {
        control::stopRun(w, pressed);
        return;
    }
    Globals::myrunning = true;
    Globals::currentbuffer = 0;
    w.startprompting();
}

void restartRun(Controlwin& w) {
    Globals::myrunning = false;
    Globals::mygoing = false;
    w.startprompting();
}

} // namespace

void Controlwin::runlistbt_Action() {
    toggleRun(*this, *runlistbt);
}

void Controlwin::runlistbt2_Action() {
    toggleRun(*this, *runlistbt2);
}

void Controlwin::Jumpbt_Action() {
    restartRun(*this);
}

void Controlwin::Jumpbt2_Action() {
    restartRun(*this);
}

void Controlwin::rundownlist_DoubleClick() {
    if (Globals::myrunning)
        restartRun(*this);
    else
        startprompting();
}

void Controlwin::PushButton3_Action() {
    ListBox& list = *rundownlist;
    PromptWin& prompt = *PromptWin::instance();
    // The row of the last start or step first, as the loader would show it
    // without its lead-in; a row that is gone is passed over.
    if (Globals::currow >= 0 && Globals::currow < list.ListCount()) {
        const int row = Globals::currow;
        prompt.textfiletowaste(control::rowFile(list, row));
        prompt.wastetobuffer(0, list.Cell(row, 1));
    }
    Globals::myrunning = true;
    control::showRunning(*this);
    const int row = control::takeStartRow(list);
    if (!prompt.superloadfile(control::rowFile(list, row), 0, true)) {
        platform::Dialogs::instance().messageBox(QStringLiteral("Error loading file"));
        refreshdir();
        return;
    }
    control::showOrderRowOnAir(*this, list, row, false);
    if (Globals::myspeed < 1)
        prompt.changescroll(1);
}
