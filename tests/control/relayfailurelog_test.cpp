// What the log keeps of a relay line that failed while the failure box was
// open: its first 200 characters, however long the line.
#include "relaypeerfixture.h"

#include <QTest>

namespace {

using RelayFailureLog = RelayPeerTest;

TEST_F(RelayFailureLog, AFailedLineIsLoggedCutTo200Characters) {
    dialogs.keepBoxesOpen = true;
    connectLink();
    const QByteArray tail(600 * 1024, 'x');
    server.send("SCRIPT\tfirst\nSCRIPT\t" + tail + "\nSCRIPT\tshort\n");
    const QString shown = "SCRIPT\\t" + QString(200 - 7, u'x');
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return log.contains("Exception on command from server (2 since the message): SCRIPT\\tshort");
        },
        10000))
        << log.text().left(2000).toStdString();
    EXPECT_TRUE(log.contains("Exception on command from server (1 since the message): " + shown));
    EXPECT_EQ(dialogs.boxes.size(), 1u);
}

} // namespace
