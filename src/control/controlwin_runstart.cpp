// Starting a prompting run, or starting it again, at the operator's row.
#include "app/globals.h"
#include "app/systemtype.h"
#include "control/controlwin.h"
#include "control/keydown.h"
#include "control/rundowngridrun.h"
#include "control/runshow.h"
#include "newsroom/rundownmodel.h"
#include "newsroom/rundownsteps.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "platform/systemlog.h"
#include "prompter/myscroll.h"
#include "prompter/pausesign.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "widgets/cgridsort.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

#include <QLabel>
#include <QTextEdit>
#include <optional>

namespace {

bool isNewsroom() {
    return systemtypes::isNewsroom(systemtypes::current());
}

enum class Outcome { Done, TryNextRow };

// The first story of a start that the newsroom database could not give, and
// the database's reason: should no row below load either, the operator is
// told why nothing is on air.
struct Unread {
    QString story;
    QString reason;
};

// What a start carries from one row it tries to the next.
struct Attempt {
    // The grid row the start was asked for, 0 until it is known.
    int askedRow = 0;
    std::optional<Unread> unread;
};

// Stops whatever scrolls now. A killed loop never reaches its own end, so
// mygoing is cleared here or the next start would only un-pause a loop
// that no longer exists.
void stopScrollThread() {
    if (Globals::newscroll) {
        Globals::newscroll->Kill();
        platform::systemLog(QStringLiteral("Controlwin Killed Thread"));
    }
    Globals::mygoing = false;
}

void startScrolling() {
    PromptWin& prompt = *PromptWin::instance();
    if (Globals::myspeed < 1)
        prompt.changescroll(1);
    prompt.startrunning();
}

// Nothing is on air because the database could not give the stories: the
// run is shown stopped, nothing is named, and the operator is told.
void stopUnread(Controlwin& w, const Unread& unread) {
    Globals::myrunning = false;
    control::showStopped(w, QStringLiteral("Stopped"));
    control::showNothingOnAir(w);
    w.scriptNotRead(unread.story, unread.reason, Controlwin::UnreadOutcome::RunStopped);
}

Outcome startNewsroomRow(Controlwin& w, Attempt& attempt) {
    CGridSort& grid = *w.rundown;
    for (int r = 1; r <= grid.Rows(); ++r) {
        grid.Cell(2, r).setImage(nullptr);
        grid.setCellText(2, r, QString());
        platform::yieldNow();
    }
    w.runlistbt2->setText(QStringLiteral("Stop Prompting"));
    grid.viewport()->update();
    auto selection = grid.Selection();
    Globals::currow = selection.RowCount() > 0 ? selection.FirstSelectedRow() : 1;
    Globals::currentbuffer = 0;

    const int row = Globals::currow;
    if (attempt.askedRow == 0)
        attempt.askedRow = row;
    std::optional<Unread>& unread = attempt.unread;
    const auto column = [&w](const char* field) {
        return w.mycoldict ? w.mycoldict->Value(QLatin1String(field)) : 0;
    };
    const QString scriptId = grid.CellText(column("RDIScriptID"), row);
    const QString anchor = QString::fromUtf8(grid.CellText(column("RDIaudiosrc"), row).toUtf8());
    if (!PromptWin::instance()->superdbfile(scriptId, Globals::currentbuffer, true, anchor)) {
        const QString reason = PromptWin::instance()->dbReadFailure;
        if (!reason.isEmpty() && !unread)
            unread = Unread{grid.CellText(column("RDISLUG"), row), reason};
        RundownGridRun run(w);
        if (const std::optional<int> next = newsroom::nextStartRow(run, row)) {
            selection.Set(1, *next);
            return Outcome::TryNextRow;
        }
        // No item below loaded either: nothing scrolls, so show it stopped.
        Globals::myrunning = false;
        control::showStopped(w, QStringLiteral("Stopped"));
        w.runlistbt2->setText(Globals::getname(QStringLiteral("Start Prompting")));
        if (unread) {
            // The database failed the cue, not the rows below the story asked
            // for: the cue keeps pointing at that story, so a start once the
            // database answers again begins there.
            selection.Set(1, attempt.askedRow);
            Globals::currow = attempt.askedRow;
            stopUnread(w, *unread);
        }
        return Outcome::Done;
    }
    control::showControlName(w, grid.CellText(column("RDISLUG"), row), true);
    control::showPrompterName(grid.CellText(4, row), grid.CellText(newsroom::kPageColumn, row));
    grid.Cell(newsroom::kPlayMarkerColumn, row).setImage(w.arrow_p);
    // The mark the rundown's steps look for to find the row on air.
    grid.setCellText(newsroom::kPlayMarkerColumn, row, newsroom::kOnAirMark);
    startScrolling();
    return Outcome::Done;
}

void startOrderRow(Controlwin& w) {
    ListBox& list = *w.rundownlist;
    const int row = control::takeStartRow(list);
    if (list.ListCount() == 0) {
        Globals::myrunning = false;
        Globals::mygoing = false;
        control::showStopped(w, QStringLiteral("Stopped"));
        platform::Dialogs::instance().messageBox(
            QStringLiteral("Please add scripts to your Prompting Order list before trying to prompt."));
        return;
    }

    if (!control::loadRow(list, row, Globals::currentbuffer, true)) {
        // A script the database could not give: told as in the newsroom
        // types, in the box that takes no keys, and without listing the
        // sources again from the database that does not answer.
        PromptWin& prompt = *PromptWin::instance();
        if (systemtypes::current() == SystemType::Database && !prompt.dbReadFailure.isEmpty()) {
            const QString name = list.Cell(row, 1);
            prompt.logit(QStringLiteral("Error loading script from database ") + name);
            stopUnread(w, Unread{name, prompt.dbReadFailure});
            return;
        }
        // Nothing scrolls, so the run is shown stopped: a start button that
        // read "Stop Prompting" here would make the operator's next press a
        // stop of a run that never began.
        Globals::myrunning = false;
        control::showStopped(w, QStringLiteral("Stopped"));
        platform::Dialogs::instance().messageBox(systemtypes::current() == SystemType::Database
                                                     ? QStringLiteral("Error loading script from database")
                                                     : QStringLiteral("Error loading file"));
        w.refreshdir();
        return;
    }
    control::showOrderRowOnAir(w, list, row, true);
    startScrolling();
}

Outcome startOnce(Controlwin& w, Attempt& attempt) {
    PromptWin& prompt = *PromptWin::instance();
    prompt.readbar->setVisible(Globals::showprogress);
    prompt.barlabel->setVisible(Globals::showprogress);
    Globals::setnumlock();
    Globals::myrunning = true;
    stopScrollThread();

    if (Globals::amcalibrating) {
        prompt.startrunning();
        return Outcome::Done;
    }
    control::showRunning(w);
    if (isNewsroom())
        return startNewsroomRow(w, attempt);
    startOrderRow(w);
    return Outcome::Done;
}

} // namespace

void Controlwin::startprompting() {
    // A newsroom item without a script hands the start on to the item below
    // it that is not held off air, until one loads or the last one has
    // failed.
    Attempt attempt;
    while (startOnce(*this, attempt) == Outcome::TryNextRow) {
    }
    // A start puts the run in motion (or leaves it stopped): a sign left up
    // from an earlier pause would stand over moving text.
    pausesign::showWhilePaused();
}
