#pragma once
// The real program against a newsroom of a case's own: a private MariaDB
// server holding the sample newsroom and a relay server on 127.0.0.1, with
// the program's newsroom settings naming both.
#include "e2efixture.h"
#include "fakerelayserver.h"
#include "privatemariadb.h"

#include <QElapsedTimer>
#include <algorithm>
#include <functional>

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
        // that answers, and no server outlives its case frozen.
        db.resume();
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

    // The `n`th line the relay server got from the program (from 1), or
    // nothing when it has not come within 15 s.
    QByteArray lineSent(int n) {
        server.waitForLines(n, 15000);
        return server.lines().value(n - 1);
    }

    zirtest::PrivateMariaDb db;
    FakeRelayServer server;
    QString control;
    QString prompt;
};
