// Monitor descriptors: creation, reading the per-monitor settings, and the
// start-up rule that makes a fresh installation show something.
#include "app/globals.h"
#include "screens/ascreen.h"
#include "screens/initscreens.h"
#include "screens/monitorsettings.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A preferences store that answers from a map and notes every key asked.
struct Prefs {
    // Keys missing from the map answer with the caller's fallback.
    QMap<QString, int> stored;
    // Every request is recorded in order, repeats included.
    QStringList asked;
    // The lambda captures this, so the Prefs must outlive every use of the reader.
    screens::PrefNumberReader reader() {
        return [this](const QString& key, int fallback) {
            asked << key;
            return stored.value(key, fallback);
        };
    }
};

struct Fields {
    int prompt, mode, control, mirror;
};

class Descriptors : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset happens before initscreens, which appends three fresh descriptors.
        Globals::resetToLoadValues();
        Globals::initscreens();
    }
    // Settings are read first and the start-up rule is applied to what was read.
    void start(Prefs& prefs) {
        screens::readMonitorSettings(prefs.reader());
        screens::applyStartupRule();
    }
    // Fields are given in the order prompt, mode, control, mirror.
    static void expectFields(int i, Fields f) {
        const ascreen& d = *Globals::myscreens.at(i);
        EXPECT_EQ(d.prompt, f.prompt) << "monitor " << i;
        EXPECT_EQ(d.mode, f.mode) << "monitor " << i;
        EXPECT_EQ(d.control, f.control) << "monitor " << i;
        EXPECT_EQ(d.mirror, f.mirror) << "monitor " << i;
    }
};

TEST_F(Descriptors, InitscreensMakesThreeZeroedDescriptorsAndAppendsOnEveryCall) {
    ASSERT_EQ(Globals::myscreens.size(), 3u);
    for (const auto& d : Globals::myscreens) {
        EXPECT_EQ(d->screen, 0);
        EXPECT_EQ(d->idealwidth, 0);
        EXPECT_EQ(d->idealheight, 0);
        EXPECT_EQ(d->idealdepth, 0);
        EXPECT_EQ(d->prompt, 0);
    }
    EXPECT_NE(Globals::myscreens[0], Globals::myscreens[1]);
    // A second call appends three more descriptors rather than replacing them, giving 6.
    Globals::initscreens();
    EXPECT_EQ(Globals::myscreens.size(), 6u);
}

TEST_F(Descriptors, ReadsSevenKeysPerMonitorInOrder) {
    Prefs prefs;
    screens::readMonitorSettings(prefs.reader());
    QStringList expected;
    // Each key is a name followed by the 1-based monitor number, seven keys per monitor, monitor
    // by monitor.
    for (const char* n : {"1", "2", "3"})
        for (const char* key : {"ScreenControl", "Ideal Width", "Ideal Height", "Ideal Depth", "ScreenPrompt",
                                "ScreenMirror", "ScreenMode"})
            expected << QString(key) + n;
    EXPECT_EQ(prefs.asked, expected);
}

TEST_F(Descriptors, StoredValuesLandInTheirFields) {
    Prefs prefs;
    prefs.stored = {{"ScreenControl2", 1}, {"Ideal Width2", 1920}, {"Ideal Height2", 1080},
                    {"Ideal Depth2", 24},  {"ScreenPrompt2", 2},   {"ScreenMirror2", 1},
                    {"ScreenMode2", 7},    {"ScreenPrompt1", 1}};
    start(prefs);
    const ascreen& d = *Globals::myscreens[1];
    EXPECT_EQ(d.control, 1);
    EXPECT_EQ(d.idealwidth, 1920);
    EXPECT_EQ(d.idealheight, 1080);
    EXPECT_EQ(d.idealdepth, 24);
    EXPECT_EQ(d.prompt, 2);
    EXPECT_EQ(d.mirror, 1);
    // A mode of 7 is kept unchanged, and screen stays 0 because it is not read.
    EXPECT_EQ(d.mode, 7); // out-of-range values stay as read
    EXPECT_EQ(d.screen, 0);
}

TEST_F(Descriptors, NoMonitorSettingsGiveAPrompterWindowAndTheControlWindowOnTheFirstMonitor) {
    Prefs prefs;
    start(prefs);
    // With nothing stored, monitor 0 gets prompt 1, mode 1 and control 1. All three monitors get
    // the fallback 1024 by 768 by 32.
    expectFields(0, {1, 1, 1, 0});
    expectFields(1, {0, 0, 0, 0});
    expectFields(2, {0, 0, 0, 0});
    for (const auto& d : Globals::myscreens) {
        EXPECT_EQ(d->idealwidth, 1024);
        EXPECT_EQ(d->idealheight, 768);
        EXPECT_EQ(d->idealdepth, 32);
    }
}

TEST_F(Descriptors, StartupRuleFixesPrompterAndControlIndependently) {
    struct Case {
        const char* what;
        QMap<QString, int> stored;
        std::array<Fields, 3> expected;
    };
    // In these cases, prompt 1 and mode 1 go to monitor 0 only when no monitor has a prompt above
    // 0. Control 1 goes to monitor 0 only when no monitor has a control above 0. A negative value
    // read stays as read, as monitor 1's -1 control shows.
    const Case cases[] = {
        {"full screen on monitor 1, no control anywhere: only the control window moves in",
         {{"ScreenPrompt2", 2}},
         {Fields{0, 0, 1, 0}, Fields{2, 0, 0, 0}, Fields{0, 0, 0, 0}}},
        {"a negative prompt counts as none",
         {{"ScreenPrompt1", -1}, {"ScreenControl3", 1}},
         {Fields{1, 1, 0, 0}, Fields{0, 0, 0, 0}, Fields{0, 0, 1, 0}}},
        {"a negative control counts as none",
         {{"ScreenPrompt3", 1}, {"ScreenControl2", -1}},
         {Fields{0, 0, 1, 0}, Fields{0, 0, -1, 0}, Fields{1, 0, 0, 0}}},
        {"both present elsewhere: nothing changes",
         {{"ScreenPrompt3", 1}, {"ScreenControl2", 1}, {"ScreenMode1", 0}},
         {Fields{0, 0, 0, 0}, Fields{0, 0, 1, 0}, Fields{1, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp runs again so each case starts from reset values and new descriptors.
        SetUp();
        Prefs prefs;
        prefs.stored = c.stored;
        start(prefs);
        for (int i = 0; i < 3; ++i)
            expectFields(i, c.expected[i]);
    }
}

} // namespace
