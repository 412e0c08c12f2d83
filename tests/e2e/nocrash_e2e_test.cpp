// What an operator meets in a normal day, and a hostile tester on purpose:
// quitting in every system type, closing prompter windows while a run
// scrolls or hands over, and preferences full of extreme numbers. The real
// program must neither crash nor stay behind, and every quit ends with 0.
#include "e2efixture.h"

#include "app/prefkeys.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <sys/time.h>

namespace {

const QString kControl = QStringLiteral("ZIRPrompter Control v[0-9.]*");
const QString kPrompt = QStringLiteral("ZIR Prompt");
const QString kThreadStart = QStringLiteral("Starting Thread Run");
const QString kThreadEnd = QStringLiteral("End Tread");

// A port on this machine that nothing listens on.
int closedPort() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    const int port = server.serverPort();
    server.close();
    return port;
}

// Sets a key of a preferences list, replacing the value it had.
void set(QList<QPair<QString, QString>>& settings, const QString& key, const QString& value) {
    for (auto& [name, old] : settings)
        if (name == key) {
            old = value;
            return;
        }
    settings += {key, value};
}

QByteArray manyLines(int n) {
    QByteArray text;
    for (int i = 0; i < n; ++i)
        text += "Line " + QByteArray::number(i) + " of a script long enough to scroll for minutes.\n";
    return text;
}

// Three monitors side by side, so all three prompter windows can be up.
class NoCrash : public E2ETest {
protected:
    static void SetUpTestSuite() { startXvfbOnThreeMonitors(); }

    // A prompter window on the first monitor (and on the next ones when
    // asked), the control window on the first; step 9 and 10 move ten
    // pixels a frame.
    QList<QPair<QString, QString>> prefs(const QString& systemType, int prompters = 1) const {
        QList<QPair<QString, QString>> p{{"Warn On Startup", "false"},
                                         {"System Type", systemType},
                                         {"Folder Mode Root", scriptFolder()},
                                         {"Scripts Root Folder", scriptFolder()},
                                         {"MySQL Server IP", "127.0.0.1"},
                                         {"MYSQL Port", qEnvironmentVariable("ZIR_TEST_MYSQL_PORT")},
                                         {"Relay Server IP", ""},
                                         {"Usenamedividers", "false"},
                                         {"My Speed Moves", "0,1,1,1,1,2,3,4,5,10,10"},
                                         {"My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0"}};
        for (int n = 1; n <= 3; ++n) {
            const QString d = QString::number(n);
            p +=
                {{"ScreenControl" + d, n == 1 ? "1" : "0"}, {"ScreenPrompt" + d, n <= prompters ? "1" : "0"}};
        }
        return p;
    }

    // Starts the program and waits for the end of its start-up; the
    // control window then sits beside the main prompter window.
    void start(const QList<QPair<QString, QString>>& settings) {
        writePrefs(settings);
        // The log holds every start of the case.
        const int started = logCount("ZIR Prompter 8");
        ASSERT_TRUE(launch());
        control = window(kControl);
        ASSERT_FALSE(control.isEmpty());
        ASSERT_TRUE(waitForLog("ZIR Prompter 8", started + 1));
        xdotool({"windowmove", "--sync", control, "660", "0"});
        pause(300);
    }

    // Puts what is listed into the prompting order (the folder and database
    // modes) and starts the run.
    void startRun(const QString& systemType) {
        // The log holds every start of the case.
        const int runs = logCount(kThreadStart);
        if (systemType != "ZIR NCS" && systemType != "VUD Ired") {
            ASSERT_TRUE(waitForSourceRows(control, systemType == "Standard" ? scriptFiles() : 1));
            key(control, "ctrl+t");
        }
        key(control, "ctrl+p");
        ASSERT_TRUE(waitForLog(kThreadStart, runs + 1)) << logLines().join('\n').toStdString();
    }

    // Waits until a main prompter window other than `gone` is up; its id.
    QString freshPrompt(const QString& gone, int ms = 20000) const {
        QDeadlineTimer deadline(ms);
        for (;;) {
            const QString now = window(kPrompt, 200);
            if (!now.isEmpty() && now != gone)
                return now;
            if (deadline.hasExpired())
                return {};
            pause(100);
        }
    }

