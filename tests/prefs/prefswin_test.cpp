// The preferences window on the offscreen platform: what opening it
// changes (nothing), what OK stores and in which order, and what OK refuses.
#include "app/globals.h"
#include "platform/dialogs.h"
#include "platform/displaymodes.h"
#include "prefs/prefscontrols.h"
#include "prefs/prefsstore.h"
#include "prefs/prefswin.h"
#include "prefsfixture.h"
#include "prompter/promptwin.h"
#include "screens/ascreen.h"
#include "screens/initscreens.h"
#include "widgets/fittext.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Records every store call as "Kind key=value", and "write" for the file.
class RecordingStore : public PrefsStore {
public:
    void SetPrefString(const QString& k, const QString& v) override { calls << "String " + k + "=" + v; }
    void SetPrefNumber(const QString& k, int v) override {
        calls << "Number " + k + "=" + QString::number(v);
    }
    void SetPrefBoolean(const QString& k, bool v) override {
        calls << "Boolean " + k + "=" + (v ? "true" : "false");
    }
    void SetPrefColor(const QString& k, Color v) override {
        calls << "Color " + k + "=" + QString::number(v);
    }
    void SetPrefFolderItem(const QString& k, const FolderItem& v) override {
        calls << "Folder " + k + "=" + v;
    }
    void WritePrefsFile() override { calls << "write"; }

    // Returns the value of the first call whose key matches. The kind word before the first space
    // is skipped, and the key runs up to the first '='. section('=', 1) takes everything after
    // that '=', so a value that itself holds '=' stays whole.
    QString valueOf(const QString& key) const {
        for (const QString& c : calls) {
            const int at = c.indexOf(' ');
            if (c.mid(at + 1).section('=', 0, 0) == key)
                return c.section('=', 1);
        }
        return "<not set>";
    }
    // Gives the position of the first call that starts with prefix, or -1 if there is none.
    int indexOf(const QString& prefix) const {
        for (int i = 0; i < calls.size(); ++i)
            if (calls[i].startsWith(prefix))
                return i;
        return -1;
    }
    QStringList calls;
};

class PrefswinTest : public PrefsWindowTest<RecordingStore> {
protected:
    // Server address and port are seeded so that the form has known values to show and store. The
    // applied hook writes "applied" into the same list, so its place relative to "write" can be
    // checked.
    void SetUp() override {
        PrefsWindowTest::SetUp();
        Globals::g_threadpriority = 5;
        Globals::g_minmons = 1;
        Globals::mysqlip = "db.example";
        Globals::mysqlport = 3306;
        Globals::myrelayip = "relay.example";
        Globals::myrelayport = 2115;
        Prefswin::settingsApplied() = [this] { store.calls << "applied"; };
    }
};

