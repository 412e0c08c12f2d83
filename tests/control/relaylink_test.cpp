// The relay link against a real TCP peer on 127.0.0.1: the lamp, reconnecting,
// lines in pieces, the poll, and what is dropped when the link breaks.
#include "fakerelayserver.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "relaypeerfixture.h"
#include "widgets/formcontrols.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace {

// The box text for a failing line; each failure while boxes close at once adds one copy to
// dialogs.messages.
const QString kFailed =
    QStringLiteral("Error: Exception on command from server.  Your rundown may be out of sync.");

class RelayLink : public RelayPeerTest {
protected:
    // Polls the fixture's connected() for up to five seconds.
    bool waitConnected() {
        return QTest::qWaitFor([&] { return connected(); }, 5000);
    }
    QString logText() const { return log.text(); }
    // PausePrompter flips the run state: an easy effect to count.
    int flips(bool before) const { return Globals::myrunning != before ? 1 : 0; }
};

// Before any attempt the lamp is not shown. On connecting it shows green (0x00FF00), and the
// reconnect timer is idle.
TEST_F(RelayLink, LampShowsTheLinkAndItReconnectsAfterTheServerCloses) {
    EXPECT_FALSE(win->relaycon_dis->isVisible());
    win->connectrelay();
    ASSERT_TRUE(waitConnected());
    ASSERT_TRUE(server.waitForConnections(1));
    EXPECT_FALSE(win->relaycon_dis->isHidden());
    EXPECT_EQ(win->relaycon_dis->FillColor(), Color(0x00FF00));
    EXPECT_FALSE(win->recon->isActive());

    // When the peer closes, the repeating reconnect timer starts. The lamp turns red but stays
    // shown, because the link was up once.
    server.closeClient();
    ASSERT_TRUE(QTest::qWaitFor([&] { return win->recon->isActive(); }, 5000));
    EXPECT_EQ(win->relaycon_dis->FillColor(), Color(0xFF0000));
    EXPECT_FALSE(win->relaycon_dis->isHidden());
    EXPECT_FALSE(win->recon->isSingleShot());

    // The timer's retry makes the second connection, turning the lamp green and stopping the
    // timer.
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(waitConnected());
    EXPECT_EQ(win->relaycon_dis->FillColor(), Color(0x00FF00));
    EXPECT_FALSE(win->recon->isActive());

    // Later lines are obeyed.
    const bool before = Globals::myrunning;
    // A line on the new socket still reaches the parser.
    server.send("SYSTEM\t1\tPausePrompter\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Globals::myrunning != before; }, 5000));
}

// With nothing listening, the first attempt fails. The retry timer runs, and the lamp is set red
// but stays hidden, since no link has ever been up.
TEST_F(RelayLink, AFailedFirstAttemptKeepsTheLampHiddenUntilTheFirstSuccess) {
    server.stopListening();
    win->connectrelay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return win->recon->isActive(); }, 5000));
    EXPECT_TRUE(win->relaycon_dis->isHidden());
    EXPECT_EQ(win->relaycon_dis->FillColor(), Color(0xFF0000));
    // Further errors while retrying leave one timer running.
    QTest::qWait(350);
    EXPECT_TRUE(win->recon->isActive());
    // No connection arrived during the retries.
    EXPECT_EQ(server.connections(), 0);

    // Once the port listens again, a retry connects: the lamp is shown green, the timer stops, and
    // exactly one connection is made.
    server.listenAgain();
    ASSERT_TRUE(waitConnected());
    EXPECT_FALSE(win->relaycon_dis->isHidden());
    EXPECT_EQ(win->relaycon_dis->FillColor(), Color(0x00FF00));
    EXPECT_FALSE(win->recon->isActive());
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(RelayLink, LinesInPiecesAreObeyedOnceAndSeveralInOneWriteInOrder) {
    win->connectrelay();
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(waitConnected());

    bool before = Globals::myrunning;
    // The line arrives in three writes and is obeyed only when the LF completes it. Waiting
    // another 100 ms checks that the flip is not undone by obeying the same line again.
    server.sendPieces({"SYSTEM\t1\tPause", "Prom", "pter\n"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return Globals::myrunning != before; }, 5000));
    QTest::qWait(100);
    EXPECT_NE(Globals::myrunning, before);

    // Three flips and an empty line in one write: flipped once overall.
    before = Globals::myrunning;
    server.send("SYSTEM\t1\tPausePrompter\n\nSYSTEM\t1\tPausePrompter\nSYSTEM\t1\tPausePrompter\n");
    // Waits until the buffer is drained and no pass is running, so all three flips have happened.
    // An odd count leaves the state changed, and the empty line shows no box.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return win->relaylink->buffer().isEmpty() && !win->relaylink->amparsing; }, 5000));
    QTest::qWait(50);
    EXPECT_NE(Globals::myrunning, before);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RelayLink, ABadLineShowsOneBoxAndTheNextLineIsObeyed) {
    win->connectrelay();
    ASSERT_TRUE(server.waitForConnections(1));
    const bool before = Globals::myrunning;
    // "SYSTEM\t1" has no command and the SCRIPT line fails too, so there is one box per bad line.
    // The third line still runs. Afterwards no pass is marked running and the poll timer is armed
    // again.
    server.send("SYSTEM\t1\nSCRIPT\t1\nSYSTEM\t1\tPausePrompter\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Globals::myrunning != before; }, 5000));
    EXPECT_EQ(dialogs.messages, (std::vector<QString>{kFailed, kFailed}));
    EXPECT_FALSE(win->relaylink->amparsing);
    EXPECT_TRUE(win->RelayTimer->isActive());
}

TEST_F(RelayLink, AnUnfinishedLineIsDroppedWhenTheLinkBreaks) {
    win->connectrelay();
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(waitConnected());
    // These 12 bytes have no LF and wait in the buffer. Losing the link drops them and logs their
    // count, so they cannot join bytes from the next connection.
    server.send("SYSTEM\t1\tPau");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !win->relaylink->buffer().isEmpty(); }, 5000));
    server.closeClient();
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(waitConnected());
    EXPECT_TRUE(win->relaylink->buffer().isEmpty());
    EXPECT_TRUE(logText().contains(QStringLiteral("Relay link lost, unfinished line of 12 bytes dropped")));

    const bool before = Globals::myrunning;
    // A whole line on the new link is obeyed without a box, so nothing from the dropped piece was
    // put in front of it.
    server.send("SYSTEM\t1\tPausePrompter\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Globals::myrunning != before; }, 5000));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RelayLink, SendingWritesOneLineWithLfOrLogsItWhileDown) {
    server.stopListening();
    // With the link down, relay() does not send the line; it logs it and starts the reconnect
    // timer.
    win->relay(QStringLiteral("RUNDOWN\t7\tSTATE\tA1\tSKIP"));
    EXPECT_TRUE(win->recon->isActive());
    // The log writes the line's TABs escaped, as it does every control character.
    EXPECT_TRUE(logText().contains(
        QStringLiteral("Relay link down, line not sent: RUNDOWN\\t7\\tSTATE\\tA1\\tSKIP")));

    server.listenAgain();
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(waitConnected());
    // Once connected, the line goes out with an LF ending, and the trailing space survives. The
    // server sees only this line.
    win->relay(QStringLiteral("RUNDOWN\t7\tSTATE\tA2\t "));
    ASSERT_TRUE(server.waitForLines(1));
    QTest::qWait(100);
    // The line dropped while down is not sent late.
    EXPECT_EQ(server.lines(), QList<QByteArray>{"RUNDOWN\t7\tSTATE\tA2\t "});
}