    // The program's visible window whose left edge lies on monitor `m`
    // (0-based), other than the control window.
    QString windowOnMonitor(int m) const {
        for (const QString& w : programWindows()) {
            const QRect g = geometry(w);
            if (w != control && g.x() >= m * 1280 && g.x() < (m + 1) * 1280)
                return w;
        }
        return {};
    }

    // True when the middle of the window's prompt field changes within a
    // few seconds: the text moves.
    bool scrolls(const QString& win) const {
        const QRect g = geometry(win);
        const QRect field(g.x() + 10, g.y() + g.height() / 4, g.width() / 2, g.height() / 2);
        const QImage before = screenshot().copy(field);
        for (int i = 0; i < 30; ++i) {
            pause(200);
            if (screenshot().copy(field) != before)
                return true;
        }
        return false;
    }

    bool running() const { return m_program.state() == QProcess::Running; }

    QString control;
};

// ---------------------------------------------------------------- quitting

struct QuitCase {
    const char* name;
    const char* systemType;
    bool run;
    // The newsroom database or relay named but not there.
    bool databaseUnreachable = false;
    bool relayRefused = false;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
    *os << c.name;
}

class Quit : public NoCrash, public testing::WithParamInterface<QuitCase> {};

// Ctrl+Q ends the program with status 0 whatever is open: a newsroom
// database connection (or one that failed), a relay link that was refused,
// a run in progress. Three quits in a row, each from a fresh start.
TEST_P(Quit, CtrlQEndsWithStatusZero) {
    const QuitCase& c = GetParam();
    if (c.systemType != QLatin1String("Standard")) {
        ASSERT_NE(qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT"), 0)
            << "ZIR_TEST_MYSQL_PORT is not set: run the tests through tools/test";
    }
    writeScript("a.txt", manyLines(200));
    writeScript("b.txt", manyLines(20));
    auto settings = prefs(c.systemType);
    if (c.databaseUnreachable)
        set(settings, "MYSQL Port", QString::number(closedPort()));
    if (c.relayRefused) {
        set(settings, "Relay Server IP", "127.0.0.1");
        set(settings, "Relay Port", QString::number(closedPort()));
    }
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        start(settings);
        if (HasFatalFailure())
            return;
        if (c.databaseUnreachable) {
            EXPECT_TRUE(logLines().join('\n').contains("Dialog: Startup Connect Error"));
        }
        if (c.run) {
            startRun(c.systemType);
            if (HasFatalFailure())
                return;
            key(window(kPrompt), "9");
            pause(500);
        }
        const int status = quit();
        const QByteArray output = m_program.readAll();
        ASSERT_EQ(status, 0) << "the program's output: " << output.toStdString();
        // Every connection was let go before it was removed.
        EXPECT_FALSE(output.contains("still in use")) << output.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EverySystemType, Quit,
    testing::Values(QuitCase{"Standard", "Standard", false}, QuitCase{"StandardRunning", "Standard", true},
                    QuitCase{"Folder", "Folder", false}, QuitCase{"VudIredIdle", "VUD Ired", false},
                    QuitCase{"VudIredRunning", "VUD Ired", true}, QuitCase{"NcsIdle", "ZIR NCS", false},
                    QuitCase{"NcsRunning", "ZIR NCS", true}, QuitCase{"DatabaseIdle", "Database", false},
                    QuitCase{"DatabaseRunning", "Database", true},
                    QuitCase{"NcsServerUnreachable", "ZIR NCS", false, true},
                    QuitCase{"NcsRelayRefused", "ZIR NCS", true, false, true}),
    [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

// ------------------------------------------------- closing windows mid-run

// The operator closes the main prompter window at every speed step while
// the run scrolls: each time a fresh window takes its place and the run
// goes on in it, at the fast steps (no delay, one move a refresh) as at
// the slow ones.
TEST_F(NoCrash, ClosingTheMainPrompterWindowAtEveryStepTheRunGoesOn) {
    writeScript("a.txt", manyLines(3000));
    start(prefs("Standard"));
    ASSERT_NO_FATAL_FAILURE(startRun("Standard"));
    QString prompt = window(kPrompt);
    for (int step = 1; step <= 10; ++step) {
        SCOPED_TRACE(step);
        ASSERT_FALSE(prompt.isEmpty());
        // Step 10 is one up from 9.
        key(prompt, step < 10 ? QString::number(step) : QStringLiteral("plus"));
        pause(400);
        closeWindow(prompt);
        const QString fresh = freshPrompt(prompt);
        ASSERT_TRUE(running()) << m_program.readAll().toStdString();
        ASSERT_FALSE(fresh.isEmpty()) << "no prompter window came back";
        EXPECT_EQ(logCount(kThreadEnd), 0);
        prompt = fresh;
    }
    EXPECT_TRUE(scrolls(prompt));
    keepShot(screenshot(), "onair-after-closing-at-every-step");
}

// The second and third prompter windows closed during a fast run: the main
// window scrolls on; the closed ones stay away until placed again.
TEST_F(NoCrash, ClosingAFurtherPrompterWindowMidRunLeavesTheRunGoing) {
    writeScript("a.txt", manyLines(3000));
    start(prefs("Standard", 3));
    const QString second = windowOnMonitor(1);
    const QString third = windowOnMonitor(2);
    ASSERT_FALSE(second.isEmpty());
    ASSERT_FALSE(third.isEmpty());
    ASSERT_NO_FATAL_FAILURE(startRun("Standard"));
    const QString prompt = window(kPrompt);
    for (const char* step : {"4", "9"}) {
        SCOPED_TRACE(step);
        key(prompt, step);
        pause(400);
    }
    EXPECT_TRUE(closeWindow(second));
    pause(1500);
    ASSERT_TRUE(running()) << m_program.readAll().toStdString();
    EXPECT_TRUE(closeWindow(third));
    pause(1500);
    ASSERT_TRUE(running()) << m_program.readAll().toStdString();
    EXPECT_TRUE(windowOnMonitor(1).isEmpty());
    EXPECT_EQ(logCount(kThreadEnd), 0);
    EXPECT_TRUE(scrolls(prompt));
}

// A hand-off that loads a large XML script itself (it changed after it was
// made ready) yields between its elements; the main window closed again and
// again during that load leaves the program alive, and the run goes on in
// the window that takes its place or ends cleanly.
TEST_F(NoCrash, ClosingTheMainPrompterWindowDuringAHandOffLoad) {
    writeScript("a.txt", "A short first script.\n");
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><zirscript>";
    for (int i = 0; i < 150000; ++i)
        xml += "<zirtext><text>w </text></zirtext>";
    xml += "</zirscript>";
    const QByteArray big = QFile::encodeName(writeScript("b.zsc", xml));
    start(prefs("Standard"));
    ASSERT_NO_FATAL_FAILURE(startRun("Standard"));
    key(window(kPrompt), "9");
    // Touched until the hand-off begins, so the copy made ready is never
    // the file as it is: the hand-off reads it itself.
    QDeadlineTimer deadline(60000);
    while (logCount("Go to next script file") == 0 && !deadline.hasExpired()) {
        ::utimes(big.constData(), nullptr);
        pause(50);
    }
    ASSERT_GT(logCount("Go to next script file"), 0);
    pause(800);
    for (int i = 0; i < 8 && running(); ++i) {
        const QString prompt = window(kPrompt, 3000);
        if (!prompt.isEmpty())
            closeWindow(prompt);
        pause(250);
    }
    ASSERT_TRUE(running()) << m_program.readAll().toStdString();
    EXPECT_TRUE(waitForLog("Beginning wastetobuffer 1 b.zsc", 1, 120000));
    EXPECT_FALSE(freshPrompt(QString()).isEmpty());
    ASSERT_TRUE(running()) << m_program.readAll().toStdString();
}

// ---------------------------------------------------------- extreme numbers

// Every key of the preferences file holding a number no setting can use:
// start-up keeps each inside its bounds, and a run with the speed table
// the file held plays on.
TEST_F(NoCrash, PreferencesFullOfExtremeNumbersStartRunAndQuit) {
    writeScript("a.txt", manyLines(300));
    for (const char* value : {"99999999999999999999", "-2147483649", "2147483647", "-2147483648"}) {
        SCOPED_TRACE(value);
        QList<QPair<QString, QString>> settings;
        for (const prefkeys::Entry& e : prefkeys::table())
            for (int m = 1; m <= (e.perMonitor ? 3 : 1); ++m)
                settings += {e.perMonitor ? prefkeys::name(e.key, m) : e.text, value};
        // Only the folders and the type are left usable, so that a run can start.
        set(settings, "Folder Mode Root", scriptFolder());
        set(settings, "Scripts Root Folder", scriptFolder());
        set(settings, "System Type", "Standard");
        set(settings, "Warn On Startup", "false");
        // The monitors' ideal modes are read too (the display refuses them).
        set(settings, "Force Screen Resolutions", "true");
        start(settings);
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(window(kPrompt).isEmpty());
        ASSERT_NO_FATAL_FAILURE(startRun("Standard"));
        for (const char* step : {"1", "4", "9", "minus", "0"})
            key(window(kPrompt), step);
        pause(500);
        ASSERT_TRUE(running()) << m_program.readAll().toStdString();
        ASSERT_EQ(quit(), 0) << m_program.readAll().toStdString();
    }
}

// Speed lists holding huge, negative and unreadable steps, and a field
// placed at the far end of the coordinates: every step of the table runs.
TEST_F(NoCrash, SpeedListsOfGarbageRunAtEveryStep) {
    writeScript("a.txt", manyLines(300));
    auto settings = prefs("Standard");
    set(settings, "My Speed Moves",
        "0,99999999999,-99999999999,abc,1e300,-1e300,2147483647,-2147483648,nan,16385,7");
    set(settings, "My Speed Delays", "0,-5,99999999999,,1e300,-2147483648,2147483647,x,0,0,-1");
    set(settings, "Prompt Window Left", "2147483000");
    set(settings, "Prompt Window Width", "16384");
    set(settings, "Clock Left", "-2147483648");
    start(settings);
    ASSERT_NO_FATAL_FAILURE(startRun("Standard"));
    const QString prompt = window(kPrompt);
    for (int step = 1; step <= 9; ++step) {
        key(prompt, QString::number(step));
        pause(300);
    }
    key(prompt, "plus");
    pause(300);
    for (const char* back : {"exclam", "at", "numbersign"}) {
        key(prompt, back);
        pause(300);
    }
    ASSERT_TRUE(running()) << m_program.readAll().toStdString();
}

// A width and a left of 2147483647 typed into the preferences window's
// field position overflow nothing: the form leaves a value it would refuse
// unapplied, and the program runs on.
TEST_F(NoCrash, AHugeFieldWidthTypedInThePreferencesWindowIsBounded) {
    start(prefs("Standard"));
    key(control, "ctrl+comma");
    const QString prefsWin = window("Preferences");
    ASSERT_FALSE(prefsWin.isEmpty());
    xdotool({"windowmove", "--sync", prefsWin, "0", "0"});
    pause(400);
    click(prefsWin, 7 + 30 + 62, 142 + 12); // the "Display" tab
    pause(300);
    for (const QPoint field : {QPoint(515 + 25, 234 + 10), QPoint(515 + 25, 213 + 10)}) {
        click(prefsWin, field.x(), field.y());
        xdotool({"key", "End"});
        for (int i = 0; i < 8; ++i)
            xdotool({"key", "BackSpace"});
        xdotool({"type", "2147483647"});
        xdotool({"key", "Tab"});
        pause(300);
    }
    ASSERT_TRUE(running()) << m_program.readAll().toStdString();
    click(prefsWin, 558 + 40, 538 + 16); // Cancel
    pause(300);
    ASSERT_TRUE(running()) << m_program.readAll().toStdString();
}

} // namespace