TEST_F(PrefswinTest, OpeningAndCancellingChangesNoSetting) {
    // Each case pairs a stored system type with the system popup row and page it must show; an
    // unknown type falls to row 0, page 0.
    struct Case {
        const char* stored;
        int shownRow;
        int page;
    };
    const Case cases[] = {
        {"Database", 2, 1}, {"VUD Ired", 2, 1}, {"STANDARD", 0, 0}, {"folder", 1, 0}, {"Mystery", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Globals::systemtype = c.stored;
        // A size missing from the popup's rows still shows as its number rather than snapping to a
        // row.
        Globals::myfontsize = 20; // not among the size rows
        Globals::g_threadpriority = 12;
        Globals::myscreens[0]->idealwidth = 800;
        Globals::myscreens[0]->idealheight = 600;
        Prefswin* win = Prefswin::instance();
        EXPECT_EQ(win->SysPop->currentIndex(), c.shownRow);
        EXPECT_EQ(win->PP->Value(), c.page);
        EXPECT_EQ(win->SizePop->currentText(), "20");
        EXPECT_EQ(win->Thread_pop->currentText(), "12");
        EXPECT_EQ(win->mysqliped->text(), "db.example") << "server fields are filled in every type";
        // PushButton2 is Cancel. After it and closeWindow, the globals hold their values, the
        // store saw no call and the window is gone.
        win->PushButton2->click();
        closeWindow();
        EXPECT_EQ(Globals::systemtype, c.stored);
        EXPECT_EQ(Globals::myscreens[0]->idealwidth, 800);
        EXPECT_TRUE(store.calls.isEmpty());
        EXPECT_FALSE(Prefswin::exists());
    }
}

TEST_F(PrefswinTest, OkStoresEveryKeyInOrderThenWritesAndApplies) {
    Globals::systemtype = "ZIR NCS";
    Prefswin* win = Prefswin::instance();
    ASSERT_TRUE(win->setprefs());
    const QStringList& c = store.calls;
    // The file is written after every key; then, once, what was stored
    // takes effect.
    const QStringList order = {"Number Prompt Window Left", "Number Prompt Window Height",
                               "Number Minimum Monitors",   "String My Speed Moves",
                               "Boolean Remove CRs",        "Boolean ClockONOFF",
                               "Boolean Make All Caps",     "Number Clock Top",
                               "String System Type",        "String MYSQL SERVER IP",
                               "Number RELAY Port",         "Folder Scripts Root Folder",
                               "Number FontSize",           "Number ScreenControl1",
                               "Number Ideal Depth3",       "Boolean Use Quickdraw",
                               "Color Divider Background",  "Boolean Zero is pause",
                               "String System ID",          "write"};
    // A missing call gives -1, which is never greater than last, so a missing key fails here just
    // as a key out of order does.
    int last = -1;
    for (const QString& step : order) {
        const int at = store.indexOf(step);
        EXPECT_GT(at, last) << step.toStdString();
        last = at;
    }
    // The applied hook runs exactly once, last, directly after the file is written.
    EXPECT_EQ(c.last(), "applied");
    EXPECT_EQ(c.count("applied"), 1);
    EXPECT_EQ(c.at(c.size() - 2), "write");
    // The port seeded in SetUp reaches the store as is. No font was chosen, so FontType is absent
    // while FontSize is still stored.
    EXPECT_EQ(store.valueOf("MYSQL Port"), "3306");
    EXPECT_EQ(store.valueOf("Use Quickdraw"), "false");
    EXPECT_EQ(store.valueOf("System ID"), "1");
    EXPECT_EQ(store.valueOf("FontSize"), "36");
    EXPECT_EQ(store.valueOf("FontType"), "<not set>") << "no font was picked";
    // Each of the three monitors stores one ScreenControl and one Ideal Width key, giving six in
    // total.
    EXPECT_EQ(c.filter("ScreenControl").size() + c.filter("Ideal Width").size(), 6);
    EXPECT_FALSE(Prefswin::exists());
}

// What the next start would replace is refused by OK: the message names the
// field and its range, nothing is stored or applied, and the window stays.
TEST_F(PrefswinTest, OkRefusesBadValuesNamingTheFieldAndStaysOpen) {
    // edit spoils one field of a fresh window. OK must then show exactly one message holding both
    // the field's name and its allowed range.
    struct Case {
        const char* what;
        std::function<void(Prefswin*)> edit;
        const char* named;
        const char* range;
    };
    // Builds an edit that writes text into column 0, the move column, of every row. Column 1 holds
    // the delays.
    const auto everyMove = [](const char* text) {
        return [text](Prefswin* w) {
            for (int row = 0; row < w->speedlist->rowCount(); ++row)
                w->speedlist->item(row, 0)->setText(text);
        };
    };
    const Case cases[] = {
        {"width 99999", [](Prefswin* w) { w->Dis[1]->setText("99999"); }, "Prompt Field Position Width",
         "1 to 16384"},
        {"empty height", [](Prefswin* w) { w->Dis[3]->setText(""); }, "Prompt Field Position Height",
         "1 to 16384"},
        {"typed after a 540 not selected", [](Prefswin* w) { w->Dis[1]->setText("540600"); },
         "Prompt Field Position Width", "1 to 16384"},
        {"height 0", [](Prefswin* w) { w->Dis[3]->setText("0"); }, "Prompt Field Position Height",
         "1 to 16384"},
        {"pasted letters in the left", [](Prefswin* w) { w->Dis[0]->setText("2O"); },
         "Prompt Field Position Left", "-16384 to 16384"},
        {"clock left far off", [](Prefswin* w) { w->CDis[1]->setText("20000"); }, "Clock Left",
         "-16384 to 16384"},
        {"port 0", [](Prefswin* w) { w->mysqlported->setText("0"); }, "Server Port", "1 to 65535"},
        {"port too high", [](Prefswin* w) { w->myrelayported->setText("70000"); }, "Relay Port",
         "1 to 65535"},
        {"port with letters", [](Prefswin* w) { w->mysqlported->setText("33x"); }, "Server Port",
         "1 to 65535"},
        {"blank server IP", [](Prefswin* w) { w->mysqliped->setText("   "); }, "Server IP", "without blanks"},
        {"empty server IP", [](Prefswin* w) { w->mysqliped->setText(""); }, "Server IP", "without blanks"},
        {"line break in a host", [](Prefswin* w) { w->mysqliped->setText("a\nb"); }, "Server IP",
         "without blanks"},
        {"relay IP with a blank", [](Prefswin* w) { w->myrelayiped->setText("relay one"); }, "Relay IP",
         "without blanks"},
        {"speed cell with a comma", [](Prefswin* w) { w->speedlist->item(3, 0)->setText("2,3"); }, "Move",
         "0 to 16384"},
        {"a fraction in a move", [](Prefswin* w) { w->speedlist->item(2, 0)->setText("1.5"); }, "Move",
         "0 to 16384"},
        {"empty speed cell", [](Prefswin* w) { w->speedlist->item(2, 1)->setText(""); }, "Delay",
         "0 or more"},
        {"every move 0", everyMove("0"), "Move", "above 0"},
    };
    // Canvas1 and the clock are placed at known spots, so an OK that applied anything despite
    // refusing would show up in their geometry.
    Globals::systemtype = "ZIR NCS";
    PromptWin::instance()->Canvas1->setGeometry(20, 50, 540, 430);
    PromptWin::instance()->timefield->move(20, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The message list and the store are cleared for each case, so every check sees only this
        // case's OK.
        dialogs.messages.clear();
        store.calls.clear();
        Prefswin* win = Prefswin::instance();
        c.edit(win);
        EXPECT_FALSE(win->setprefs());
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_TRUE(dialogs.messages[0].contains(c.named)) << dialogs.messages[0].toStdString();
        EXPECT_TRUE(dialogs.messages[0].contains(c.range)) << dialogs.messages[0].toStdString();
        EXPECT_TRUE(store.calls.isEmpty());
        EXPECT_TRUE(Prefswin::exists());
        EXPECT_EQ(PromptWin::instance()->Canvas1->geometry(), QRect(20, 50, 540, 430)) << "nothing applied";
        EXPECT_EQ(PromptWin::instance()->timefield->pos(), QPoint(20, 3));
        // The speed list in the globals is still the one the fixture set, which shows that no
        // edited cell was copied back.
        EXPECT_EQ(Globals::mymoves, "0,1,1,1,1,2,3,4,5,6,7");
        EXPECT_EQ(Globals::mysqlip, "db.example");
        closeWindow();
    }
    // A delay with the half a calibration writes is a number, not a fault,
    // and only step 0 may stand still.
    Globals::mymoves = "0,0,0,0,0,0,0,0,0,0,1";
    // 107.5 is accepted as a delay and stored exactly as typed, without rounding.
    Globals::mydelays = "0,430,215,107.5,0,0,0,0,0,0,0";
    EXPECT_TRUE(Prefswin::instance()->setprefs());
    EXPECT_EQ(store.valueOf("My Speed Delays"), "0,430,215,107.5,0,0,0,0,0,0,0");
    // In the folder types the server fields are not stored, so not checked.
    Globals::systemtype = "Standard";
    // An empty IP and a port of "x" would be refused in a server type; here OK accepts them.
    Prefswin* win = Prefswin::instance();
    win->mysqliped->setText("");
    win->mysqlported->setText("x");
    EXPECT_TRUE(win->setprefs());
}

// The fields are set without ever losing the focus. OK still reads their text, stores it and moves
// Canvas1 to x = 44.
TEST_F(PrefswinTest, OkAppliesAPositionTypedIntoAFieldThatKeptTheFocus) {
    Prefswin* win = Prefswin::instance();
    PromptWin::instance()->Canvas1->setGeometry(20, 50, 540, 430);
    win->Dis[0]->setText("44");
    win->CDis[1]->setText("31");
    ASSERT_TRUE(win->setprefs());
    EXPECT_EQ(store.valueOf("Prompt Window Left"), "44");
    EXPECT_EQ(store.valueOf("Clock Left"), "31");
    EXPECT_EQ(PromptWin::instance()->Canvas1->x(), 44);
}

TEST_F(PrefswinTest, PendingFontAndSizeDieWithCancel) {
    // The last font row and the first size row are picked and then cancelled. The reopened window
    // has no pending font and shows size 36 again, and OK then stores no FontType.
    Prefswin* win = Prefswin::instance();
    ASSERT_GT(win->FontPop->count(), 1);
    win->FontPop->setCurrentIndex(win->FontPop->count() - 1);
    win->SizePop->setCurrentIndex(0);
    win->PushButton2->click();
    closeWindow();
    win = Prefswin::instance();
    EXPECT_TRUE(win->pendingFont().isEmpty());
    EXPECT_EQ(win->SizePop->currentText(), "36");
    ASSERT_TRUE(win->setprefs());
    EXPECT_EQ(store.valueOf("FontType"), "<not set>");
    EXPECT_EQ(store.valueOf("FontSize"), "36");
}

// A stored font that is not installed shows by name and is kept by OK;
// an installed one is selected among the families as before.
TEST_F(PrefswinTest, FontBoxesShowAStoredFontThatIsNotInstalled) {
    // The first installed family is stored in upper case for the divider font. It is still found
    // and shown in its installed spelling, which shows the match ignores case.
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    Globals::myfontname = "No Such Font Geneva";
    Globals::mydivfontname = installed.toUpper();
    Prefswin* win = Prefswin::instance();
    EXPECT_EQ(win->FontPop->currentText(), "No Such Font Geneva");
    // A font that is not installed is added as one extra row; an installed one adds none.
    EXPECT_EQ(win->FontPop->count(), QFontDatabase::families().size() + 1);
    EXPECT_EQ(win->DividerFontPop->currentText(), installed);
    EXPECT_EQ(win->DividerFontPop->count(), QFontDatabase::families().size());
    ASSERT_TRUE(win->setprefs());
    EXPECT_EQ(store.valueOf("FontType"), "<not set>") << "nothing picked, nothing stored";
    EXPECT_EQ(Globals::myfontname, "No Such Font Geneva");
}

// Every caption of every tab, measured in the platform's font, shows whole.
TEST_F(PrefswinTest, EveryCaptionShowsWhole) {
    // clippedCaptions lists each caption that does not fit, so an empty list means every caption
    // shows whole.
    EXPECT_EQ(clippedCaptions(Prefswin::instance()), QStringList());
}

TEST_F(PrefswinTest, PositionEditorsMoveTheFieldLiveAndDefaultResetsIt) {
    PromptWin* pw = PromptWin::instance();
    pw->resize(640, 480);
    pw->Canvas1->setGeometry(20, 50, 540, 430);
    Prefswin* win = Prefswin::instance();
    // UpButton[0] adds 1 to the left, 20 to 21, and moves Canvas1 at once. The Pointer follows at
    // x + width + 5 = 21 + 540 + 5 = 566.
    win->UpButton[0]->click();
    EXPECT_EQ(win->Dis[0]->text(), "21");
    EXPECT_EQ(pw->Canvas1->x(), 21);
    EXPECT_EQ(pw->Pointer->x(), 21 + 540 + 5);
    // A value OK would refuse is not applied on leaving the field either:
    // the field never collapses.
    for (const char* bad : {"", "0", "99999"}) {
        win->Dis[3]->setText(bad);
        // Leaving the field is called directly. The bad text stays in the field, but the height
        // remains 430.
        win->Dis_LostFocus(3);
        EXPECT_EQ(pw->Canvas1->height(), 430) << bad;
        EXPECT_EQ(win->Dis[3]->text(), bad);
    }
    win->Dis[3]->setText("1");
    // At height 1, the smallest allowed, the down arrow leaves the value unchanged.
    win->DownButton[3]->click();
    EXPECT_EQ(win->Dis[3]->text(), "1") << "no step below the smallest height";
    win->Dis[3]->setText("430");
    const int clockTop = pw->timefield->y();
    // The clock's down arrow moves the clock field up by one pixel, to clockTop - 1.
    win->CDownButton[0]->click();
    EXPECT_EQ(pw->timefield->y(), clockTop - 1);
    // The key filter lets digits and backspace through only.
    EXPECT_FALSE(win->Dis_KeyDown(0, "7"));
    EXPECT_FALSE(win->Dis_KeyDown(0, "\b"));
    for (const char* k : {"-", ".", "a", ""})
        EXPECT_TRUE(win->CDis_KeyDown(1, k)) << k;
    // BevelButton3 puts the field back at 20,50,540,430 and refills the width field with 540.
    win->BevelButton3->click();
    EXPECT_EQ(pw->Canvas1->geometry(), QRect(20, 50, 540, 430));
    EXPECT_EQ(win->Dis[1]->text(), "540");
    // Cancel keeps the live edits.
    win->UpButton[2]->click();
    win->PushButton2->click();
    EXPECT_EQ(pw->Canvas1->y(), 51);
}

// The position fields refuse letters but keep the keys that move the
// cursor, select and delete; Return presses Cancel, which applies nothing
// typed into the field that still has the focus.
TEST_F(PrefswinTest, PositionFieldKeysAndReturnPressesCancel) {
    PromptWin* pw = PromptWin::instance();
    pw->Canvas1->setGeometry(20, 50, 540, 430);
    Prefswin* win = Prefswin::instance();
    win->show();
    win->activateWindow();
    // Dis[1] is the width field; it starts at 540.
    PositionField* width = win->Dis[1];
    width->setFocus();
    ASSERT_EQ(width->text(), "540");
    // Each step types keys into the width field and then checks its text. "ab-." is refused whole.
    // Home then 1 gives 1540. Delete takes the 5 after the cursor, giving 140. End, Left and 9
    // give 1490. Ctrl+A selects all, so 77 replaces it.
    const struct {
        const char* what;
        std::function<void()> keys;
        const char* text;
    } steps[] = {
        {"letters refused", [&] { QTest::keyClicks(width, "ab-."); }, "540"},
        {"Home, then a digit", [&] { QTest::keyClick(width, Qt::Key_Home), QTest::keyClick(width, '1'); },
         "1540"},
        {"Delete", [&] { QTest::keyClick(width, Qt::Key_Delete); }, "140"},
        {"End and Left, then a digit",
         [&] {
             QTest::keyClick(width, Qt::Key_End), QTest::keyClick(width, Qt::Key_Left),
                 QTest::keyClick(width, '9');
         },
         "1490"},
        {"Ctrl+A types over all",
         [&] { QTest::keyClick(width, Qt::Key_A, Qt::ControlModifier), QTest::keyClicks(width, "77"); },
         "77"},
    };
    for (const auto& step : steps) {
        step.keys();
        EXPECT_EQ(width->text(), step.text) << step.what;
    }
    EXPECT_EQ(pw->Canvas1->width(), 540) << "nothing applied while the field has the focus";
    QTest::keyClick(width, Qt::Key_Return);
    // Processing the pending deferred deletions lets a window closed with deleteLater actually go
    // before exists() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Prefswin::exists()) << "Return pressed Cancel";
    EXPECT_EQ(pw->Canvas1->geometry(), QRect(20, 50, 540, 430));
    EXPECT_TRUE(store.calls.isEmpty());
}

// Both buttons carry the default-button flag. Return and Enter press
// Cancel also while OK holds the focus (after a click OK refused, or from
// Tab), where a default button would answer them itself; a click on OK
// still stores.
TEST_F(PrefswinTest, BothButtonsAreDefaultAndReturnOnOkPressesCancel) {
    // Run once for Return and once for Enter, each on a fresh window with the focus on OK.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        Prefswin* win = Prefswin::instance();
        EXPECT_TRUE(win->PushButton1->isDefault());
        EXPECT_TRUE(win->PushButton2->isDefault());
        win->show();
        win->activateWindow();
        win->PushButton1->setFocus();
        QTest::keyClick(win->PushButton1, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Prefswin::exists()) << "Return pressed Cancel";
        EXPECT_TRUE(store.calls.isEmpty());
        closeWindow();
    }
    // A plain click on OK, PushButton1, still stores and writes the file.
    Prefswin::instance()->PushButton1->click();
    EXPECT_NE(store.indexOf("write"), -1) << "a click on OK stores";
}

