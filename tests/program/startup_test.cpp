/*
 * Runs Globals::startup inside the test process against a preferences file written into a
 * temporary configuration folder, with message boxes and questions going to scripted dialogs. The
 * tests read back the settings the start puts into Globals and into the prompter and control
 * windows, the numbered progress lines and messages in the log, and the dialogs shown. Values
 * outside their bounds, speed tables with no moving step and padded server addresses are checked
 * where start-up reads them, as are the minimum-monitor warning and a preferences path that cannot
 * be read. Globals are reset before and after each test, so one start's values never leak into the
 * next. The About box is checked against a fake clock.
 */
#include "app/globals.h"
#include "app/prefkeys.h"
#include "control/controlwin.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "program/splashwin.h"
#include "program/startup.h"
#include "prompter/bufferrender.h"
#include "prompter/promptwin.h"
#include "screens/ascreen.h"
#include "widgets/fittext.h"
#include "widgets/label.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Each test runs Globals::startup in this process against a configuration folder that is new for
// every fixture, with dialogs answered from a script.
class Startup : public testing::Test {
protected:
    void SetUp() override {
        // Reset first, so values from an earlier test or start never pass for ones read from the
        // file.
        Globals::resetToLoadValues();
        // On Linux, QStandardPaths takes GenericConfigLocation from XDG_CONFIG_HOME, so the
        // preferences file lives in the temporary folder; the log goes there too.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("ZIR_LOG_FILE", config.filePath(QStringLiteral("log.txt")).toUtf8());
        // Message boxes and questions go to the scripted dialogs, which record them and take their
        // answers from answers in order.
        platform::Dialogs::install(&dialogs);
    }
    void TearDown() override {
        // The dialogs are removed before the globals are reset, and the log variable is cleared.
        platform::Dialogs::install(nullptr);
        qunsetenv("ZIR_LOG_FILE");
        Globals::resetToLoadValues();
    }

    // The file holds one name line followed by one value line per setting, so the list must
    // alternate names and values; an empty value is written as an empty line.
    void writePrefs(const QStringList& nameValueLines) {
        QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        QFile file(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                       .filePath(QStringLiteral("ZIRPrompter.ini")));
        // Opening write-only truncates the file, so each call replaces the previous file
        // completely.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(nameValueLines.join(QLatin1Char('\n')).toUtf8() + '\n');
    }

    // An absent log reads as no lines; within one test the log keeps growing across starts.
    QStringList logLines() {
        QFile file(config.filePath(QStringLiteral("log.txt")));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList progressLines() {
        QFile file(config.filePath(QStringLiteral("log.txt")));
        file.open(QIODevice::ReadOnly);
        // The trailing space keeps numbered progress lines such as "ZIR Prompter 8" and drops the
        // "ZIR Prompter: ..." messages, where a colon follows the name.
        return QString::fromUtf8(file.readAll())
            .split(QLatin1Char('\n'))
            .filter(QStringLiteral("ZIR Prompter "));
    }

    QTemporaryDir config;
    platform::ScriptedDialogs dialogs;
};

} // namespace

