// Starting a run from the prompting order and the run buttons.
#include "runfixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// RunStart adds nothing to RunTest, so each test below starts from a new control window with an
// empty prompting order, scripted dialogs, a fixed clock and its own temporary folder.
class RunStart : public RunTest {};

// With no row selected the run starts at row 0. Both the "-" and the "X" markers are wiped, so
// only the on-air bullet is left. The status turns green (0x00FF00) and the run button offers to
// stop.
TEST_F(RunStart, NothingSelectedStartsTheFirstRowFromTheTop) {
    addScripts({"a.txt", "b.txt", "c.txt"});
    setMarkers({"-", "-", "X"});
    win->startprompting();

    EXPECT_EQ(markers(), (QStringList{kOnAir, "", ""}));
    EXPECT_EQ(Globals::currow, 0);
    EXPECT_EQ(Globals::currentbuffer, 0);
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_TRUE(Globals::mygoing);
    EXPECT_TRUE(scrolling());
    EXPECT_EQ(win->runlistbt->text(), "Stop Prompting");
    EXPECT_EQ(win->Statustext->text(), "Running");
    EXPECT_EQ(win->Statustext->TextColor(), 0x00FF00u);
    EXPECT_EQ(win->curfile_dis->toPlainText(), "a.txt");
    EXPECT_FALSE(Globals::myframe[0].isNull());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RunStart, SelectedRowIsTheStartRow) {
    addScripts({"a.txt", "b.txt", "c.txt"});
    win->rundownlist->setListIndex(2);
    win->startprompting();
    EXPECT_EQ(markers(), (QStringList{"", "", kOnAir}));
    EXPECT_EQ(Globals::currow, 2);
    EXPECT_EQ(win->curfile_dis->toPlainText(), "c.txt");
}

// Each pass sets the prompter's step and starts again. Steps 0 and -3 both come out as speed 1,
// while step 4 stays 4, so only steps below one are raised.
TEST_F(RunStart, SpeedBelowOneBecomesOneAndFasterStepsStay) {
    addScripts({"a.txt"});
    PromptWin& prompt = *PromptWin::instance();
    for (auto [before, after] : {std::pair{0, 1}, {-3, 1}, {4, 4}}) {
        prompt.changescroll(before);
        win->startprompting();
        EXPECT_EQ(Globals::myspeed, after) << "from step " << before;
    }
}

// The refusal is the same for all three system types: one message, both run flags false, no
// thread, and a red "Stopped" status.
TEST_F(RunStart, EmptyOrderAsksForScriptsAndStaysStopped) {
    for (const char* type : {"Standard", "Folder", "Database"}) {
        Globals::systemtype = type;
        // Clearing between passes lets the size check count only the message from this pass.
        dialogs.messages.clear();
        win->startprompting();
        ASSERT_EQ(dialogs.messages.size(), 1u) << type;
        EXPECT_EQ(dialogs.messages[0],
                  "Please add scripts to your Prompting Order list before trying to prompt.");
        EXPECT_FALSE(Globals::myrunning);
        EXPECT_FALSE(Globals::mygoing);
        EXPECT_FALSE(scrolling());
        EXPECT_EQ(win->runlistbt->text(), "Start Prompting");
        EXPECT_EQ(win->Statustext->text(), "Stopped");
        EXPECT_EQ(win->Statustext->TextColor(), 0xFF0000u);
    }
}

// Removing a.txt makes row 0 unloadable. The single "Error loading file" message leaves no marker
// on any row and puts every run indicator back to stopped.
TEST_F(RunStart, MissingFileShowsTheRunStoppedAndTheNextPressStartsAgain) {
    addScripts({"a.txt", "b.txt"});
    QFile::remove(folder() + "a.txt");
    win->startprompting();

    EXPECT_EQ(dialogs.messages, (std::vector<QString>{"Error loading file"}));
    EXPECT_EQ(markers(), (QStringList{"", ""}));
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_FALSE(Globals::mygoing);
    EXPECT_FALSE(scrolling());
    EXPECT_EQ(win->runlistbt->text(), "Start Prompting");
    EXPECT_EQ(win->Statustext->text(), "Stopped");
    EXPECT_EQ(win->Statustext->TextColor(), 0xFF0000u);

    // The toggle now takes its start branch; the operator picked a good row.
    win->rundownlist->setListIndex(1);
    // Because the caption reads "Start Prompting" again, the click starts a run rather than
    // stopping one.
    win->runlistbt->click();
    EXPECT_EQ(markers(), (QStringList{"", kOnAir}));
    EXPECT_TRUE(scrolling());
}

// a.txt still exists in the working directory, yet the row with an empty folder cell fails to
// load. So an empty folder is never resolved against the current path.
TEST_F(RunStart, RowWithoutFolderNeverLooksInTheWorkingFolder) {
    addScripts({"a.txt"});
    win->rundownlist->setCell(0, 2, QString());
    const QString cwd = QDir::currentPath();
    QDir::setCurrent(dir.path());
    win->startprompting();
    // The working directory is restored straight after the start, so later tests do not run inside
    // the temporary folder.
    QDir::setCurrent(cwd);
    EXPECT_EQ(dialogs.messages, (std::vector<QString>{"Error loading file"}));
    EXPECT_FALSE(scrolling());
}

