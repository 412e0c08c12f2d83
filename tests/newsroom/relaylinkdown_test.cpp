// A line sent while the relay link is down is dropped with a log line that
// shows its start and its length, not the whole line: an item id can be
// megabytes long and a skip trigger may come hundreds of times.
#include "capturedlog.h"
#include "newsroom/relaylink.h"

#include <gtest/gtest.h>

namespace {

TEST(RelayLinkDown, AnUnsentLineIsLoggedCutWithItsLength) {
    zirtest::CapturedLog log;
    RelayLink link;
    ASSERT_FALSE(link.isConnected());
    const QByteArray id(600 * 1024, 'I');
    const QByteArray line = "RUNDOWN\t100\tSTATE\t" + id + "\tSKIP";
    link.send(line);
    link.send("RUNDOWN\t7\tSTATE\tA1\tSKIP");

    const QStringList lines = log.lines();
    ASSERT_EQ(lines.size(), 2) << log.text().left(1000).toStdString();
    // The log writes TABs escaped.
    const QString shown = "RUNDOWN\\t100\\tSTATE\\t" + QString(200 - 18, u'I');
    EXPECT_TRUE(log.contains("Relay link down, line not sent: " + shown + " (614423 bytes)"))
        << lines[0].left(400).toStdString();
    EXPECT_LT(lines[0].size(), 400);
    EXPECT_TRUE(log.contains("Relay link down, line not sent: RUNDOWN\\t7\\tSTATE\\tA1\\tSKIP (23 bytes)"));
}

} // namespace
