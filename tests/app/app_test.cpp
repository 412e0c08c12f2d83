/*
 * Checks the application object's start-up, event and menu paths by swapping each of its hooks for
 * a recorder, so a test sees which hooks ran and which quit codes were asked for without any real
 * window or exit. The application object, the globals and the menu handler registry are shared by
 * every test in the process, so the fixture resets the globals before and after each test, saves
 * and restores the real hooks, and clears the registry. Each test also gets its own temporary
 * runtime folder and log file through the environment.
 */
#include "app/app.h"
#include "app/globals.h"
#include "app/menumodel.h"
#include "platform/appevents.h"
#include "platform/singleinstance.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records every hook the application object calls, and gives each test its
// own runtime folder and log file.
class AppTest : public testing::Test {
protected:
    void SetUp() override {
        // qgetenv gives a null array when the variable is unset, which restoreRuntime uses to tell
        // unset apart from set-but-empty.
        oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        qputenv("ZIR_LOG_FILE", runtime.filePath("log.txt").toLocal8Bit());
        // Globals keep their values between tests in the same process, so each test starts from
        // the load values.
        Globals::resetToLoadValues();
        // Hooks is copied whole so that TearDown can put back the hooks every later test expects.
        savedHooks = app.hooks;
        // Builds a hook that appends its name to calls; the names are string literals, so the
        // pointer stays valid for the whole test.
        auto record = [this](const char* name) { return [this, name] { calls << name; }; };
        app.hooks.startup = record("startup");
        app.hooks.scriptfromclip = record("scriptfromclip");
        app.hooks.showAbout = record("showAbout");
        app.hooks.jumpnextnrsscript = record("jumpnextnrsscript");
        app.hooks.jumppreviousnrsscript = record("jumppreviousnrsscript");
        app.hooks.startprompting = record("startprompting");
        app.hooks.pageup = record("pageup");
        app.hooks.pagedown = record("pagedown");
        app.hooks.showPrefs = record("showPrefs");
        // Quit records its code instead of ending the test process.
        app.hooks.quit = [this](int code) { quitCodes.push_back(code); };
    }
    void TearDown() override {
        app.hooks = savedHooks;
        Globals::resetToLoadValues();
        // AddMenuHandlers registers into a shared registry; clearing it keeps a later test from
        // dispatching to handlers bound to this fixture.
        MenuHandlers::instance().clear();
        qunsetenv("ZIR_LOG_FILE");
        restoreRuntime();
    }
    void restoreRuntime() {
        // A null saved value means the variable was unset before, so it is removed rather than
        // left set to an empty string.
        if (oldRuntime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
    }
    // A log file that cannot be opened gives an empty list, so the comparison fails with a
    // readable diff; SkipEmptyParts drops the empty piece after the final newline.
    QStringList logLines() {
        QFile f(runtime.filePath("log.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    App& app = App::instance();
    App::Hooks savedHooks;
    QTemporaryDir runtime;
    QByteArray oldRuntime;
    QStringList calls;
    std::vector<int> quitCodes;
};

// Event_Open writes the three start-up log lines in order, runs only the startup hook, holds the
// named mutex and serves on the platform's event socket path.
TEST_F(AppTest, OpenTakesTheLockAndRunsStartup) {
    app.Event_Open();
    EXPECT_EQ(logLines(), QStringList({"ZIR Prompter: Starting", "ZIR Prompter: New Check",
                                       "ZIR Prompter: Check Passed"}));
    EXPECT_EQ(calls, QStringList{"startup"});
    EXPECT_TRUE(quitCodes.empty());
    ASSERT_TRUE(Globals::mymutex);
    EXPECT_EQ(Globals::mymutex->name(), "mmcp tohs");
    EXPECT_TRUE(Globals::mymutex->isLocked());
    ASSERT_TRUE(app.appEventServer());
    EXPECT_EQ(app.appEventServer()->serverPath(), platform::appEventSocketPath());
}

// A second holder of the same-named mutex makes the check fail: the log ends with the failure
// line, quit is asked for once with code 0, and no other hook runs.
TEST_F(AppTest, OpenQuitsWithZeroWhenAnotherHolderHasTheLock) {
    platform::NamedMutex other("mmcp tohs");
    ASSERT_TRUE(other.tryLock());
    app.Event_Open();
    EXPECT_EQ(logLines(), QStringList({"ZIR Prompter: Starting", "ZIR Prompter: New Check",
                                       "ZIR Prompter: Check Failed"}));
    EXPECT_TRUE(calls.isEmpty()); // no start-up, so no setting is read
    EXPECT_EQ(quitCodes, std::vector<int>{0});
}

// The event class and ID match without regard to case, only misc/fmps runs scriptfromclip, and
// every event, matched or not, answers false.
TEST_F(AppTest, OnlyMiscFmpsMakesAScriptAndNoEventIsHandled) {
    struct Case {
        const char* eventClass;
        const char* eventId;
        bool makesScript;
    };
    const Case cases[] = {{"misc", "fmps", true},  {"MISC", "FMPS", true},  {"Misc", "fmPS", true},
                          {"misc", "odoc", false}, {"aevt", "fmps", false}, {"", "", false}};
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_FALSE(app.Event_HandleAppleEvent(c.eventClass, c.eventId)) << c.eventClass << c.eventId;
        EXPECT_EQ(calls, c.makesScript ? QStringList{"scriptfromclip"} : QStringList{})
            << c.eventClass << " " << c.eventId;
    }
}

// Dispatch matches item names without regard to case; MenuItemDwn and MenuItemUp jump only for the
// two named system types, matched without regard to case, yet each answers its fixed result
// whatever the type.
TEST_F(AppTest, MenuCommandsCallTheirWorkAndAnswerTheirResult) {
    struct Case {
        const char* item;
        const char* systemtype;
        const char* call; // "" for none
        bool result;
    };
    const Case cases[] = {
        {"Menuabout", "Standard", "showAbout", false},
        {"MenuItemDwn", "ZIR NCS", "jumpnextnrsscript", false},
        {"MenuItemDwn", "vud ired", "jumpnextnrsscript", false},
        {"MenuItemDwn", "Standard", "", false},
        {"MenuItemDwn", "Folder", "", false},
        {"MenuItemDwn", "Database", "", false},
        {"MenuItemUp", "VUD Ired", "jumppreviousnrsscript", true},
        {"MenuItemUp", "zir ncs", "jumppreviousnrsscript", true},
        {"MenuItemUp", "Standard", "", true},
        {"MenuItemUp", "Database", "", true},
        {"MenuRestartItem", "Standard", "", true},
        {"MenuStartPrompt", "Standard", "startprompting", false},
        {"MENUPGup", "Standard", "pageup", false},
        {"menupgdwn", "Standard", "pagedown", false},
        {"MenuPrefs", "Standard", "showPrefs", false},
    };
    app.AddMenuHandlers();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " in " + c.systemtype);
        calls.clear();
        // The handlers read systemtype when dispatched, so it is set per case before the call.
        Globals::systemtype = c.systemtype;
        EXPECT_EQ(MenuHandlers::instance().dispatch(c.item), c.result);
        // An empty call name means no hook may run for that case.
        EXPECT_EQ(calls, *c.call ? QStringList{c.call} : QStringList{});
    }
}

// Restart while running but paused moves the position to 0 and leaves both flags as they were.
TEST_F(AppTest, RestartWhilePausedGoesToTheTopAndStaysPaused) {
    Globals::curpos = 5000;
    Globals::myrunning = true;
    Globals::mygoing = false;
    EXPECT_TRUE(app._MenuRestartItem_Action());
    EXPECT_EQ(Globals::curpos, 0);
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_FALSE(Globals::mygoing);
}

TEST_F(AppTest, CommandsWhosePartIsMissingDoNothing) {
    // Default-constructed Hooks hold empty functions, so the commands must check a hook before
    // calling it; quit still gets a no-op.
    app.hooks = App::Hooks{};
    app.hooks.quit = [](int) {};
    Globals::systemtype = "ZIR NCS";
    EXPECT_FALSE(app._MenuPrefs_Action());
    EXPECT_FALSE(app._MenuItemDwn_Action());
    EXPECT_FALSE(app.Event_HandleAppleEvent("misc", "fmps"));
}

TEST_F(AppTest, BuildDateIsADate) {
    EXPECT_TRUE(app.BuildDate().isValid());
}

} // namespace
