// The relay link of the real program: a fake relay server on 127.0.0.1 and a
// private MariaDB server holding the sample newsroom, so the program's skip
// writes touch no other test's data.
#include "e2efixture.h"
#include "fakerelayserver.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

namespace {

const QString kFailed =
    QStringLiteral("Dialog: Error: Exception on command from server.  Your rundown may be out of sync.");
constexpr QRgb kGreen = 0x00FF00;
constexpr QRgb kRed = 0xFF0000;

// A MariaDB server of this test's own, started and stopped by tools/testdb.
class PrivateNewsroom {
public:
    bool start() {
        QProcess p;
        p.setWorkingDirectory(ZIR_SOURCE_DIR);
        // A server that came up half way is stopped again.
        p.start("bash",
                {"-c", "source tools/testdb; if testdb_start >&2; then "
                       "echo \"$TESTDB_DIR $ZIR_TEST_MYSQL_PORT $TESTDB_PID $ZIR_TEST_MYSQL_SOCKET\"; "
                       "else testdb_stop; exit 1; fi"});
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            error = QString::fromUtf8(p.readAllStandardError()).right(2000);
            return false;
        }
        const QStringList parts = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(' ');
        if (parts.size() != 4)
            return false;
        m_dir = parts[0];
        m_port = parts[1].toInt();
        m_pid = parts[2];
        m_socket = parts[3];
        return true;
    }
    void stop() {
        if (m_dir.isEmpty())
            return;
        QProcess p;
        p.setWorkingDirectory(ZIR_SOURCE_DIR);
        p.start("bash", {"-c", "source tools/testdb && TESTDB_DIR='" + m_dir + "' TESTDB_PID=" + m_pid +
                                   " && testdb_stop"});
        p.waitForFinished(30000);
        m_dir.clear();
    }
    int port() const { return m_port; }
    QString error;
    // One query as root; its rows as tab-separated lines.
    QString query(const QString& sql) const {
        QProcess p;
        p.start("mariadb", {"--no-defaults", "--socket=" + m_socket, "-uroot", "-N", "-B", "nrs", "-e", sql});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    QString state(const QString& item) const {
        return query("select ifnull(RDIState,'NULL') from rundownitems_t where RDItemID='" + item + "'")
            .chopped(1);
    }
    // Everything but the item states.
    QString contentsBesideStates() const {
        QString all;
        for (const char* table : {"rundowns_t", "rundowns_mfolders", "rundowns_sfolders", "scripts_t",
                                  "scripts_mfolders", "Scripts_SFolders", "dictionary_t", "edlevels_t"})
            all += query(QStringLiteral("checksum table ") + table);
        all += query(
            "select RDrecID, rdparentid, RDOrder, RDItemID, RDIScriptID, RDISlug, RDIBlock, RDIWriterID, "
            "RDIVideoSrc, RDIAudioSrc, RDIGxfSRC, RDITRT from rundownitems_t order by RDrecID");
        return all;
    }

private:
    QString m_dir, m_pid, m_socket;
    int m_port = 0;
};

class RelayE2E : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        // A machine under load may need a second try to bring the server up.
        bool started = false;
        for (int attempt = 0; attempt < 3 && !started; ++attempt)
            started = db.start();
        ASSERT_TRUE(started) << "the private MariaDB server did not start: " << db.error.toStdString();
        writeNewsroomPrefs(db.port(), server.port());
    }
    void TearDown() override {
        E2ETest::TearDown();
        db.stop();
    }

    void startProgram() {
        ASSERT_TRUE(launch());
        control = window("ZIRPrompter Control v[0-9.]*");
        ASSERT_FALSE(control.isEmpty());
        xdotool({"windowmove", "--sync", control, "660", "0"});
        ASSERT_TRUE(server.waitForConnections(1, 20000)) << "the program never connected to the relay server";
        pause(500);
    }

    // Colour of the relay lamp: the 8 x 9 rectangle at the content area's
    // top left, just below the menu bar. 0 when no lamp is seen.
    QRgb lamp() {
        const QImage shot = screenshot();
        const QRect g = geometry(control);
        for (int y = g.y(); y < g.y() + 60; ++y) {
            const QRgb c = shot.pixel(g.x() + 3, y) & 0xFFFFFF;
            if ((c == kGreen || c == kRed) && (shot.pixel(g.x() + 3, y + 3) & 0xFFFFFF) == c)
                return c;
        }
        return 0;
    }
    bool waitForLamp(QRgb colour, int ms = 8000) {
        for (int waited = 0; waited < ms; waited += 250) {
            if (lamp() == colour)
                return true;
            pause(250);
        }
        return false;
    }
    // The server's received lines once `count` have come (or the wait ended).
    QList<QByteArray> received(int count) {
        server.waitForLines(count, 8000);
        pause(200);
        return server.lines();
    }

    // Keeps a screenshot for a person to look at when ZIR_E2E_SHOTS names a folder.
    void keepShot(const QString& name) {
        const QString folder = qEnvironmentVariable("ZIR_E2E_SHOTS");
        if (!folder.isEmpty())
            screenshot().save(QDir(folder).filePath("relay-" + name + ".png"));
    }

    PrivateNewsroom db;
    FakeRelayServer server;
    QString control;
};

