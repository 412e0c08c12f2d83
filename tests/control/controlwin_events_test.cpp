// Keys, wheel, speed arrows, deactivation, status blink, menus and the live
// prompter geometry.
#include "controlwin_fixture.h"

#include "newsroom/mysqlcommunityserver.h"
#include "platform/clock.h"
#include "prompter/promptwin.h"
#include "screens/ascreen.h"
#include "widgets/cgridsort.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/menubar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <climits>
#include <functional>

namespace {

// A clock that moves one tick every time it is read.
class SteppingClock : public platform::Clock {
public:
    // Only the microsecond counter matters here; now() always returns a null date.
    QDateTime now() const override { return QDateTime(); }
    // Every read advances by a sixtieth of a second: reads 0, 1 and 60 give 0, 16666 and 1000000.
    // A loop that waits for time to pass therefore ends after a bounded number of reads.
    std::int64_t microseconds() const override { return (m_reads++) * 1000000 / 60; }
    // Mutable so the const reader can count. Tests compare it before and after a call to see
    // whether the clock was read at all.
    mutable std::int64_t m_reads = 0;
};

// A positive notchesAway gives a positive vertical angle delta of 120 per notch, one standard
// wheel step.
void sendWheel(QWidget* w, int notchesAway) {
    QWheelEvent e(QPointF(50, 50), w->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120 * notchesAway),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

} // namespace

// Space toggles the running flag and shows Paused; a digit key sets the speed and its display.
TEST_F(ControlwinTest, KeysReachTheKeyMap) {
    Globals::myrunning = true;
    QTest::keyClick(win, Qt::Key_Space);
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_EQ(win->Statustext->text(), QStringLiteral("Paused"));
    QTest::keyClick(win, Qt::Key_5);
    EXPECT_EQ(Globals::myspeed, 5);
    EXPECT_EQ(win->speeddis->text(), QStringLiteral("5"));
}

TEST_F(ControlwinTest, KeysReachTheKeyMapWhicheverControlHasTheFocus) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        win->rundownlist->AddRow({QString(), QString::fromLatin1(name), QStringLiteral("/nowhere/")});
    win->rundownlist->setListIndex(1);
    win->rundownlist->setFocus();
    // A click on a push button or the Loop box leaves the focus in the list.
    QTest::mouseClick(win->PushButton2, Qt::LeftButton);
    QTest::mouseClick(win->LoopBox, Qt::LeftButton);
    // If either click had taken the focus, the keys below would go to that button instead of the
    // list.
    ASSERT_EQ(win->focusWidget(), win->rundownlist);

    // Keys arrive at the focused control; each reaches the key map once.
    Globals::myrunning = true;
    // Two spaces toggle twice. So each press reaches the key map exactly once, not once from the
    // list and again from the window.
    QTest::keyClick(win->rundownlist, Qt::Key_Space);
    EXPECT_FALSE(Globals::myrunning);
    QTest::keyClick(win->rundownlist, Qt::Key_Space);
    EXPECT_TRUE(Globals::myrunning);
    QTest::keyClick(win->rundownlist, Qt::Key_7);
    EXPECT_EQ(Globals::myspeed, 7);
    EXPECT_EQ(win->speeddis->text(), QStringLiteral("7"));
    // The list's own handling still happens: Backspace removes its row.
    win->rundownlist->setListIndex(1);
    // Backspace on row 1 of three rows leaves two.
    QTest::keyClick(win->rundownlist, Qt::Key_Backspace);
    EXPECT_EQ(win->rundownlist->ListCount(), 2);
}

TEST_F(ControlwinTest, ClickOnTheStatusActsAsTheSpaceBar) {
    // The click starts prompting from the stopped state, shows Running and turns the text green.
    QTest::mouseClick(win->Statustext, Qt::LeftButton);
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(win->Statustext->text(), QStringLiteral("Running"));
    EXPECT_EQ(win->Statustext->TextColor(), 0x00FF00u);
}

TEST_F(ControlwinTest, WheelJumpsByDeltaTimesMinus150) {
    // A tall frame gives curpos room to move both ways without being clamped.
    Globals::myframe[0] = QImage(4, 10000, QImage::Format_RGB32);
    struct Case {
        int notchesAway;
        int expected;
    };
    // Turning the wheel towards the operator (delta +1 a notch) takes the text back.
    for (const Case& c : {Case{-2, 700}, Case{1, 1150}, Case{0, 1000}}) {
        Globals::curpos = 1000;
        // The handler's delta is minus the notch count. Two notches towards the operator give
        // delta 2 and curpos 1000 - 2*150 = 700; one notch away gives delta -1 and 1150; no turn
        // leaves 1000.
        sendWheel(win, c.notchesAway);
        EXPECT_EQ(Globals::curpos, c.expected) << c.notchesAway;
    }
    EXPECT_FALSE(win->Event_MouseWheel(0, 0, 3, 0));
}

