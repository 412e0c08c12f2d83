// The program joins the prompter windows to the windows above them: keys
// typed in a prompter window drive the control window's keys, a speed change
// shows on its speed display, the calibration fills the preferences' speed
// lists, and the scroll thread runs over the real windows.
#include "control/controlwin.h"
#include "control/windowscrollhost.h"
#include "program/windowhooks.h"
#include "prompterfixture.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

#include <QTextEdit>

#include <QtTest/QTest>

namespace {

class WindowHooks : public PrompterTest {
protected:
    void SetUp() override {
        PrompterTest::SetUp();
        program::wireWindowHooks(); // as the program runs, nothing recorded
    }
};

TEST_F(WindowHooks, KeysTypedInAnyPrompterWindowDriveTheControlWindowsKeys) {
    useDefaultSpeedTable();
    QTest::keyClick(PromptWin::instance(), Qt::Key_5);
    EXPECT_EQ(Globals::myspeed, 5);
    QTest::keyClick(Promptwin2::instance(), Qt::Key_Down);
    EXPECT_EQ(Globals::myspeed, 6);
    QTest::keyClick(Promptwin3::instance(), Qt::Key_Up);
    EXPECT_EQ(Globals::myspeed, 5);
    EXPECT_EQ(Controlwin::instance()->speeddis->text(), "5");
    Globals::curpos = 50;
    QTest::keyClick(PromptWin::instance(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Globals::curpos, 0);
    QTest::keyClick(PromptWin::instance(), Qt::Key_Escape);
    EXPECT_TRUE(Controlwin::instance()->isVisible());
}

TEST_F(WindowHooks, CalibrationFillsTheSpeedListsAndTheThreadRunsOverTheWindows) {
    prompter::hooks().buildspeedtable(218);
    EXPECT_EQ(Globals::mydelays, "0,436,218,109,0,0,0,0,0,0,0");
    EXPECT_EQ(&prompter::hooks().windowHost(), &scroll::windowScrollHost());
}

// A calibration started during a run replaced the script on air with its
// test picture; at its end nothing may claim that script is still showing.
TEST_F(WindowHooks, TheEndOfACalibrationShowsTheRunStoppedAndNamesNoScript) {
    Controlwin& w = *Controlwin::instance();
    for (const char* name : {"01 Open", "02 Weather", "03 Sport"})
        w.rundownlist->AddRow({QString(), QString::fromLatin1(name), QStringLiteral("/scripts/")});
    w.rundownlist->setCell(0, 0, QStringLiteral("-"));
    w.rundownlist->setCell(1, 0, QStringLiteral("\u2022"));
    w.runlistbt->setText(QStringLiteral("Stop Prompting"));
    w.runlistbt2->setText(QStringLiteral("Stop Prompting"));
    w.Statustext->setText(QStringLiteral("Running"));
    w.curfile_dis->setPlainText(QStringLiteral("02 Weather"));
    mynamecanvas& header = *PromptWin::instance()->curfile_dis;
    header.update(QStringLiteral("02 Weather"), QString());
    const QImage named = header.namepict;
    PromptWin::instance()->PauseCanvas->setVisible(true);
    // As the calibration's end leaves the run state.
    Globals::mygoing = false;
    Globals::myrunning = false;

    prompter::hooks().calibrationEnded();

    EXPECT_EQ(w.runlistbt->text(), "Start Prompting");
    EXPECT_EQ(w.runlistbt2->text(), "Start Prompting");
    EXPECT_EQ(w.Statustext->text(), "Paused");
    EXPECT_EQ(w.Statustext->TextColor(), 0xFF0000u);
    EXPECT_TRUE(PromptWin::instance()->PauseCanvas->isHidden()) << "no run is paused";
    EXPECT_EQ(w.curfile_dis->toPlainText(), "");
    EXPECT_NE(header.namepict, named);
    const QImage shown = header.namepict;
    header.update(QString(), QString());
    EXPECT_EQ(header.namepict, shown) << "the header names a script";
    EXPECT_EQ(w.rundownlist->Cell(0, 0), "-");
    EXPECT_EQ(w.rundownlist->Cell(1, 0), "-") << "the row is still marked on air";
    EXPECT_EQ(w.rundownlist->Cell(2, 0), "");
    EXPECT_FALSE(Globals::mygoing || Globals::myrunning);
}

} // namespace