TEST_F(Startup, WithoutAPreferencesFileEverySettingHasItsDefault) {
    Globals::startup();
    using namespace Globals;
    // A single start logs progress step 8 twice.
    EXPECT_EQ(progressLines(), (QStringList{"ZIR Prompter 1", "ZIR Prompter 2", "ZIR Prompter 3",
                                            "ZIR Prompter 4", "ZIR Prompter 5", "ZIR Prompter 6",
                                            "ZIR Prompter 7", "ZIR Prompter 8", "ZIR Prompter 8"}));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(systemtype, QStringLiteral("STANDARD"));
    EXPECT_EQ(sharedfolder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    EXPECT_EQ(curdir, sharedfolder);
    EXPECT_EQ(Controlwin::instance()->curdirdis->text(), curdir);
    EXPECT_EQ(g_threadpriority, 5);
    EXPECT_EQ(g_minmons, 1);
    ASSERT_EQ(myscreens.size(), 3u);
    EXPECT_EQ(myscreens[0]->prompt, 1);
    EXPECT_EQ(myscreens[0]->mode, 1);
    EXPECT_EQ(myscreens[0]->control, 1);
    EXPECT_EQ(myscreens[1]->idealwidth, 1024);
    // The default move table, in which step 5 moves 2.
    EXPECT_EQ(mymoves, QStringLiteral("0,1,1,1,1,2,3,4,5,6,7"));
    EXPECT_EQ(mydelays, QStringLiteral("0,10000,5000,2500,0,0,0,0,0,0,0"));
    EXPECT_EQ(myfontname, QStringLiteral("Geneva"));
    EXPECT_EQ(myfontsize, 36);
    EXPECT_EQ(mysqlport, 3306);
    EXPECT_EQ(myrelayport, 2115);
    EXPECT_EQ(SysID, QStringLiteral("1"));
    EXPECT_TRUE(allowsyscntrl && Controlwin::instance()->syscntrl_cb->isChecked());
    EXPECT_EQ(readbarheight, PromptWin::instance()->readbar->height());
    // The increment is one hundredth of the read bar height.
    EXPECT_DOUBLE_EQ(readbarinc, readbarheight / 100.0);
    // The first monitor comes up black on white, so the dividers are the other way round.
    EXPECT_EQ(PromptWin::instance()->mymode, 1);
    EXPECT_EQ(mybackcolor, 0xFFFFFFu);
    EXPECT_EQ(mytextcolor, 0x000000u);
    EXPECT_EQ(mydivbkgndcolor, mytextcolor);
    EXPECT_EQ(mydivfontcolor, mybackcolor);
}

TEST_F(Startup, StoredSettingsFeedTheStateAndTheFields) {
    // Monitor 2 asks for a prompter and monitor 1 for colour mode 0; the empty folder root is
    // written as an empty value line.
    writePrefs({"System Type",
                "ZIR NCS",
                "ScreenPrompt2",
                "1",
                "ScreenMode1",
                "0",
                "Prompt Window Width",
                "300",
                "Clock Left",
                "40",
                "FontSize",
                "48",
                "MYSQL Port",
                "3307",
                "Divider Background",
                "255,0,0",
                "Allow System Control",
                "false",
                "Folder Mode Root",
                ""});
    Globals::startup();
    using namespace Globals;
    EXPECT_EQ(systemtype, QStringLiteral("ZIR NCS"));
    EXPECT_EQ(myscreens[0]->prompt, 0) << "a prompter on monitor 2 leaves monitor 1 alone";
    EXPECT_EQ(myscreens[0]->mode, 0);
    EXPECT_EQ(myscreens[0]->control, 1);
    EXPECT_EQ(myscreens[1]->prompt, 1);
    PromptWin* win = PromptWin::instance();
    EXPECT_EQ(win->Canvas1->width(), 300);
    EXPECT_EQ(win->Canvas1->x(), 20) << "unset keys keep the field's current value";
    EXPECT_EQ(win->timefield->x(), 40);
    // The current file field sits 10 pixels past the right edge of the moved clock.
    EXPECT_EQ(win->curfile_dis->x(), 40 + win->timefield->width() + 10);
    EXPECT_EQ(myfontsize, 48);
    EXPECT_EQ(mysqlport, 3307);
    EXPECT_EQ(mydivbkgndcolor, 0xFF0000u);
    EXPECT_FALSE(Controlwin::instance()->syscntrl_cb->isChecked());
    EXPECT_EQ(sharedfolder, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
        << "an empty stored folder counts as missing";
    // No newsroom database answers here: the newsroom type's connect reports it.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Startup Connect Error")));
}

// Every row that names its member is read into it: a stored value other
// than the default reaches the member. A few rows keep their default so the
// start runs as usual (no monitor check, no newsroom link).
TEST_F(Startup, EveryBoundRowFillsItsMember) {
    using prefkeys::Key;
    // Forcing resolutions, a higher monitor minimum or another system type would add a monitor
    // check or a newsroom link to the start.
    const Key keepDefault[] = {Key::ForceScreenResolutions, Key::MinimumMonitors, Key::SystemType};
    QStringList lines;
    std::vector<std::function<void()>> checks;
    for (const prefkeys::Entry& e : prefkeys::table()) {
        // Rows without a member have nothing to check.
        if (std::holds_alternative<std::monostate>(e.setting))
            continue;
        const bool keep =
            std::find(std::begin(keepDefault), std::end(keepDefault), e.key) != std::end(keepDefault);
        SCOPED_TRACE(e.text.toStdString());
        if (bool* const* flag = std::get_if<bool*>(&e.setting)) {
            // For a changed row !keep is true, so want is the inverse of the fallback; for a kept
            // row it is the fallback itself. A fallback of true thus gives false when changed and
            // true when kept.
            const bool want = std::get<bool>(e.fallback) != !keep;
            lines << e.text << (want ? "true" : "false");
            // The check keeps a copy of the member's pointer and runs only after the start has
            // read the file.
            checks.push_back(
                [flag = *flag, want, text = e.text] { EXPECT_EQ(*flag, want) << text.toStdString(); });
        } else if (int* const* number = std::get_if<int*>(&e.setting)) {
            // Two above the default, so a value that was read cannot pass for the default.
            const int want = std::get<int>(e.fallback) + (keep ? 0 : 2);
            lines << e.text << QString::number(want);
            checks.push_back(
                [number = *number, want, text = e.text] { EXPECT_EQ(*number, want) << text.toStdString(); });
        } else if (QString* const* value = std::get_if<QString*>(&e.setting)) {
            // Every changed string row gets the same non-default text.
            const QString want = keep ? std::get<QString>(e.fallback) : QStringLiteral("stored 7");
            lines << e.text << want;
            checks.push_back(
                [value = *value, want, text = e.text] { EXPECT_EQ(*value, want) << text.toStdString(); });
        }
    }
    // Guards against a table whose variants no longer match these branches, which would leave the
    // loop with almost nothing to check.
    ASSERT_GE(checks.size(), 15u);
    writePrefs(lines);
    Globals::startup();
    for (const auto& check : checks)
        check();
}

TEST_F(Startup, TooFewMonitorsWarnAndYesQuitStopsTheSequence) {
    writePrefs({"Minimum Monitors", "2"});
    // Answer 0 picks "Yes, quit".
    dialogs.answers = {0};
    Globals::startup();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    const auto& dialog = dialogs.asked[0];
    EXPECT_EQ(dialog.title, QStringLiteral("Startup Warning"));
    EXPECT_EQ(dialog.message, QStringLiteral("System does not match preferences."));
    EXPECT_EQ(
        dialog.explanation,
        QStringLiteral("The prompter preferences are set for 2 minimum monitors but only 1 disreet monitors "
                       "can be detected. Do you wish to quit the prompter to investigate?"));
    EXPECT_EQ(dialog.buttons, (QStringList{"Yes, quit", "No, continue"}));
    // Quitting stops the sequence before step 8.
    EXPECT_EQ(progressLines().last(), QStringLiteral("ZIR Prompter 7"));
}

TEST_F(Startup, NoContinueGoesOnAndWarningCanBeOff) {
    writePrefs({"Minimum Monitors", "2"});
    // Answer 1, "No, continue", lets the start finish, logging step 8 twice as a full start does.
    dialogs.answers = {1};
    Globals::startup();
    EXPECT_EQ(progressLines().count(QStringLiteral("ZIR Prompter 8")), 2);

    writePrefs({"Minimum Monitors", "2", "Warn On Startup", "false"});
    // The second start must ask nothing when the warning is off.
    dialogs.asked.clear();
    Globals::startup();
    EXPECT_TRUE(dialogs.asked.empty());
}

// Values from a hand-edited file that nothing could draw with are replaced
// where they are read, and a run's render then works.
TEST_F(Startup, SettingsNoPictureCanHaveAreReplacedWhereRead) {
    const QSize field = PromptWin::instance()->Canvas1->size();
    // Both values lie far outside the int range, one above and one below.
    for (const char* divider : {"99999999999", "-99999999999"}) {
        SCOPED_TRACE(divider);
        writePrefs({"FontSize", "20000", "DivFontSize", divider, "Usenamedividers", "true",
                    "Prompt Window Height", "-5", "Prompt Window Width", "0", "My Speed Moves", "0",
                    "My Speed Delays", "0"});
        Globals::startup();
        using namespace Globals;
        EXPECT_FALSE(logLines().join('\n').contains("Start-up failed"));
        EXPECT_EQ(myfontsize, 36);
        // 18 is the divider font size used when the stored one is unusable.
        EXPECT_EQ(mydivfontsize, 18);
        // Height -5 and width 0 are replaced by the field's current size, as the log line for the
        // height shows.
        EXPECT_EQ(PromptWin::instance()->Canvas1->size(), field);
        // A moves list of just "0" has no moving step, so the default table replaces it, and the
        // delays with it.
        EXPECT_EQ(mymoves, QStringLiteral("0,1,1,1,1,2,3,4,5,6,7"));
        EXPECT_EQ(mydelays, QStringLiteral("0,10000,5000,2500,0,0,0,0,0,0,0"));
        EXPECT_TRUE(
            logLines().contains("ZIR Prompter: Setting \"FontSize\" = 20000 is outside 1..1000; using 36"));
        EXPECT_TRUE(logLines().contains(
            "ZIR Prompter: Setting \"Prompt Window Height\" = -5 is outside 1..16384; using " +
            QString::number(field.height())));

        myinbuffer = QStringLiteral("Good evening.");
        ASSERT_TRUE(prompter::renderIntoBuffer(*PromptWin::instance(), 0, QStringLiteral("news.txt")));
        // Rendering works with the replaced values; the frame is as wide as the field and 20
        // pixels taller.
        EXPECT_EQ(myframe[0].size(), QSize(field.width(), field.height() + 20));
    }
}

// Numbers outside what the preferences window stores are replaced where
// start-up reads them: both hold to one rule per setting.
TEST_F(Startup, NumbersOutsideTheirBoundsAreReplacedWhereRead) {
    // Captured before the start: out-of-range positions must leave the fields where they were.
    const QRect field = PromptWin::instance()->Canvas1->geometry();
    const QPoint clock = PromptWin::instance()->timefield->pos();
    writePrefs(
        {"Prompt Window Left", "99999", "Clock Top", "-20000", "MYSQL Port", "0", "Relay Port", "70000"});
    Globals::startup();
    using namespace Globals;
    EXPECT_EQ(PromptWin::instance()->Canvas1->x(), field.x());
    EXPECT_EQ(PromptWin::instance()->timefield->y(), clock.y());
    EXPECT_EQ(mysqlport, 3306);
    EXPECT_EQ(myrelayport, 2115);
    EXPECT_TRUE(
        logLines().contains("ZIR Prompter: Setting \"MYSQL Port\" = 0 is outside 1..65535; using 3306"))
        << logLines().join('\n').toStdString();
    EXPECT_TRUE(logLines().contains(
        "ZIR Prompter: Setting \"Prompt Window Left\" = 99999 is outside -16384..16384; using " +
        QString::number(field.x())));
}

// A stored speed table is kept, also with fields the preferences window
// would not store, and the arrays read them as the speed steps do (letters
// and empty fields are 0, a missing delay is 0, a fraction is cut, a
// number outside its bounds is held to them). Only a table in which no
// step above 0 moves is replaced, and the log says so.
TEST_F(Startup, StoredSpeedTablesAreKeptUnlessNoStepMoves) {
    const QString replaced = QStringLiteral("has no step that moves; using the default speed table");
    // In the first case the delays are padded with 0 up to the four moves; in the third, 2.5 and
    // 5000.5 are cut to 2 and 5000; in the fourth, 99999 is held to 16384, -3 to 0 and 9999999 to
    // 600000.
    const struct {
        const char* moves;
        const char* delays;
        bool kept;
        std::vector<int> move;
        std::vector<int> delay;
    } cases[] = {
        {"0,1,1,3", "0,7000", true, {0, 1, 1, 3}, {0, 7000, 0, 0}},
        {"0,1,abc,,2", "x,6000,,2500", true, {0, 1, 0, 0, 2}, {0, 6000, 0, 2500, 0}},
        {"0,2.5,1", "0,5000.5,107.5", true, {0, 2, 1}, {0, 5000, 107}},
        {"0,99999,-3", "0,9999999,-1", true, {0, 16384, 0}, {0, 600000, 0}},
        {"0,0,0,0",
         "0,100,100,100",
         false,
         {0, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7},
         {0, 10000, 5000, 2500, 0, 0, 0, 0, 0, 0, 0}},
        {"9,abc,,-4,0.5",
         "0,100",
         false,
         {0, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7},
         {0, 10000, 5000, 2500, 0, 0, 0, 0, 0, 0, 0}},
    };
    // The last table is replaced even though step 0 is 9: above step 0, "abc" and the empty field
    // read 0, -4 is held to 0 and 0.5 is cut to 0, so no step moves.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moves);
        // The log grows across the starts in this loop, so the count before each start is the
        // baseline.
        const qsizetype before = logLines().filter(replaced).size();
        writePrefs({"My Speed Moves", c.moves, "My Speed Delays", c.delays});
        Globals::startup();
        using namespace Globals;
        // A kept table stays exactly as written, letters and fractions included; only a replaced
        // one becomes the default text.
        EXPECT_EQ(mymoves, c.kept ? QString::fromLatin1(c.moves) : QStringLiteral("0,1,1,1,1,2,3,4,5,6,7"));
        EXPECT_EQ(mydelays,
                  c.kept ? QString::fromLatin1(c.delays) : QStringLiteral("0,10000,5000,2500,0,0,0,0,0,0,0"));
        EXPECT_EQ(speedmove, c.move);
        EXPECT_EQ(speeddelay, c.delay);
        EXPECT_EQ(logLines().filter(replaced).size(), before + (c.kept ? 0 : 1));
    }
    EXPECT_TRUE(logLines().contains("ZIR Prompter: Setting \"My Speed Moves\" = \"0,0,0,0\" " + replaced));
    // Holding 99999 to the moves' bounds 0..16384 is logged as well.
    EXPECT_TRUE(logLines().contains(
        "ZIR Prompter: Setting \"My Speed Moves\" = 99999 is outside 0..16384; using 16384"));
}

// Blanks around a server address are dropped; one with a blank inside is
// used as stored. Neither becomes another server.
TEST_F(Startup, ServerAddressesLoseSurroundingBlanksOnly) {
    const struct {
        const char* stored;
        const char* used;
    } cases[] = {{"127.0.0.1 ", "127.0.0.1"},
                 {"\tdb.example  ", "db.example"},
                 {"   ", ""},
                 {"relay one", "relay one"},
                 {" 10.0.0.7 x ", "10.0.0.7 x"}};
    // Both server settings are written with the same value and must come out trimmed the same way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        writePrefs({"MySQL Server IP", c.stored, "Relay Server IP", c.stored});
        Globals::startup();
        EXPECT_EQ(Globals::mysqlip, QString::fromLatin1(c.used));
        EXPECT_EQ(Globals::myrelayip, QString::fromLatin1(c.used));
    }
    // The all-blank case becomes an empty address, never the name localhost.
    EXPECT_FALSE(logLines().join('\n').contains("localhost"));
}

