// Runs through a newsroom rundown in the real program, against a MariaDB
// server of this suite's own: items with scripts, a BREAK row, a SKIP row and
// an item without a script; a script removed during the run; Loop; and the
// two jump commands.
#include "e2efixture.h"

#include <QDir>
#include <QProcess>
#include <algorithm>
#include <functional>

namespace {

const QString kHandOff = QStringLiteral("Go to next script file");
const QString kFailed = QStringLiteral("Error loading script from database ");

// The run's own server, so that it may change the newsroom while other test
// programs read the shared one. It is the throw-away server of tools/testdb.
class NewsroomServer {
public:
    // A loaded machine may miss the server's start-up wait: one more try.
    bool start() {
        for (int attempt = 0; attempt < 2; ++attempt) {
            const QString out =
                shell("source tools/testdb && if testdb_start >&2; then "
                      "echo \"$TESTDB_PORT $TESTDB_DIR $TESTDB_PID\"; else testdb_stop; exit 1; fi");
            const QStringList parts = out.trimmed().split(' ');
            if (m_lastExit == 0 && parts.size() == 3) {
                port = parts[0].toInt();
                m_dir = parts[1];
                m_pid = parts[2];
                return port != 0;
            }
            failure += m_lastError;
        }
        return false;
    }

    void stop() {
        if (m_dir.isEmpty())
            return;
        shell(QStringLiteral("source tools/testdb && TESTDB_DIR='%1' TESTDB_PID='%2' && testdb_stop")
                  .arg(m_dir, m_pid));
        m_dir.clear();
    }

    // The sample newsroom, afresh.
    bool reload() {
        shell(
            QStringLiteral("source tools/testdb && TESTDB_DIR='%1' && testdb_load_newsroom nrs").arg(m_dir));
        return m_lastExit == 0;
    }