TEST_F(RelayLink, AnOverlongLineIsDroppedAndTheLinkKeepsWorking) {
    win->connectrelay();
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(waitConnected());
    // 3 MB with no LF is logged as too long and dropped. The link stays up, and the line after the
    // next LF runs without a box.
    const QByteArray huge(3 * 1024 * 1024, 'x');
    server.send(huge);
    server.send("\nSYSTEM\t1\tPausePrompter\n");
    const bool before = Globals::myrunning;
    ASSERT_TRUE(QTest::qWaitFor([&] { return Globals::myrunning != before; }, 10000));
    EXPECT_TRUE(connected());
    EXPECT_TRUE(logText().contains(QStringLiteral("Relay line too long")));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RelayLink, ANewEndpointIsTakenByTheNextAttemptOrConnectRequest) {
    // While the first server is stopped, changing myrelayport makes the next retry reach this
    // second server.
    FakeRelayServer second;
    server.stopListening();
    win->connectrelay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return win->recon->isActive(); }, 5000));
    // Retrying: the next tick uses the endpoint the settings hold then.
    Globals::myrelayport = second.port();
    ASSERT_TRUE(second.waitForConnections(1));
    ASSERT_TRUE(waitConnected());
    // Up: a repeated request for the same endpoint keeps the link...
    win->connectrelay();
    QTest::qWait(100);
    EXPECT_TRUE(connected());
    EXPECT_EQ(second.connections(), 1);
    // ...and a request for another one moves it there.
    server.listenAgain();
    Globals::myrelayport = server.port();
    win->connectrelay();
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(waitConnected());
    // The socket's peer port shows that the link moved to the first server.
    EXPECT_EQ(win->relaysock->peerPort(), server.port());
}

