// OK with the hooks the program wires: what the window stored takes effect
// in the running program, not only in the file.
#include "app/globals.h"
#include "control/controlwin.h"
#include "platform/dialogs.h"
#include "prefs/prefsstore.h"
#include "prefs/prefswin.h"
#include "prefsfixture.h"
#include "program/windowhooks.h"
#include "prompter/prompterhooks.h"
#include "prompter/promptwin.h"
#include "prompter/setupspeeds.h"
#include "screens/ascreen.h"
#include "screens/initscreens.h"
#include "widgets/formcontrols.h"
#include "widgets/popupmenu.h"
#include "windowteardown.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Takes the keys and counts the writes, so that no preferences file is touched.
class CountingStore : public PrefsStore {
public:
    // Every setter drops its key and value, so nothing the window stores reaches a file; only the
    // write call leaves a trace.
    void SetPrefString(const QString&, const QString&) override {}
    void SetPrefNumber(const QString&, int) override {}
    void SetPrefBoolean(const QString&, bool) override {}
    void SetPrefColor(const QString&, Color) override {}
    void SetPrefFolderItem(const QString&, const FolderItem&) override {}
    // The count lets the test prove that OK wrote the file exactly once.
    void WritePrefsFile() override { ++writes; }
    int writes = 0;
};

// Runs the real preferences window over a CountingStore; the base fixture owns the store that the
// test reads as store.
class PrefsOkApplies : public PrefsWindowTest<CountingStore> {
protected:
    void SetUp() override {
        // Checked before the base SetUp, so a missing temporary folder stops the test before any
        // window is built.
        ASSERT_TRUE(root.isValid());
        PrefsWindowTest::SetUp();
        // One monitor with the control window and a windowed prompter.
        Globals::myscreens[0]->prompt = 1;
        Globals::myscreens[0]->control = 1;
        // Globals::rootfolder points into the temporary folder, which is removed together with the
        // fixture.
        Globals::rootfolder = root.path();
        // Fills the speed arrays from the stored lists; with the default moves "0,1,1,1,1,2,..."
        // and delays "0,10000,5000,2500,0,...", step 5 reads move 2 and delay 0, the baseline the
        // test checks first.
        Globals::setupspeeds();
        program::wireWindowHooks();
        // Shows the control widgets for the current system type, so the Standard type's folder
        // chooser is visible before OK.
        Controlwin::instance()->setsystemdisplay();
    }
    void TearDown() override {
        // The base teardown runs first, then the control window is closed and every remaining
        // window destroyed.
        PrefsWindowTest::TearDown();
        zirtest::closeWindow<Controlwin>();
        zirtest::destroyWindows();
    }
    // What the operator's step key "5" makes the scroll thread move by.
    static std::pair<int, int> stepFive() {
        // Goes through the wired hooks as a key press would, then reads the move and delay that
        // step sets.
        prompter::hooks().keydown("5");
        return {Globals::promptmove, Globals::promptdelay};
    }

    QTemporaryDir root;
};

} // namespace

TEST_F(PrefsOkApplies, NewSpeedTableMonitorColoursAndSystemTypeTakeEffect) {
    Controlwin* control = Controlwin::instance();
    ASSERT_EQ(control->PagePanel1->Value(), 0);
    ASSERT_FALSE(control->choosedir_bt->isHidden()) << "the Standard type shows the folder chooser";
    ASSERT_EQ(stepFive(), std::make_pair(2, 0));

    Prefswin* win = Prefswin::instance();
    // Row 5 is step "5": column 0 holds its move, column 1 its delay.
    win->speedlist->item(5, 0)->setText("9");
    win->speedlist->item(5, 1)->setText("250");
    // The first monitor's black-on-white button; mymode changes to 1 only once OK places the
    // prompter again.
    win->monwb_bt[0]->click();
    win->SysPop->setCurrentText("Folder");
    // The combo box sets Globals::systemtype at once, but the control window keeps its Standard
    // widgets until OK.
    ASSERT_EQ(Globals::systemtype, "Folder");
    EXPECT_EQ(stepFive(), std::make_pair(2, 0)) << "an edited table waits for OK";
    EXPECT_EQ(PromptWin::instance()->mymode, 0) << "the colours wait for OK";
    EXPECT_FALSE(control->choosedir_bt->isHidden()) << "the control window waits for OK";

    // OK stores the window, writes the file once and applies it: speedmove takes the edited 9 at
    // index 5 only, and the delay 250 becomes 25000.
    ASSERT_TRUE(win->setprefs());
    EXPECT_EQ(store.writes, 1);
    EXPECT_EQ(Globals::speedmove, (std::vector<int>{0, 1, 1, 1, 1, 9, 3, 4, 5, 6, 7}));
    EXPECT_EQ(stepFive(), std::make_pair(9, 250 * 100)) << "table delays are in 100 microsecond units";
    EXPECT_EQ(PromptWin::instance()->mymode, 1) << "the prompter was placed again in black on white";
    EXPECT_EQ(control->PagePanel1->Value(), 0);
    EXPECT_TRUE(control->choosedir_bt->isHidden());
    EXPECT_FALSE(control->Daypop->isHidden()) << "the Folder type shows its day and time folders";
    EXPECT_FALSE(control->timepop->isHidden());
    EXPECT_TRUE(dialogs.messages.empty());
    // OK also closes the preferences window.
    EXPECT_FALSE(Prefswin::exists());
}
