// Stepping a run through the prompting order: at each end-of-script
// hand-off the next row's script is rendered into the prompter buffer that
// is not on screen, so it follows the script on air without a gap.
#include "app/globals.h"
#include "app/systemtype.h"
#include "control/controlwin.h"
#include "control/runshow.h"
#include "order/stepplan.h"
#include "prompter/bufferrender.h"
#include "prompter/pausesign.h"
#include "prompter/promptwin.h"
#include "script/prompttext.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

#include <QCheckBox>
#include <algorithm>

namespace {

// A row that does not load still gets a picture of its own in the buffer:
// the band with its name over empty space. Otherwise the scroll thread would
// run on into whatever that buffer held before and put an old script on air
// again.
void renderBlank(ListBox& list, int row, int buffer) {
    Globals::myinbuffer = QString(1, QChar(script::CR));
    prompter::renderIntoBuffer(*PromptWin::instance(), buffer, list.Cell(row, 1));
}

void putOnAir(Controlwin& w, int row) {
    ListBox& list = *w.rundownlist;
    const QString name = list.Cell(row, 1);
    control::showControlName(w, name, true);
    control::showPrompterName(name, list.Cell(row, 0));
    list.setCell(row, 0, control::kOnAir);
    // What follows the picture on air is cued; its hand-off leaves it there.
    Globals::nextcued = true;
    // Keep three rows of what was played in view above the row on air; the
    // list never scrolls back up by itself.
    if (control::topRow(list) < row - 3)
        control::setTopRow(list, row - 3);
    list.viewport()->repaint();
}

// After a failed load: when the newsroom database could not give a Database
// row's script, the row is not to blame. Its band goes on air named as any
// story would, and the operator is told which story and why; the run goes
// on to the next row at that band's hand-off. A row whose script is not
// there, or a file that did not load, passes silently as before.
void putUnreadOnAir(Controlwin& w, int row) {
    if (systemtypes::current() != SystemType::Database)
        return;
    PromptWin& prompt = *PromptWin::instance();
    const QString reason = prompt.dbReadFailure;
    if (reason.isEmpty())
        return;
    const QString name = w.rundownlist->Cell(row, 1);
    prompt.logit(QStringLiteral("Error loading script from database ") + name);
    putOnAir(w, row);
    w.scriptNotRead(name, reason, Controlwin::UnreadOutcome::OnAirEmpty);
}

void step(Controlwin& w, bool forward) {
    ListBox& list = *w.rundownlist;
    if (const int onair = control::findOnAir(list); onair >= 0)
        Globals::currow = onair;
    if (!Globals::myrunning)
        return;

    const int rows = list.ListCount();
    const order::StepTarget target = forward
                                         ? order::nextTarget(Globals::currow, rows, w.LoopBox->isChecked())
                                         : order::previousTarget(Globals::currow, rows);
    if (target.kind == order::StepKind::Stay)
        return;
    list.setCell(Globals::currow, 0, control::kPlayed);
    if (target.kind == order::StepKind::EndRun) {
        Globals::currow = target.row;
        Globals::mygoing = false;
        Globals::myrunning = false;
        control::showStopped(w, QStringLiteral("Paused"));
        pausesign::showWhilePaused();
        control::showRunStopped(w);
        return;
    }
    Globals::currow = target.row;
    const int buffer = Globals::currentbuffer == 0 ? 1 : 0;
    if (control::loadRow(list, target.row, buffer, false)) {
        putOnAir(w, target.row);
        return;
    }
    renderBlank(list, target.row, buffer);
    putUnreadOnAir(w, target.row);
}

} // namespace

void Controlwin::gonextscript() {
    step(*this, true);
}

void Controlwin::gopreviousscript() {
    step(*this, false);
}

void Controlwin::pageup() {
    PromptWin::instance()->jump(-300);
}

void Controlwin::pagedown() {
    PromptWin::instance()->jump(300);
}

void Controlwin::rundownlist_RowsRemoved() {
    if (systemtypes::isNewsroom(systemtypes::current()))
        return;
    if (!Globals::mygoing && !Globals::myrunning)
        return;
    // A row on air that was removed leaves no "•" to find again; the next
    // step must then still land inside the order (or end an emptied one).
    Globals::currow = std::min(Globals::currow, rundownlist->ListCount() - 1);
}