TEST_F(RelayLink, TheParserDoesNotEnterItselfAndAlwaysRearmsThePoll) {
    // A whole line waits while a pass is marked running. parserelay then obeys nothing, but it
    // still rearms the poll as a 10 ms single shot. Once the mark is cleared, the next call obeys
    // the line and empties the buffer.
    win->relaylink->buffer().append("SYSTEM\t1\tPausePrompter\n");
    win->relaylink->amparsing = true;
    const bool before = Globals::myrunning;
    win->RelayTimer->stop();
    win->parserelay();
    EXPECT_EQ(Globals::myrunning, before);
    EXPECT_TRUE(win->RelayTimer->isActive());
    EXPECT_TRUE(win->RelayTimer->isSingleShot());
    EXPECT_EQ(win->RelayTimer->interval(), 10);
    win->relaylink->amparsing = false;
    win->parserelay();
    EXPECT_NE(Globals::myrunning, before);
    EXPECT_TRUE(win->relaylink->buffer().isEmpty());
}

// A window closed while its parser waits between two lines leaves the parser
// free: the next window takes its lines.
TEST_F(RelayLink, AWindowClosedWhileItParsesLeavesTheNextWindowParsing) {
    // A cooperative thread whose run closes the window; its destructor calls Kill when the test
    // ends.
    struct Closer : platform::CoopThread {
        ~Closer() override { Kill(); }
        void Event_Run() override { closeWindow(); }
    } closer;
    // Two lines: the first runs, and at the parser's yield the closer closes the window, so the
    // window is gone once parserelay returns.
    win->relaylink->buffer().append("SYSTEM\t1\tPausePrompter\nSYSTEM\t1\tPausePrompter\n");
    closer.Run(); // runs at the parser's yield after the first line
    win->parserelay();
    ASSERT_FALSE(Controlwin::exists());

    // The new instance's parser is not held by the closed window's pass: it obeys its own line and
    // empties its buffer.
    win = Controlwin::instance();
    win->relaylink->buffer().append("SYSTEM\t1\tPausePrompter\n");
    const bool before = Globals::myrunning;
    win->parserelay();
    EXPECT_NE(Globals::myrunning, before) << "the new window's parser took the line";
    EXPECT_TRUE(win->relaylink->buffer().isEmpty());
}

} // namespace