// Space on "ON" toggles the clock as a click does, and the box and the
// setting agree after each toggle.
TEST_F(PrefswinTest, ClockSwitchFromTheKeyboardActsAsTheClick) {
    Globals::ClockOnOFF = true;
    Prefswin* win = Prefswin::instance();
    win->show();
    win->activateWindow();
    // The clock box sits on the second tab, so that page is made current before the box takes the
    // focus.
    win->TabPanel1->setCurrentIndex(1);
    ASSERT_TRUE(win->ClockOnOFF_CB->isChecked());
    win->ClockOnOFF_CB->setFocus();
    // Three presses of Space toggle the box false, true, false, and the global follows each press
    // at once.
    for (bool expected : {false, true, false}) {
        QTest::keyClick(win->ClockOnOFF_CB, Qt::Key_Space);
        EXPECT_EQ(win->ClockOnOFF_CB->isChecked(), expected);
        EXPECT_EQ(Globals::ClockOnOFF, expected);
    }
    // The click lands 8 pixels in from the left at mid height and toggles the box back to true. OK
    // then stores that value.
    QTest::mouseClick(win->ClockOnOFF_CB, Qt::LeftButton, {}, QPoint(8, win->ClockOnOFF_CB->height() / 2));
    EXPECT_TRUE(win->ClockOnOFF_CB->isChecked());
    EXPECT_TRUE(Globals::ClockOnOFF);
    ASSERT_TRUE(win->setprefs());
    EXPECT_EQ(store.valueOf("ClockONOFF"), "true");
}