TEST_F(RelayE2E, RelayLinesDriveTheRundownAndTheSkipGoesBack) {
    startProgram();
    EXPECT_TRUE(waitForLamp(kGreen));

    // Cue I-101 (script 1001) on air, paused: its row is selected. A SKIP for
    // another item toggles the selected one, on the link and in the database.
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    server.sendPieces({"RUNDOWN\t100\tUPD", "ATE\tI-103\tRDIState\tSKIP\n"}, 100);
    EXPECT_EQ(received(1), QList<QByteArray>{"RUNDOWN\t100\tSTATE\tI-101\tSKIP"});
    EXPECT_EQ(db.state("I-101"), QStringLiteral("SKIP"));
    keepShot("skip");

    // A bad line: one box, and the next line is obeyed. The grid now shows
    // I-101 skipped, so the next trigger clears it.
    server.send("RUNDOWN\t100\tINSERT\tI-900\nRUNDOWN\t100\tSTATE\tI-101\tSKIP\n"
                "RUNDOWN\t100\tUPDATE\tI-104\tRDIState\tSKIP\n");
    EXPECT_EQ(received(2).value(1), QByteArray("RUNDOWN\t100\tSTATE\tI-101\t "));
    EXPECT_EQ(db.state("I-101"), QStringLiteral(" "));
    EXPECT_EQ(logCount(kFailed), 1);

    // The server closes the link: the lamp turns red, the program comes back
    // within five seconds and obeys later lines.
    server.closeClient();
    EXPECT_TRUE(waitForLamp(kRed, 3000));
    keepShot("red");
    ASSERT_TRUE(server.waitForConnections(2, 7000));
    EXPECT_TRUE(waitForLamp(kGreen));

    // Another system's lines and a rundown that is not shown change nothing.
    const int runs = logCount("Starting Thread Run");
    server.send("SYSTEM\tStudio2\tStartPrompter\nSYSTEM\tStudio2\tLoadRundown\t101\t10\t11\n"
                "RUNDOWN\t101\tUPDATE\tL-1\tRDIState\tSKIP\n");
    pause(1000);
    EXPECT_EQ(logCount("Starting Thread Run"), runs);
    EXPECT_EQ(server.lines().size(), 2);

    // LoadRundown shows rundown 101; GoItem there cues L-1, and a skip names
    // the new rundown.
    server.send("SYSTEM\tStudio1\tLoadRundown\t101\t10\t11\nSYSTEM\tStudio1\tGoItem\t101\t1003\n"
                "RUNDOWN\t101\tUPDATE\tL-2\tRDIState\tSKIP\n");
    EXPECT_EQ(received(3).value(2), QByteArray("RUNDOWN\t101\tSTATE\tL-1\tSKIP"));
    EXPECT_EQ(db.state("L-1"), QStringLiteral("SKIP"));
    ASSERT_TRUE(waitForLog("Starting Thread Run", runs + 1));
    // StartPrompter starts a run at the selected row.
    server.send("SYSTEM\tStudio1\tStartPrompter\n");
    EXPECT_TRUE(waitForLog("Starting Thread Run", runs + 2));
    keepShot("rundown101");

    // The operator picks the third row, L-2, whose state reads "skip": the
    // next SKIP update clears it.
    const QRect g = geometry(control);
    click(control, 275, 276 - g.y());
    pause(300);
    server.send("RUNDOWN\t101\tUPDATE\tL-1\tRDIState\tSKIP\n");
    EXPECT_EQ(received(4).value(3), QByteArray("RUNDOWN\t101\tSTATE\tL-2\t "));
    EXPECT_EQ(db.state("L-2"), QStringLiteral(" "));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// 100,000 failing lines with the program's own message boxes: one box comes
// up and counts the failures that follow it, the program goes on answering,
// and the line after the flood is obeyed.
TEST_F(RelayE2E, AFloodOfFailingLinesBringsUpOneBox) {
    m_autoDialogs = false;
    startProgram();
    const QString pid = QString::number(m_program.processId());
    const auto windows = [&] {
        return xdotool({"search", "--onlyvisible", "--pid", pid}).split('\n', Qt::SkipEmptyParts).size();
    };
    const qsizetype before = windows();
    QByteArray flood;
    for (int i = 0; i < 100000; ++i)
        flood += "SCRIPT\tx\n";
    server.send(flood);
    server.send("SYSTEM\tStudio1\tStartPrompter\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run", 1, 180000)) << "the line after the flood was not obeyed";
    EXPECT_EQ(logCount("Exception on command from server (99999 since the message): SCRIPT\\tx"), 1);
    pause(500);
    EXPECT_EQ(windows(), before + 1) << "one box, and only one";
    keepShot("failure-box");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// Red pixels of the pause sign in the prompter's header.
int pauseSignPixels(const QImage& shot, const QRect& prompter) {
    const QRect sign = QRect(26, 5, 170, 36).translated(prompter.topLeft());
    int n = 0;
    for (int y = sign.top(); y <= sign.bottom(); ++y)
        for (int x = sign.left(); x <= sign.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    return n;
}

TEST_F(RelayE2E, GoItemWhilePausedShowsTheCuedStoryAtOnce) {
    startProgram();
    const QString prompt = window("ZIR Prompt");
    ASSERT_FALSE(prompt.isEmpty());
    const QRect g = geometry(prompt);
    const QRect field = QRect(20, 50, 540, 430).translated(g.topLeft());

    server.send("SYSTEM\tStudio1\tGoItem\t100\t1001\n");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    pause(1000);
    QImage shot = screenshot();
    const QImage first = shot.copy(field);
    EXPECT_GT(pauseSignPixels(shot, g), 50) << "cued paused, with no pause sign";
    keepShot("goitem-first");

    // The second cue while paused: the field shows the new story at once
    // (a loaded machine gets a few seconds), and it stands.
    server.send("SYSTEM\tStudio1\tGoItem\t100\t1003\n");
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Weather"));
    QImage second;
    for (int waited = 0; waited <= 3000; waited += 100) {
        shot = screenshot();
        second = shot.copy(field);
        if (second != first)
            break;
        pause(100);
    }
    keepShot("goitem-second");
    EXPECT_NE(second, first) << "the field still shows the story cued before";
    EXPECT_GT(pauseSignPixels(shot, g), 50);
    pause(500);
    EXPECT_EQ(screenshot().copy(field), second) << "the text moves while paused";

    // PausePrompter lets it run: the sign goes and the text moves.
    server.send("SYSTEM\tStudio1\tPausePrompter\n");
    pause(800);
    shot = screenshot();
    EXPECT_EQ(pauseSignPixels(shot, g), 0) << "the pause sign stands over a running text";
    pause(800);
    EXPECT_NE(screenshot().copy(field), shot.copy(field)) << "the text does not move";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

QByteArray hostileLine(QRandomGenerator& rng) {
    static const QByteArray words[] = {
        "RUNDOWN", "SYSTEM",   "Studio1",     "100",     "101",   "INSERT",      "UPDATE", "UPDATE2",
        "ORDER",   "AUTOPAGE", "DELETE",      "STATE",   "ROLES", "LoadRundown", "GoItem", "PausePrompter",
        "SKIP",    "RDIState", "RDIScriptID", "RDISlug", "I-101", "I-103",       "'",      "\\",
        "%s",      "",         "-1",          "1001",    "YES"};
    QByteArray line;
    if (rng.bounded(3) == 0) {
        const int n = rng.bounded(150);
        for (int i = 0; i < n; ++i) {
            const char c = char(rng.bounded(256));
            line += c == '\n' ? ' ' : c;
        }
    } else {
        const int n = rng.bounded(10);
        for (int i = 0; i < n; ++i)
            line += (i ? "\t" : "") + words[rng.bounded(int(std::size(words)))];
    }
    return line;
}

TEST_F(RelayE2E, HostileInputLeavesTheProgramWorkingAndTheDatabaseUnchanged) {
    startProgram();
    const QString before = db.contentsBesideStates();
    QRandomGenerator rng(151215);
    QByteArray stream;
    for (int i = 0; i < 1500; ++i)
        stream += hostileLine(rng) + '\n';
    stream += QByteArray(3 * 1024 * 1024, 'x') + '\n';
    stream += "RUNDOWN\t100\tUPD";
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype n = 1 + rng.bounded(rng.bounded(4) == 0 ? 200000 : 500);
        pieces.append(stream.mid(at, n));
        at += n;
    }
    server.sendPieces(pieces, 0);
    // The truncated last line goes with the link; afterwards a plain line works.
    server.closeClient();
    ASSERT_TRUE(server.waitForConnections(2, 30000)) << "the program did not come back to the relay server";
    const int sent = server.lines().size();
    server.send("SYSTEM\tStudio1\tLoadRundown\t200\t20\t21\nSYSTEM\tStudio1\tGoItem\t200\t1007\n"
                "RUNDOWN\t200\tUPDATE\tM-2\tRDIState\tSKIP\n");
    const QList<QByteArray> lines = received(sent + 1);
    EXPECT_EQ(lines.value(sent), QByteArray("RUNDOWN\t200\tSTATE\tM-1\tSKIP"));
    EXPECT_EQ(m_program.state(), QProcess::Running);
    EXPECT_EQ(db.contentsBesideStates(), before);
    EXPECT_TRUE(logLines().join('\n').contains("Relay line too long"));
    keepShot("fuzz");
}

} // namespace
