// What the real program makes of settings it reads at start: a speed table
// written by hand or by an earlier version, and server addresses with
// blanks.
#include "e2efixture.h"
#include "fakerelayserver.h"

#include <QDeadlineTimer>

namespace {

const QString kControl = QStringLiteral("ZIRPrompter Control v[0-9.]*");
const QString kReplaced = QStringLiteral("using the default speed table");
// Window coordinates of the preferences window's OK and of the relay
// server's address on its database page.
const QPoint kOK{643 + 52, 538 + 16};
const QPoint kRelayAddress{551 + 85, 56 + 11};

class StartupSettings : public E2ETest {
protected:
    // Starts the program with these settings besides the usual ones and
    // waits for the end of its start-up, the `starts`th in this case.
    void start(const QList<QPair<QString, QString>>& settings, int starts = 1) {
        writePrefs(QList<QPair<QString, QString>>{{"Warn On Startup", "false"},
                                                  {"Folder Mode Root", scriptFolder()},
                                                  {"Scripts Root Folder", scriptFolder()}} +
                   settings);
        ASSERT_TRUE(launch());
        control = window(kControl);
        ASSERT_FALSE(control.isEmpty());
        // "ZIR Prompter 8" comes twice in every start.
        ASSERT_TRUE(waitForLog("ZIR Prompter 8", 2 * starts));
    }

    int linesContaining(const QString& text) const { return int(logLines().filter(text).size()); }
    bool waitForLineContaining(const QString& text, int ms) const {
        QDeadlineTimer deadline(ms);
        while (linesContaining(text) == 0) {
            if (deadline.hasExpired())
                return false;
            pause(100);
        }
        return true;
    }

    QString control;
};

// Tables as earlier versions and hand edits left them stay the operator's:
// the key "1" makes the stored delay of step 1 current, with no line saying
// the table was replaced. A table in which no step moves is still replaced.
TEST_F(StartupSettings, AStoredSpeedTableIsKeptUnlessNoStepMoves) {
    const struct {
        const char* what;
        const char* moves;
        const char* delays;
        const char* stepOneDelay; // microseconds
        bool replaced;
    } tables[] = {
        {"delays shorter than the moves", "0,1,1,1,1,2,3,4,5,6,7", "0,7000", "700000", false},
        {"a field of letters", "0,1,abc,1,1,2,3,4,5,6,7", "0,6000,x,2500,0,0,0,0,0,0,0", "600000", false},
        {"a move of 2.5", "0,2.5,1,1,1,2,3,4,5,6,7", "0,5000,5000,2500,0,0,0,0,0,0,0", "500000", false},
        {"no step that moves", "0,0,0,0,0,0,0,0,0,0,0", "0,4000,4000,4000,0,0,0,0,0,0,0", "1000000", true},
    };
    int starts = 0;
    for (const auto& t : tables) {
        SCOPED_TRACE(t.what);
        const int replacedBefore = linesContaining(kReplaced);
        start({{"My Speed Moves", t.moves}, {"My Speed Delays", t.delays}}, ++starts);
        EXPECT_EQ(linesContaining(kReplaced), replacedBefore + (t.replaced ? 1 : 0));
        const QString delayLine = QStringLiteral("ZIR Promptdelay Dubug ") + t.stepOneDelay;
        const int delayLines = logCount(delayLine);
        key(control, "1");
        EXPECT_TRUE(waitForLog(delayLine, delayLines + 1, 10000));
        EXPECT_EQ(quit(), 0);
    }
}

// The newsroom database of the test run and a relay server on 127.0.0.1.
class ServerAddresses : public StartupSettings {
protected:
    void SetUp() override {
        StartupSettings::SetUp();
        ASSERT_NE(qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT"), 0)
            << "ZIR_TEST_MYSQL_PORT is not set: run the tests through tools/test";
    }
    void startWith(const QString& databaseAddress, const QString& relayAddress) {
        start({{"System Type", "Database"},
               {"MySQL Server IP", databaseAddress},
               {"MYSQL Port", qEnvironmentVariable("ZIR_TEST_MYSQL_PORT")},
               {"Relay Server IP", relayAddress},
               {"Relay Port", QString::number(relay.port())}});
    }
    FakeRelayServer relay;
};

// A trailing blank typed by hand is no part of the address: both servers
// that were configured are reached.
TEST_F(ServerAddresses, BlanksAroundAnAddressAreDropped) {
    startWith("127.0.0.1 ", " 127.0.0.1  ");
    EXPECT_TRUE(relay.waitForConnections(1, 20000)) << "the relay server was not reached";
    EXPECT_EQ(linesContaining("Dialog: Startup Connect Error"), 0);
}

// An address with a blank inside is used as stored: its connection fails
// and no other server is tried. The relay server listening on 127.0.0.1
// (where "localhost" would lead) hears nothing, also after a reconnect
// period has passed. The preferences window's OK refuses the address as it
// stands; once the operator types it without the blank, the link comes up.
TEST_F(ServerAddresses, ARelayAddressWithABlankInsideReachesNoOtherServer) {
    startWith("127.0.0.1", "127.0.0.1 x");
    pause(7000);
    EXPECT_EQ(linesContaining("Dialog: Startup Connect Error"), 0) << "the database was not reached";
    EXPECT_EQ(relay.connections(), 0);

    key(control, "ctrl+comma");
    const QString prefs = window("Preferences");
    ASSERT_FALSE(prefs.isEmpty());
    xdotool({"windowmove", "--sync", prefs, "0", "0"});
    pause(400);
    click(prefs, kOK.x(), kOK.y());
    EXPECT_TRUE(waitForLog("Dialog: \"Relay IP\" must be a name or IP address without blanks, or empty."));
    pause(500);
    EXPECT_EQ(relay.connections(), 0);
    click(prefs, kRelayAddress.x(), kRelayAddress.y());
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "127.0.0.1"});
    click(prefs, kOK.x(), kOK.y());
    EXPECT_TRUE(relay.waitForConnections(1, 20000)) << "the relay server typed in was not reached";
}

// The database's address with a blank inside: the usual message, naming
// the address as stored; with no database there is no relay link either.
TEST_F(ServerAddresses, ADatabaseAddressWithABlankInsideFailsWithTheUsualMessage) {
    startWith("127.0.0.1 x", "127.0.0.1");
    ASSERT_TRUE(waitForLineContaining("Dialog: Startup Connect Error", 15000));
    const QStringList shown = logLines().filter("Dialog: Startup Connect Error");
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("127.0.0.1 x")) << shown[0].toStdString();
    pause(2000);
    EXPECT_EQ(relay.connections(), 0);
}

} // namespace