TEST_F(ControlwinTest, SpeedArrowsStepAndClamp) {
    struct Case {
        double from;
        bool up;
        int expected;
    };
    // Each press steps by one, clamped to -10..10. Down from 0 gives -1, so zero is not skipped.
    for (const Case& c : {Case{1, true, 2}, Case{10, true, 10}, Case{-10, false, -10}, Case{0, false, -1}}) {
        Globals::myspeed = c.from;
        c.up ? win->LittleArrows1_Up() : win->LittleArrows1_Down();
        EXPECT_EQ(Globals::myspeed, c.expected);
        EXPECT_EQ(win->speeddis->text(), QString::number(c.expected));
    }
}

TEST_F(ControlwinTest, DeactivateHidesBehindAFullScreenPrompterOnly) {
    SteppingClock clock;
    // The stepping clock bounds the event pump inside Event_Deactivate, because its time moves on
    // every read instead of with the wall clock.
    platform::Clock::install(&clock);
    struct Case {
        int prompt;
        int control;
        bool hidden;
    };
    // The window hides only when screen 0 has prompt 2 and control 1; the other two combinations
    // keep it visible.
    for (const Case& c : {Case{2, 1, true}, Case{1, 1, false}, Case{2, 0, false}}) {
        Globals::myscreens = {std::make_shared<ascreen>(), std::make_shared<ascreen>(),
                              std::make_shared<ascreen>()};
        Globals::myscreens[0]->prompt = c.prompt;
        Globals::myscreens[0]->control = c.control;
        win->show();
        Globals::myrunning = false;
        win->Event_Deactivate();
        EXPECT_EQ(win->isHidden(), c.hidden);
        EXPECT_FALSE(Globals::myrunning) << "the flag drops after the pump";
    }
    Globals::myrunning = true;
    // With the prompter running, deactivation reads the clock not once, so no pump runs.
    const auto reads = clock.m_reads;
    win->Event_Deactivate();
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_EQ(clock.m_reads, reads) << "a moving prompter gets no pump";
    platform::Clock::install(nullptr);
}

TEST_F(ControlwinTest, DeactivatePumpKeepsWhatTheOperatorDidMeanwhile) {
    SteppingClock clock;
    platform::Clock::install(&clock);
    Globals::myscreens = {std::make_shared<ascreen>(), std::make_shared<ascreen>(),
                          std::make_shared<ascreen>()};
    struct Case {
        const char* what;
        std::function<void()> during;
        bool runningAfter;
        const char* status;
    };
    // Actions during the pump are judged against the paused state from before it. Written flags
    // are kept, and a space press un-pauses rather than pausing.
    const Case cases[] = {
        {"nothing happens", [] {}, false, ""},
        {"a start writes the flag", [] { Globals::myrunning = true; }, true, ""},
        {"the space bar un-pauses", [this] { QTest::keyClick(win, Qt::Key_Space); }, true, "Running"},
        {"a stop writes the flag", [] { Globals::myrunning = false; }, false, ""},
        // An empty rundown: the start is tried, finds nothing to load and
        // says so; a press taken for a stop would say "Paused".
        {"the start button starts",
         [this] {
             Globals::systemtype = QStringLiteral("ZIR NCS");
             win->runlistbt2_Action();
         },
         false, "Stopped"},
    };
    for (const Case& c : cases) {
        Globals::myrunning = false;
        win->Statustext->setText(QString());
        bool raised = false;
        // Queued before the deactivation so it runs inside the pump. It records whether myrunning
        // was already raised, then performs the case's action.
        QTimer::singleShot(0, [&] {
            raised = Globals::myrunning;
            c.during();
        });
        win->Event_Deactivate();
        EXPECT_TRUE(raised) << c.what << ": a paused prompter sees a moving one during the pump";
        EXPECT_EQ(bool(Globals::myrunning), c.runningAfter) << c.what;
        EXPECT_EQ(win->Statustext->text(), QString::fromLatin1(c.status)) << c.what;
    }
    platform::Clock::install(nullptr);
}