// The stored ideal resolution is not a mode of the monitor: the popup shows
// the mode in use, and picking that very row stores it.
TEST_F(PrefswinTest, PickingTheShownResolutionStoresIt) {
    platform::FakeDisplayModes modes;
    // Monitor 0 offers only 1280x1024 and 800x600, both at depth 24, and currently runs the first
    // of them.
    modes.offered[0] = {{1280, 1024, 24, 60}, {800, 600, 24, 60}};
    modes.current[0] = {1280, 1024, 24, 60};
    platform::DisplayModes::install(&modes);
    // The guard removes the fake modes when the test ends, also when an ASSERT returns early.
    struct Uninstall {
        ~Uninstall() { platform::DisplayModes::install(nullptr); }
    } uninstall;
    Globals::myscreens[0]->idealwidth = 1024;
    Globals::myscreens[0]->idealheight = 768;
    Globals::myscreens[0]->idealdepth = 32;
    Prefswin* win = Prefswin::instance();
    QComboBox* popup = win->MonRes_pop[0];
    // The stored 1024x768x32 is not offered, so row 0 is shown, the mode in use.
    ASSERT_EQ(popup->currentIndex(), 0);
    EXPECT_EQ(Globals::myscreens[0]->idealwidth, 1024) << "showing a row stores nothing";
    // Emitting activated acts as a user pick of row 0. Keys are numbered from 1, so monitor 0
    // stores under "Ideal Width1" and its partners.
    emit popup->activated(0);
    ASSERT_TRUE(win->setprefs());
    EXPECT_EQ(store.valueOf("Ideal Width1"), "1280");
    EXPECT_EQ(store.valueOf("Ideal Height1"), "1024");
    EXPECT_EQ(store.valueOf("Ideal Depth1"), "24");
}