    // Statements on the newsroom as its owner; true when all ran.
    bool sql(const QString& statements) {
        QProcess p;
        p.start(QStringLiteral("mariadb"),
                {"--no-defaults", "--socket=" + m_dir + "/sock", "-uroot", "nrs", "-e", statements});
        p.waitForFinished(20000);
        if (p.exitCode() != 0)
            ADD_FAILURE() << p.readAllStandardError().toStdString();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    int port = 0;
    // What the failed starts wrote.
    QString failure;

private:
    QString shell(const QString& script) {
        QProcess p;
        p.setWorkingDirectory(QStringLiteral(ZIR_SOURCE_DIR));
        p.start(QStringLiteral("bash"), {"-c", script});
        if (!p.waitForFinished(120000))
            p.kill();
        m_lastExit = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        m_lastError = QString::fromUtf8(p.readAllStandardError());
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString m_dir;
    QString m_pid;
    int m_lastExit = 0;
    QString m_lastError;
};

NewsroomServer* g_server = nullptr;
QString g_startFailure;

// A script in the newsroom's XML form: `lines` lines of `line`.
QString xmlScript(const QString& line, int lines) {
    QString text = QStringLiteral("<zirscript><zirtext><text>");
    for (int i = 0; i < lines; ++i)
        text += line + '\n';
    return text + QStringLiteral("</text></zirtext></zirscript>");
}

class RundownRuns : public E2ETest {
protected:
    static void SetUpTestSuite() {
        E2ETest::SetUpTestSuite();
        g_server = new NewsroomServer;
        if (!g_server->start()) {
            g_startFailure = g_server->failure;
            delete g_server;
            g_server = nullptr;
        }
    }

    static void TearDownTestSuite() {
        if (g_server)
            g_server->stop();
        delete g_server;
        g_server = nullptr;
        E2ETest::TearDownTestSuite();
    }

    void SetUp() override {
        E2ETest::SetUp();
        ASSERT_TRUE(g_server) << "the suite's MariaDB server did not start: " << g_startFailure.toStdString();
        ASSERT_TRUE(g_server->reload());
        // The first rundown that the popups reach (6 O'Clock) becomes ours:
        // wide letters, then an item without a script, a BREAK, a SKIP,
        // narrow letters and a short last item.
        const QString wide =
            xmlScript(QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"), 14);
        const QString narrow = xmlScript(QStringLiteral("i"), 40);
        const QString shortText = xmlScript(QStringLiteral("The end"), 3);
        ASSERT_TRUE(g_server->sql(
            "DELETE FROM rundownitems_t WHERE rdparentid=100;"
            "INSERT INTO scripts_t (ScriptID, ScriptSlug, scriptbody) VALUES "
            "(2001, 'Wide story', '" +
            wide + "'), (2002, 'Break story', '" + shortText + "'), (2003, 'Skip story', '" + shortText +
            "'), (2005, 'Narrow story', '" + narrow + "'), (2006, 'Short story', '" + shortText +
            "');"
            "INSERT INTO rundownitems_t (rdparentid, RDOrder, RDItemID, RDIScriptID, RDISlug, RDIState) "
            "VALUES "
            "(100, 10, 'N-1', 2001, 'Wide', NULL), (100, 20, 'N-2', NULL, 'No script', NULL),"
            "(100, 30, 'N-3', 2002, 'Break', 'BREAK'), (100, 40, 'N-4', 2003, 'Skipped', 'SKIP'),"
            "(100, 50, 'N-5', 2005, 'Narrow', NULL), (100, 60, 'N-6', 2006, 'Short', NULL);"));
    }

    void writeNewsroomPrefs(const QString& systemType = QStringLiteral("ZIR NCS")) {
        // Step 9 moves ten pixels a frame, so a whole run takes seconds.
        writePrefs({{"System Type", systemType},
                    {"MySQL Server IP", "127.0.0.1"},
                    {"MYSQL Port", QString::number(g_server->port)},
                    {"Relay Server IP", ""},
                    {"Folder Mode Root", scriptFolder()},
                    {"Warn On Startup", "false"},
                    {"Usenamedividers", "false"},
                    {"My Speed Moves", "0,1,1,1,1,2,3,4,5,10,10"},
                    {"My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0"}});
    }

    void openWindows() { openSideBySide(control, prompt); }

    // Starts the run at the top once the rundown is in the grid.
    void startRun(bool loop = false) {
        openWindows();
        if (HasFatalFailure())
            return;
        if (loop)
            click(control, kLoopBox2.x(), kLoopBox2.y());
        for (int attempt = 0; attempt < 20 && logCount("Starting Thread Run") == 0; ++attempt) {
            key(control, "ctrl+p");
            waitForLog("Starting Thread Run", 1, 1000);
        }
        ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Wide story"));
        ASSERT_TRUE(waitForLog("Starting Thread Run"));
    }

    // The middle of the prompt field, away from its header, pointer and bar.
    QRect field() const {
        const QRect g = geometry(prompt);
        return QRect(g.x() + 10, g.y() + g.height() / 4, g.width() * 3 / 4, g.height() * 2 / 3);
    }

    QRect grid() const {
        const QRect g = geometry(control);
        return QRect(g.x() + 9, g.y() + 202, 566, 290);
    }

    // Polls the field until its share of inked columns passes the test.
    double waitForInk(const std::function<bool(double)>& wanted, const QString& save, int polls = 40) {
        double ink = -1;
        QImage shot;
        for (int i = 0; i < polls; ++i) {
            shot = screenshot();
            ink = inkedColumns(shot, field());
            if (wanted(ink))
                break;
            pause(150);
        }
        keep(shot, save);
        return ink;
    }

    // Screenshots are kept where ZIR_E2E_SHOTS names a folder, to be looked at.
    static void keep(const QImage& shot, const QString& name) {
        const QString folder = qEnvironmentVariable("ZIR_E2E_SHOTS");
        if (!folder.isEmpty())
            shot.save(QDir(folder).filePath(name + ".png"));
    }

    // The log lines that tell the run's story, in order, one a line.
    std::string story() const { return storyLines().join('\n').toStdString(); }
    static std::string lines(const QStringList& list) { return list.join('\n').toStdString(); }

    QStringList storyLines() const {
        QStringList out;
        for (const QString& line : logLines())
            for (const QString& text : {kHandOff, kFailed, QStringLiteral("Beginning wastetobuffer"),
                                        QStringLiteral("End Tread"), QStringLiteral("Starting Thread Run")})
                if (line.contains(text))
                    out << line.mid(line.indexOf(text));
        return out;
    }

    // Rows of the grid whose play-marker cell shows a picture drawn in
    // `colour`: the red cross of a passed-over row, the grey arrow of a
    // played one. A row counts once, however many pixels it has.
    static int rowsShowing(const QImage& shot, const QRect& area, QRgb colour) {
        int rows = 0;
        bool inRow = false;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            int run = 0, longest = 0;
            for (int x = area.left(); x <= area.left() + 80; ++x) {
                run = (shot.pixel(x, y) & 0xFFFFFF) == colour ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            const bool hit = longest >= 3;
            if (hit && !inRow)
                ++rows;
            inRow = hit;
        }
        return rows;
    }

    static inline const QPoint kLoopBox2{427, 129};
    static constexpr QRgb kRedCross = 0xE00000;
    static constexpr QRgb kPlayedArrow = 0x404040;

    QString control;
    QString prompt;
};

TEST_F(RundownRuns, ItemsPlayInOrderPassingOverRowsAndTheRunStopsAtTheEnd) {
    writeNewsroomPrefs();
    startRun();
    if (HasFatalFailure())
        return;

    EXPECT_GT(waitForInk([](double ink) { return ink > 0.5; }, "rundown-first-item"), 0.5)
        << "the first item's wide letters fill the field";
    key(prompt, "9");
    ASSERT_TRUE(waitForLog(kHandOff, 1));
    double second = 1;
    for (int i = 0; i < 40 && second >= 0.2 && logCount(kHandOff) < 2; ++i) {
        const QImage shot = screenshot();
        second = inkedColumns(shot, field());
        if (second < 0.2)
            keep(shot, "rundown-second-item");
        pause(100);
    }
    EXPECT_LT(second, 0.2) << "the second item's narrow letters after the switch";

    ASSERT_TRUE(waitForLog("End Tread", 1, 30000));
    EXPECT_EQ(story(), lines({"Beginning wastetobuffer 0 Wide story", "Starting Thread Run", kHandOff,
                              "Beginning wastetobuffer 1 Narrow story", kHandOff,
                              "Beginning wastetobuffer 0 Short story", kHandOff, "End Tread"}));

    // Played rows show the grey arrow, passed-over rows the red cross.
    pause(300);
    const QImage shot = screenshot();
    keep(shot, "rundown-end");
    EXPECT_EQ(rowsShowing(shot, grid(), kRedCross), 3) << "the item without a script, BREAK and SKIP";
    EXPECT_EQ(rowsShowing(shot, grid(), kPlayedArrow), 3) << "the three items that played";
}

// A wheel notch over each of the three rundown popups during a run moves
// the prompter text and changes neither a popup nor the grid: the rundown
// on air stays in the grid and the run goes on to its next item.
TEST_F(RundownRuns, WheelOverTheRundownPopupsMovesTheTextAndNoPopup) {
    // A first item long enough that three notches stay inside it.
    QString numbered = QStringLiteral("<zirscript><zirtext><text>");
    for (int i = 1; i <= 300; ++i)
        numbered += QStringLiteral("Line %1 of the long story\n").arg(i);
    numbered += QStringLiteral("</text></zirtext></zirscript>");
    ASSERT_TRUE(g_server->sql("UPDATE scripts_t SET scriptbody='" + numbered + "' WHERE ScriptID=2001;"));
    writeNewsroomPrefs();
    startRun();
    if (HasFatalFailure())
        return;
    // Speed 0: the thread keeps drawing, the text stands still.
    key(control, "0");
    // The pointer away from the popups: one it rests on is drawn lit.
    xdotool({"mousemove", "1270", "1010"});
    pause(800);
    const QRect g = geometry(control);
    // The three popups, below the menu bar.
    const QRect popups(g.x() + 9, g.y() + 101 + 21, 226, 73);
    const QImage before = screenshot();
    keep(before, "wheel-rundown-before");
    for (int y : {101 + 11, 126 + 10, 152 + 10}) {
        xdotool({"mousemove", "--window", control, "122", QString::number(y + 21)});
        xdotool({"click", "5"});
        pause(500);
    }
    xdotool({"mousemove", "1270", "1010"});
    pause(500);
    const QImage after = screenshot();
    keep(after, "wheel-rundown-after");
    EXPECT_EQ(after.copy(popups), before.copy(popups)) << "a popup changed";
    EXPECT_EQ(after.copy(grid()), before.copy(grid())) << "the grid changed";
    EXPECT_NE(after.copy(field()), before.copy(field())) << "the wheel did not move the text";
    EXPECT_EQ(logCount("Beginning wastetobuffer 0 Wide story"), 1);
}

TEST_F(RundownRuns, ScriptRemovedDuringTheRunIsLoggedAndTheNextItemPlays) {
    writeNewsroomPrefs();
    startRun();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(g_server->sql("DELETE FROM scripts_t WHERE ScriptID=2005"));
    key(prompt, "9");
    ASSERT_TRUE(waitForLog("End Tread", 1, 30000));
    EXPECT_EQ(story(), lines({"Beginning wastetobuffer 0 Wide story", "Starting Thread Run", kHandOff,
                              kFailed + "Narrow story", "Beginning wastetobuffer 1 Short story", kHandOff,
                              "End Tread"}));
}

TEST_F(RundownRuns, LoopReturnsToTheTop) {
    writeNewsroomPrefs();
    startRun(true);
    if (HasFatalFailure())
        return;
    key(prompt, "9");
    ASSERT_TRUE(waitForLog(kHandOff, 3, 30000));
    // The hand-off after the last item loads the first one again.
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 1 Wide story", 1, 15000));
    EXPECT_EQ(logCount("End Tread"), 0);
}

TEST_F(RundownRuns, LoopWithNoItemLoadableEndsAfterOnePass) {
    writeNewsroomPrefs();
    startRun(true);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(g_server->sql("DELETE FROM scripts_t WHERE ScriptID BETWEEN 2001 AND 2006"));
    key(prompt, "9");
    ASSERT_TRUE(waitForLog("End Tread", 1, 30000)) << "the run must end";
    EXPECT_EQ(story(), lines({"Beginning wastetobuffer 0 Wide story", "Starting Thread Run", kHandOff,
                              kFailed + "Narrow story", kFailed + "Short story", kFailed + "Wide story",
                              "End Tread"}));
}

TEST_F(RundownRuns, CtrlNAndCtrlBJumpToTheNextAndPreviousItem) {
    writeNewsroomPrefs();
    startRun();
    if (HasFatalFailure())
        return;
    // Forward over the item without a script, the BREAK and the SKIP.
    key(control, "ctrl+n");
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Narrow story"));
    ASSERT_TRUE(waitForLog("Starting Thread Run", 2));
    EXPECT_LT(waitForInk([](double ink) { return ink < 0.2; }, "rundown-jump-next"), 0.2);
    key(control, "ctrl+n");
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Short story"));
    key(control, "ctrl+b");
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Narrow story", 2));
    EXPECT_LT(waitForInk([](double ink) { return ink < 0.2; }, "rundown-jump-back"), 0.2);
    EXPECT_EQ(logCount("Controlwin Killed Thread"), 3);
    EXPECT_EQ(logCount("Starting Thread Run"), 4);
}

TEST_F(RundownRuns, CtrlBOntoTheItemWithoutAScriptNeverPutsTheBreakOnAir) {
    writeNewsroomPrefs();
    startRun();
    if (HasFatalFailure())
        return;
    key(control, "ctrl+n");
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Narrow story"));
    // Back over the SKIP and the BREAK onto the item without a script: that
    // start fails, and the start goes on below the held rows.
    key(control, "ctrl+b");
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Narrow story", 2));
    ASSERT_TRUE(waitForLog("Starting Thread Run", 3));
    EXPECT_LT(waitForInk([](double ink) { return ink < 0.2; }, "rundown-back-onto-no-script"), 0.2);
    EXPECT_EQ(logCount("Break story"), 0);
    EXPECT_EQ(logCount("Skip story"), 0);
}

TEST_F(RundownRuns, CtrlNAndCtrlBDoNothingInTheFolderModes) {
    writeScript("a.txt", "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM\nMMMMMMMMMMMMMMMMMMMMMMM\n");
    writeScript("b.txt", "i\ni\ni\n");
    writeNewsroomPrefs(QStringLiteral("Standard"));
    openWindows();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitForSourceRows(control, scriptFiles()));
    key(control, "ctrl+t");
    key(control, "ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    key(control, "ctrl+n");
    key(control, "ctrl+b");
    pause(500);
    EXPECT_EQ(logCount("Starting Thread Run"), 1);
    EXPECT_EQ(logCount("Controlwin Killed Thread"), 0);
    EXPECT_EQ(logCount(kHandOff), 0);
}

} // namespace
