#pragma once
// The real program against a newsroom of a case's own: a private MariaDB
// server holding the sample newsroom and a relay server on 127.0.0.1, with
// the program's newsroom settings naming both.
#include "e2efixture.h"
#include "fakerelayserver.h"
#include "privatemariadb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QPoint>
#include <algorithm>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

class NewsroomPeerE2E : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        const QString started = db.start();
        ASSERT_TRUE(started.isEmpty())
            << "the private MariaDB server did not start: " << started.toStdString();
        writeNewsroomPrefs(db.port(), server.port());
    }

    void TearDown() override {
        // A case may have frozen the server: the program quits against one
        // that answers, no server outlives its case frozen, and a lock's
        // session ends against one that answers.
        db.resume();
        for (std::thread& t : background)
            if (t.joinable())
                t.join();
        E2ETest::TearDown();
    }

    // The newsroom settings with a speed table whose step 9 moves ten
    // pixels a frame, so short stories hand over every second or two.
    void writeFastNewsroomPrefs() {
        writeNewsroomPrefs(db.port(), server.port(),
                           {{"My Speed Moves", "0,1,1,1,1,2,3,4,5,10,10"},
                            {"My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0"}});
    }

    // Starts the program with the control window beside the prompter and
    // waits for its relay link.
    void startLinked() {
        openSideBySide(control, prompt);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(server.waitForConnections(1, 20000)) << "the program never connected to the relay server";
    }

    // The program in "Database" with the folder "Today & Tomorrow" /
    // "Early" listed: four scripts, the prompting order empty.
    void startDatabase() {
        writePrefs({{"System Type", "Database"},
                    {"Warn On Startup", "false"},
                    {"Folder Mode Root", scriptFolder()},
                    {"MySQL Server IP", "127.0.0.1"},
                    {"MYSQL Port", QString::number(db.port())},
                    {"Relay Server IP", ""}});
        openSideBySide(control, prompt);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitForLog("ZIR Prompter 8"));
        ASSERT_TRUE(waitForSourceRows(control, 4));
    }

    // Another session takes the items table's write lock and holds it for
    // the given seconds, changing the items as `meanwhile` says; returns once
    // the lock is in place. The session is `background.back()`.
    bool lockItemsFor(int seconds, const QString& meanwhile = {}) {
        background.emplace_back([this, seconds, meanwhile] {
            db.sql(QStringLiteral("LOCK TABLES rundownitems_t WRITE; %1 SELECT SLEEP(%2); UNLOCK TABLES;")
                       .arg(meanwhile)
                       .arg(seconds));
        });
        const QString sleeping = QStringLiteral(
            "select count(*) from information_schema.processlist where info like 'SELECT SLEEP%'");
        return waitUntil([&] { return db.query(sleeping).trimmed().toInt() > 0; }, 10000);
    }

    // The windows of the program that came up since `before`.
    QStringList newWindows(const QStringList& before) const {
        QStringList added;
        for (const QString& w : programWindows())
            if (!before.contains(w))
                added << w;
        return added;
    }

    // Whether some log line holds the text (its tail may be a server's message).
    bool logged(const QString& text) const {
        const QStringList lines = logLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString& line) { return line.contains(text); });
    }

    // Looks every 100 ms until `done` holds; false when `ms` passed first.
    static bool waitUntil(const std::function<bool()>& done, int ms) {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > ms)
                return false;
            pause(100);
        }
        return true;
    }

    // Ctrl+, and OK, with `edit` run on the open window first. OK applies
    // the settings before the window goes.
    void pressOk(const std::function<void(const QString&)>& edit = {}) {
        const QString prefs = openPreferencesAt(control, {0, 0});
        ASSERT_FALSE(prefs.isEmpty()) << "the preferences window did not open";
        if (edit)
            edit(prefs);
        click(prefs, kPreferencesOk.x(), kPreferencesOk.y());
        ASSERT_TRUE(waitGone("Preferences", 20000)) << "OK did not close the preferences window";
        // OK places the windows on their monitor again: the control window
        // goes back beside the prompter for the pictures.
        xdotool({"windowmove", "--sync", control, "660", "0"});
        pause(500);
    }

    // The program's application-event socket, as the program finds it.
    QString eventSocket() const {
        return QDir(m_dir.path()).filePath(QStringLiteral("runtime/zirprompter-events-%1").arg(::getuid()));
    }

    // Milliseconds until the program acknowledged one application event,
    // or -1 when it never did. The socket is served on the GUI thread, so a
    // late answer is a held GUI thread.
    static qint64 answerTime(const QString& path) {
        QElapsedTimer took;
        took.start();
        QLocalSocket socket;
        socket.connectToServer(path);
        if (!socket.waitForConnected(kUnansweredMillis))
            return -1;
        socket.write("misc ping\n");
        QByteArray reply;
        while (!reply.endsWith('\n') && took.elapsed() < kUnansweredMillis) {
            if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(kUnansweredMillis - took.elapsed())))
                break;
            reply += socket.readAll();
        }
        return reply == "delivered\n" ? took.elapsed() : -1;
    }

    // How long an application event waits for its answer before it counts
    // as unanswered.
    static constexpr int kUnansweredMillis = 30000;
    // The preferences window's OK button, in the window.
    static constexpr QPoint kPreferencesOk{643 + 52, 538 + 16};

    // The `n`th line the relay server got from the program (from 1), or
    // nothing when it has not come within 15 s.
    QByteArray lineSent(int n) {
        server.waitForLines(n, 15000);
        return server.lines().value(n - 1);
    }

    // Sessions of other clients that hold locks, joined at the end.
    std::vector<std::thread> background;
    zirtest::PrivateMariaDb db;
    FakeRelayServer server;
    QString control;
    QString prompt;
};