TEST_F(PrefswinTest, AnyCloseClearsTheBorderHighlight) {
    Prefswin* win = Prefswin::instance();
    // Checking CheckBox2 turns the border highlight on at once; Cancel turns it off again.
    win->CheckBox2->click();
    EXPECT_TRUE(Globals::showborder);
    win->PushButton2->click();
    EXPECT_FALSE(Globals::showborder);
}

TEST_F(PrefswinTest, SpeedDefaultRefillsTheListAndOkStoresIt) {
    Prefswin* win = Prefswin::instance();
    EXPECT_EQ(win->speedlist->rowCount(), 11);
    // The default button refills the globals with the default delays and shows them in column 1.
    win->SpeedResetBT->click();
    EXPECT_EQ(Globals::mydelays, "400,400,200,100,0,0,0,0,0,0,0");
    EXPECT_EQ(win->speedlist->item(0, 1)->text(), "400");
    Globals::mymoves = "1,2,3";
    Globals::mydelays = "10,20";
    // setspeedlist makes one row per move. Three moves and two delays give three rows, and the
    // third row's delay cell is empty.
    win->setspeedlist();
    ASSERT_EQ(win->speedlist->rowCount(), 3);
    EXPECT_EQ(win->speedlist->item(2, 1)->text(), "");
}