// A second start while scrolling logs the thread kill and scrolls again from selected row 1. The
// "-" set on row 0 is cleared along with the old bullet.
TEST_F(RunStart, StartDuringARunKillsTheThreadAndScrollsAgain) {
    addScripts({"a.txt", "b.txt"});
    win->startprompting();
    win->rundownlist->setCell(0, 0, "-");
    win->rundownlist->setListIndex(1);
    win->startprompting();
    EXPECT_TRUE(logged("Controlwin Killed Thread"));
    EXPECT_TRUE(scrolling());
    EXPECT_TRUE(Globals::mygoing);
    EXPECT_EQ(markers(), (QStringList{"", kOnAir}));
}

TEST_F(RunStart, StartAfterAPauseRunsTheThreadAgain) {
    addScripts({"a.txt"});
    win->startprompting();
    // Clearing myrunning by hand stands in for a pause. The click then resumes the run, setting
    // both flags and running the thread again.
    Globals::myrunning = false; // the space key
    win->runlistbt->click();
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_TRUE(Globals::mygoing);
    EXPECT_TRUE(scrolling());
}

TEST_F(RunStart, ReadBarFollowsShowProgress) {
    addScripts({"a.txt"});
    PromptWin& prompt = *PromptWin::instance();
    // The read bar and its label are hidden exactly when showprogress is false, checked for both
    // values in turn.
    for (bool show : {false, true}) {
        Globals::showprogress = show;
        win->startprompting();
        EXPECT_EQ(prompt.readbar->isHidden(), !show);
        EXPECT_EQ(prompt.barlabel->isHidden(), !show);
    }
}

// While calibrating, start only reruns the thread. The markers, currow and the button caption all
// stay as they were set.
TEST_F(RunStart, CalibrationOnlyRunsTheThreadAgain) {
    addScripts({"a.txt", "b.txt"});
    setMarkers({"-", "X"});
    Globals::amcalibrating = true;
    Globals::currow = 1;
    Globals::currentbuffer = 0;
    win->startprompting();
    EXPECT_TRUE(scrolling());
    EXPECT_EQ(markers(), (QStringList{"-", "X"}));
    EXPECT_EQ(Globals::currow, 1);
    EXPECT_EQ(win->runlistbt->text(), "Start Prompting");
}

// Stopping changes only runlistbt. The caption of runlistbt2, set by hand, survives, the status
// reads a red "Paused", and the bullet stays on row 0.
TEST_F(RunStart, ToggleStopsAndLeavesTheOtherPagesCaption) {
    addScripts({"a.txt", "b.txt"});
    win->runlistbt->click();
    ASSERT_TRUE(Globals::myrunning);
    win->runlistbt2->setText("Stop Prompting");
    win->runlistbt->click();
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_FALSE(Globals::mygoing);
    EXPECT_EQ(win->runlistbt->text(), "Start Prompting");
    EXPECT_EQ(win->runlistbt2->text(), "Stop Prompting");
    EXPECT_EQ(win->Statustext->text(), "Paused");
    EXPECT_EQ(win->Statustext->TextColor(), 0xFF0000u);
    EXPECT_EQ(markers(), (QStringList{kOnAir, ""}));
}

// The first jump, with nothing selected, starts at row 0. The second, made while running, moves
// the bullet to selected row 2 and keeps the thread scrolling.
TEST_F(RunStart, JumpRestartsAtTheSelectedRowRunningOrNot) {
    addScripts({"a.txt", "b.txt", "c.txt"});
    win->Jumpbt->click();
    EXPECT_EQ(markers(), (QStringList{kOnAir, "", ""}));
    win->rundownlist->setCell(0, 0, "-");
    win->rundownlist->setListIndex(2);
    win->Jumpbt->click();
    EXPECT_EQ(markers(), (QStringList{"", "", kOnAir}));
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_TRUE(scrolling());
}

TEST_F(RunStart, DoubleClickStartsWhenNothingRuns) {
    addScripts({"a.txt", "b.txt"});
    win->rundownlist->setListIndex(1);
    win->rundownlist_DoubleClick();
    EXPECT_EQ(markers(), (QStringList{"", kOnAir}));
    EXPECT_TRUE(scrolling());
}

// PushButton3_Action loads and marks the selected row and sets myrunning, but no thread scrolls.
TEST_F(RunStart, TestRenderLoadsTheSelectedRowWithoutScrolling) {
    addScripts({"a.txt", "b.txt"});
    win->rundownlist->setListIndex(1);
    win->PushButton3_Action();
    EXPECT_EQ(markers(), (QStringList{"", kOnAir}));
    EXPECT_EQ(Globals::currow, 1);
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_FALSE(scrolling());
    EXPECT_EQ(win->runlistbt->text(), "Stop Prompting");
    EXPECT_EQ(win->curfile_dis->toPlainText(), "b.txt");

    // With row 0's file gone, the same action reports the load failure.
    QFile::remove(folder() + "a.txt");
    win->rundownlist->setListIndex(0);
    win->PushButton3_Action();
    EXPECT_EQ(dialogs.messages, (std::vector<QString>{"Error loading file"}));
}

// With currow set to 4 on an empty order, only the failure message appears.
TEST_F(RunStart, TestRenderOnAnEmptyOrderOnlyReportsTheFailure) {
    Globals::currow = 4;
    win->PushButton3_Action();
    EXPECT_EQ(dialogs.messages, (std::vector<QString>{"Error loading file"}));
}

} // namespace