// A preferences file that cannot be read (a folder, a FIFO, a link to
// /dev/zero) ends the start with a reason in the log: the process never
// stays behind without a window, holding the single-instance lock.
TEST_F(Startup, UnreadablePreferencesEndTheProgram) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString prefs = QDir(folder).filePath(QStringLiteral("ZIRPrompter.ini"));
    struct Case {
        const char* kind;
        const char* reason;
    };
    for (const Case& c : {Case{"folder", "it is a folder"}, Case{"fifo", "it is not a regular file"},
                          Case{"zero", "it is not a regular file"}}) {
        SCOPED_TRACE(c.kind);
        // The folder is made again each round, and both a folder and a file at the path are
        // removed, so the previous case leaves nothing behind.
        QDir().mkpath(folder);
        QDir(prefs).removeRecursively();
        QFile::remove(prefs);
        const QByteArray kind(c.kind);
        if (kind == "folder")
            ASSERT_TRUE(QDir().mkpath(prefs));
        else if (kind == "fifo")
            ASSERT_EQ(::mkfifo(QFile::encodeName(prefs).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), prefs));
        dialogs.messages.clear();
        // Removing the log makes its last line come from this start only.
        QFile::remove(config.filePath(QStringLiteral("log.txt")));
        Globals::startup();
        // Delivers the events the failed start posted, so the final log line is written before the
        // log is read.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(dialogs.messages, std::vector<QString>{QStringLiteral("Exception in App.Open")});
        EXPECT_TRUE(logLines().contains("Start-up failed: cannot read the preferences file " + prefs + ": " +
                                        c.reason))
            << logLines().join('\n').toStdString();
        // The failed start ends by logging that no window was placed and that it quits.
        EXPECT_EQ(logLines().last(), QStringLiteral("ZIR Prompter: No window was placed; quitting"));
    }
    // Removes the link left by the last case, so later tests start with no preferences file.
    QDir(prefs).removeRecursively();
    QFile::remove(prefs);
}