TEST_F(PrefswinTest, SystemIdArrowsWrap) {
    Prefswin* win = Prefswin::instance();
    // Values 0 to 10 wrap at both ends. Above 10, up wraps to 0 and down just steps; below 0, up
    // just steps. Text that is not a number counts as 0, so up gives 1 and down gives 10.
    const struct {
        const char* from;
        bool up;
        const char* to;
    } cases[] = {{"10", true, "0"}, {"0", true, "1"},  {"1", false, "10"},  {"0", false, "10"},
                 {"2", false, "1"}, {"15", true, "0"}, {"15", false, "14"}, {"-5", true, "-4"},
                 {"", true, "1"},   {"x", false, "10"}};
    for (const auto& c : cases) {
        win->SysID_dis->setText(c.from);
        c.up ? win->UpDownArrows1_Up() : win->UpDownArrows1_Down();
        EXPECT_EQ(win->SysID_dis->text(), c.to) << c.from << (c.up ? " up" : " down");
    }
}

TEST_F(PrefswinTest, MonitorButtonsEditTheDescriptorsAtOnce) {
    Prefswin* win = Prefswin::instance();
    Globals::myscreens[0]->mode = 1;
    // A colour button changes every screen's mode and every colour caption at once, not just the
    // one clicked.
    win->monwb_bt[1]->click();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Globals::myscreens[size_t(k)]->mode, 1);
        EXPECT_EQ(win->monwb_bt[size_t(k)]->text(), "Black on White");
    }
    const char* prompts[] = {"Prompt Win", "Prompt FS", "Prompt Off"};
    // Three clicks walk the prompt button through its three captions.
    for (const char* caption : prompts) {
        win->MonPrompt_bt[2]->click();
        EXPECT_EQ(win->MonPrompt_bt[2]->text(), caption);
    }
    // After clicks on the control buttons of screens 0 and 2, screen 0 ends with control 0 and
    // screen 2 with control 1.
    win->moncontrol_bt[0]->click();
    win->moncontrol_bt[2]->click();
    EXPECT_EQ(Globals::myscreens[0]->control, 0);
    EXPECT_EQ(Globals::myscreens[2]->control, 1);
    EXPECT_EQ(win->moncontrol_bt[0]->text(), "Control Off");
    win->monmirror_bt[1]->click();
    EXPECT_EQ(Globals::myscreens[1]->mirror, 1);
    EXPECT_EQ(win->monmirror_bt[1]->text(), "Mirror On");
}