// Activating another window deactivates the control window, whose handler
// runs the event loop for a few ticks. A window waiting for deletion (a
// closed preferences window) that is the one being activated must outlive
// the activation: Qt goes on using it once the control window has heard.
TEST_F(ControlwinTest, DeactivationLetsTheActivatedWindowOutliveItsActivation) {
    SteppingClock clock;
    platform::Clock::install(&clock);
    Globals::myscreens = {std::make_shared<ascreen>(), std::make_shared<ascreen>(),
                          std::make_shared<ascreen>()};
    Globals::myscreens[0]->prompt = 2;
    Globals::myscreens[0]->control = 1;
    Globals::myrunning = false;
    win->show();
    // The control window is made active first, so activating another window deactivates it.
    QApplication::setActiveWindow(win);
    ASSERT_TRUE(win->isActiveWindow());

    QPointer<QWidget> closing = new QWidget;
    closing->show();
    // Queued for deletion before the activation, as a freshly closed window would be.
    closing->deleteLater();
    QApplication::setActiveWindow(closing);
    EXPECT_FALSE(closing.isNull()) << "deleted while Qt was activating it";
    // The control window's own handling follows at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_TRUE(win->isHidden());
    // Only now does the queued deletion run, and the guarded pointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
    platform::Clock::install(nullptr);
}

TEST_F(ControlwinTest, CloseClosesOnlyAConnectedDatabase) {
    // The port of a MySQL server started for the tests comes from the environment; without it the
    // test stops.
    const int port = qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT");
    ASSERT_NE(port, 0) << "ZIR_TEST_MYSQL_PORT is not set: run the tests through tools/test";
    auto server = std::make_shared<MySQLCommunityServer>();
    server->Host = QStringLiteral("127.0.0.1");
    server->Port = port;
    server->UserName = QStringLiteral("root");
    ASSERT_TRUE(server->Connect()) << server->ErrorMessage().toStdString();
    Globals::nrs = server;
    // With isdbconnected false, closing leaves the server connected. With it true, closing
    // disconnects the server but leaves the flag set.
    Globals::isdbconnected = false;
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(server->IsConnected());
    // Closing deleted the window, so a fresh instance is fetched for the second case.
    win = Controlwin::instance();
    Globals::isdbconnected = true;
    win->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(server->IsConnected());
    EXPECT_TRUE(Globals::isdbconnected);
    Globals::nrs.reset();
}

TEST_F(ControlwinTest, StatusBlinkRules) {
    struct Case {
        const char* text;
        Color before;
        Color after;
    };
    // Each tick, Paused alternates red and white, and any other colour becomes red; other texts
    // keep their colour. The lowercase row shows the match ignores case.
    const Case cases[] = {
        {"Paused", 0xFF0000, 0xFFFFFF},  {"Paused", 0xFFFFFF, 0xFF0000},  {"paused", 0xED181E, 0xFF0000},
        {"Running", 0x00FF00, 0x00FF00}, {"Stopped", 0xFF0000, 0xFF0000},
    };
    for (const Case& c : cases) {
        win->Statustext->setText(QLatin1String(c.text));
        win->Statustext->setTextColor(c.before);
        win->Timer1_Action();
        EXPECT_EQ(win->Statustext->TextColor(), c.after) << c.text;
    }
}

TEST_F(ControlwinTest, BlinkFollowsTheDisplayNameAndStopsForCalibration) {
    Globals::zirdictionary = std::make_shared<Dictionary>();
    // The blink compares against the dictionary's display name for Paused, so Halt blinks too.
    Globals::zirdictionary->setValue("Paused", "Halt");
    win->Statustext->setText(QStringLiteral("Halt"));
    win->Statustext->setTextColor(0xFF0000);
    win->Timer1_Action();
    EXPECT_EQ(win->Statustext->TextColor(), 0xFFFFFFu);
    // While calibrating, a tick leaves the text white and stops Timer1.
    Globals::amcalibrating = true;
    win->Statustext->setTextColor(0xFF0000);
    win->Timer1_Action();
    EXPECT_EQ(win->Statustext->TextColor(), 0xFFFFFFu);
    EXPECT_FALSE(win->Timer1->isActive());
}

TEST_F(ControlwinTest, SystemControlBoxFollowsIntoTheSetting) {
    win->syscntrl_cb->setChecked(true);
    EXPECT_TRUE(Globals::allowsyscntrl);
    win->syscntrl_cb->setChecked(false);
    EXPECT_FALSE(Globals::allowsyscntrl);
}

TEST_F(ControlwinTest, HeaderClicksNeverSortTheRundown) {
    CGridSort* grid = win->rundown;
    grid->setRows(2);
    grid->setCellText(1, 1, "b");
    grid->setCellText(1, 2, "a");
    // A click on the header of column 1 leaves the rows in their old order.
    grid->Event_ColumnHeaderClick(1);
    EXPECT_EQ(grid->CellText(1, 1), QStringLiteral("b"));
}