TEST_F(Startup, AFailedSequenceLogsItsReasonAndShowsTheBox) {
    // A folder where the preferences file should be cannot be read.
    ASSERT_TRUE(QDir().mkpath(QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                  .filePath(QStringLiteral("ZIRPrompter.ini"))));
    // One message box, one failure line in the log, and a non-empty reason after its prefix.
    Globals::startup();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Exception in App.Open"));
    QFile log(config.filePath(QStringLiteral("log.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList failures =
        QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral("Start-up failed: "));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_GT(failures[0].size(), QStringLiteral("Start-up failed: ").size()) << "the reason follows";
}

TEST(AboutBox, NoticeCarriesTheCurrentYearAndTitleTheVersion) {
    platform::FakeClock clock;
    // The fake clock fixes the year the notice must show.
    clock.setNow(QDateTime(QDate(2031, 3, 4), QTime(10, 0)));
    platform::Clock::install(&clock);
    Splashwin* about = Splashwin::instance();
    EXPECT_TRUE(about->StaticText2->text().contains(QStringLiteral("2031")));
    // Three newlines, so the notice has four lines.
    EXPECT_EQ(about->StaticText2->text().count(QLatin1Char('\n')), 3);
    EXPECT_EQ(about->windowTitle(), QStringLiteral("ZIR Prompter V%1.%2.%3")
                                        .arg(ZIR_VERSION_MAJOR)
                                        .arg(ZIR_VERSION_MINOR)
                                        .arg(ZIR_VERSION_PATCH));
    EXPECT_FALSE(about->ImageWell1->pixmap().isNull()) << "our own picture is compiled in";
    EXPECT_TRUE(about->StaticText5->text().contains(QStringLiteral("Linux")));
    EXPECT_FALSE(about->StaticText5->text().contains(QStringLiteral("Mac")));
    EXPECT_EQ(Splashwin::instance(), about) << "a second About brings the same window forward";
    // Every text shows whole, the longest date of the year included, and so
    // does the picture in its well.
    EXPECT_EQ(clippedCaptions(about), QStringList());
    // A long-format date replaces the third text, and every caption must still fit.
    about->StaticText3->setText(QLocale().toString(QDate(2026, 9, 30), QLocale::LongFormat));
    EXPECT_EQ(clippedCaptions(about), QStringList());
    EXPECT_LE(about->ImageWell1->pixmap().width(), about->ImageWell1->width());
    EXPECT_LE(about->ImageWell1->pixmap().height(), about->ImageWell1->height());

    about->show();
    // A click on the shown window closes it; delivering the deferred deletes makes sure the window
    // is gone before exists() is asked.
    QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(200, 300));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Splashwin::exists()) << "a click closes and destroys it";
    // The next instance is built anew and reads the clock again, so it shows the new year.
    clock.setNow(QDateTime(QDate(2032, 1, 1), QTime(0, 0)));
    EXPECT_TRUE(Splashwin::instance()->StaticText2->text().contains(QStringLiteral("2032")));
    // The real clock is put back for later tests.
    platform::Clock::install(nullptr);
}