TEST_F(PrefswinTest, ColourSwatchesTakeAConfirmedColourAtOnceAndOkStoresIt) {
    Globals::mydivbkgndcolor = 0xFFFFFF;
    Globals::mydivfontcolor = 0x000000;
    Prefswin* win = Prefswin::instance();
    win->resize(Prefswin::kWidth, Prefswin::kHeight);
    // Renders the swatch and reads its centre pixel, with alpha masked off, so the check covers
    // what is drawn rather than only the stored value.
    const auto swatchColour = [](QWidget* swatch) {
        return swatch->grab().toImage().pixel(swatch->width() / 2, swatch->height() / 2) & 0xFFFFFF;
    };
    EXPECT_EQ(swatchColour(win->mydivbkcolorpk), 0xFFFFFFu);

    // The chooser is cancelled: the swatch and the setting keep their colour.
    QTest::mouseClick(win->mydivbkcolorpk, Qt::LeftButton);
    ASSERT_EQ(dialogs.colorPrompts.size(), 1u);
    EXPECT_EQ(dialogs.colorPrompts[0], "Pick the story divider background color");
    EXPECT_EQ(Globals::mydivbkgndcolor, 0xFFFFFFu);
    EXPECT_EQ(swatchColour(win->mydivbkcolorpk), 0xFFFFFFu);

    // A confirmed colour shows in the swatch and is the setting at once.
    dialogs.colors.push_back(0x336699);
    QTest::mouseClick(win->mydivbkcolorpk, Qt::LeftButton);
    EXPECT_EQ(Globals::mydivbkgndcolor, 0x336699u);
    EXPECT_EQ(win->mydivbkcolorpk->getcolor(), 0x336699u);
    EXPECT_EQ(swatchColour(win->mydivbkcolorpk), 0x336699u);
    dialogs.colors.push_back(0xCC2200);
    QTest::mouseClick(win->mydivtextcolorpk, Qt::LeftButton);
    EXPECT_EQ(dialogs.colorPrompts.back(), "Pick the story divider text color");
    EXPECT_EQ(Globals::mydivfontcolor, 0xCC2200u);

    // Cancel keeps the chosen colours; nothing reaches the store until OK.
    win->PushButton2->click();
    closeWindow();
    EXPECT_TRUE(store.calls.isEmpty());
    EXPECT_EQ(Globals::mydivbkgndcolor, 0x336699u);
    win = Prefswin::instance();
    EXPECT_EQ(win->mydivbkcolorpk->getcolor(), 0x336699u);
    EXPECT_EQ(win->mydivtextcolorpk->getcolor(), 0xCC2200u);
    ASSERT_TRUE(win->setprefs());
    // Colours are stored as their decimal number.
    EXPECT_EQ(store.valueOf("Divider Background"), QString::number(0x336699));
    EXPECT_EQ(store.valueOf("Divider Text Color"), QString::number(0xCC2200));
}