TEST_F(ControlwinTest, PrompterMenuItemsEnabledOnlyWhileActive) {
    // Thirteen Prompter items that are enabled only while the control window is active. MenuItemUp
    // stays enabled either way, and EditCut stays disabled even when the window is active.
    const char* thirteen[] = {"MenuPrefs",   "MenuAddAll",      "MenuAddEnd", "MenuAddItem", "MenuOpen",
                              "MenuReplace", "MenuSave",        "MENUPGup",   "menupgdwn",   "MenuHLDwn",
                              "MenuHLUp",    "MenuStartPrompt", "MenuItemDwn"};
    Menu* bar = Menu::instance();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Enabling is recomputed on demand, so each check follows a call to updateEnabledItems rather
    // than the activation alone.
    bar->updateEnabledItems();
    for (const char* name : thirteen)
        EXPECT_FALSE(bar->item(QLatin1String(name))->isEnabled()) << name;
    EXPECT_TRUE(win->MenuItemUp()->isEnabled());
    win->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    bar->updateEnabledItems();
    for (const char* name : thirteen)
        EXPECT_TRUE(bar->item(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(win->EditCut()->isEnabled());
}

TEST_F(ControlwinTest, MenuItemsReachTheWindowActionsByName) {
    win->dirlist->AddRow({"A"});
    win->dirlist->setListIndex(0);
    // menuAction finds the handler without regard to case. MenuAddEnd adds the selected dirlist
    // row to the rundown and returns false here, as does a name the window never bound.
    EXPECT_FALSE(win->menuAction(QStringLiteral("menuaddend")));
    EXPECT_EQ(win->rundownlist->ListCount(), 1);
    EXPECT_FALSE(win->menuAction(QStringLiteral("MenuStartPrompt"))) << "not bound by the window";
    // The two Blank4 separators are distinct objects, picked by their index.
    EXPECT_NE(win->Blank4(0), win->Blank4(1));
    EXPECT_EQ(win->MenuAddEnd()->text(), QStringLiteral("Add To End "));
}

TEST_F(ControlwinTest, SetatMovesOnePrompterElement) {
    PromptWin* pw = PromptWin::instance();
    pw->Canvas1->setGeometry(20, 60, 700, 500);
    pw->timefield->setGeometry(10, 8, 176, 32);
    pw->curfile_dis->setGeometry(196, 8, 400, 32);
    // Index 1 sets the canvas width, and the pointer follows at its right edge plus 5: 20 + 500 +
    // 5 = 525. Index 0 then moves the canvas to x 30, giving 535. Index 2 sets the top and index 3
    // the height.
    win->setat(1, 500);
    EXPECT_EQ(pw->Canvas1->width(), 500);
    EXPECT_EQ(pw->Pointer->x(), 525);
    win->setat(0, 30);
    EXPECT_EQ(pw->Pointer->x(), 535);
    win->setat(2, 70);
    win->setat(3, 400);
    EXPECT_EQ(pw->Canvas1->geometry(), QRect(30, 70, 500, 400));
    // Index 5 moves the header: timefield goes to x 20, and curfile_dis keeps its 10-pixel gap
    // after the 176-wide timefield, at 206. Index 4 sets the header's top.
    win->setat(5, 20);
    EXPECT_EQ(pw->timefield->x(), 20);
    EXPECT_EQ(pw->curfile_dis->x(), 206);
    win->setat(4, 8);
    EXPECT_EQ(pw->timefield->y(), 8);
    EXPECT_EQ(pw->curfile_dis->y(), 8);
    EXPECT_EQ(pw->Rectangle1->height(), 45);
    const QRect before = pw->Canvas1->geometry();
    // Indices outside 0..5 change nothing.
    win->setat(6, 1);
    win->setat(-1, 1);
    EXPECT_EQ(pw->Canvas1->geometry(), before);
}

// Numbers typed into the preferences window reach the window only inside
// their bounds: no side or coordinate the geometry arithmetic overflows on.
TEST_F(ControlwinTest, SetatKeepsTypedNumbersInsideTheirBounds) {
    PromptWin* pw = PromptWin::instance();
    // Positions are clamped to -16384..16384 and sizes to 1..16384. So INT_MAX for width gives
    // 16384, a height of 0 gives 1, and INT_MIN or INT_MAX for a coordinate lands on the nearer
    // bound.
    win->setat(1, INT_MAX);
    win->setat(3, 0);
    win->setat(0, INT_MIN);
    win->setat(2, INT_MAX);
    EXPECT_EQ(pw->Canvas1->geometry(), QRect(-16384, 16384, 16384, 1));
    win->setat(5, INT_MAX);
    win->setat(4, INT_MIN);
    EXPECT_EQ(pw->timefield->pos(), QPoint(16384, -16384));
}