// A click on the middle of any control reaches that control on every tab:
// no frame or other control drawn over it swallows the click.
TEST_F(PrefswinTest, EveryControlTakesTheClickOnItsMiddle) {
    Prefswin* win = Prefswin::instance();
    win->show();
    for (int tab = 0; tab < win->TabPanel1->count(); ++tab) {
        win->TabPanel1->setCurrentIndex(tab);
        // Every button, combo box, line edit and colour picker visible on the current tab is
        // tried. Widgets inside a combo box are skipped, since they belong to the box.
        for (QWidget* w : win->findChildren<QWidget*>()) {
            const bool clickable = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                                   qobject_cast<QLineEdit*>(w) || dynamic_cast<KDcolorPicker*>(w);
            if (!clickable || !w->isVisibleTo(win) || qobject_cast<QComboBox*>(w->parentWidget()))
                continue;
            const QPoint middle = w->mapTo(win, w->rect().center());
            // childAt must land on the widget itself or one of its children. Anything else means
            // another widget covers its middle.
            QWidget* hit = win->childAt(middle);
            EXPECT_TRUE(hit == w || w->isAncestorOf(hit))
                << "tab " << tab << ": " << w->objectName().toStdString() << " "
                << w->metaObject()->className() << " is covered by "
                << (hit ? hit->metaObject()->className() : "nothing") << " "
                << (hit ? hit->objectName().toStdString() : "");
        }
    }
    win->hide();
}

} // namespace
