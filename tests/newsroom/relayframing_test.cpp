// Cutting received bytes into relay lines, and the bounds that keep a peer
// from growing the buffer without end.
#include "newsroom/relayframing.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

QList<QByteArray> takeAll(QByteArray& buffer) {
    QList<QByteArray> lines;
    while (auto line = takeRelayLine(buffer))
        lines.append(*line);
    return lines;
}

TEST(RelayFraming, LinesEndAtLfAndKeepTheirCr) {
    QByteArray buffer;
    bool discarding = false;
    appendRelayBytes(buffer, discarding, "RUNDOWN\t1\tROLES\r\n\nSYSTEM\t1\tPause");
    EXPECT_EQ(takeAll(buffer), (QList<QByteArray>{
                                   "RUNDOWN\t1\tROLES\r",
                                   "",
                               }));
    // The unfinished line waits for its LF; a second piece completes it.
    EXPECT_EQ(buffer, "SYSTEM\t1\tPause");
    appendRelayBytes(buffer, discarding, "Prompter\n");
    EXPECT_EQ(takeAll(buffer), QList<QByteArray>{"SYSTEM\t1\tPausePrompter"});
    EXPECT_TRUE(buffer.isEmpty());
}

TEST(RelayFraming, OverlongLinesAreDroppedAndTheNextLineSurvives) {
    const RelayLimits limits{8, 64};
    struct Case {
        const char* name;
        QList<QByteArray> pieces;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"whole in one piece", {"ok\n0123456789\nnext\n"}, {"ok", "next"}},
        {"unfinished and growing", {"0123456789", "abc", "def\nnext\n"}, {"next"}},
        {"grows past the bound by its last piece", {"01234", "56789\nnext\n"}, {"next"}},
        {"exactly the bound", {"01234567\n"}, {"01234567"}},
    };
    for (const Case& c : cases) {
        QByteArray buffer;
        bool discarding = false;
        bool reported = false;
        for (const QByteArray& piece : c.pieces)
            reported |= appendRelayBytes(buffer, discarding, piece, limits).overlongLine;
        EXPECT_EQ(takeAll(buffer), c.lines) << c.name;
        EXPECT_EQ(reported, c.lines.size() != c.pieces.join().count('\n')) << c.name;
    }
}

TEST(RelayFraming, AFullBufferDropsTheIncomingBytesAndTheirLine) {
    const RelayLimits limits{100, 20};
    QByteArray buffer;
    bool discarding = false;
    appendRelayBytes(buffer, discarding, "aaaaaaaaaa\nbb", limits);
    const RelayAppendReport report = appendRelayBytes(buffer, discarding, "bbbbbbbb\ncc", limits);
    EXPECT_TRUE(report.bufferFull);
    EXPECT_EQ(report.droppedBytes, 11 + 2);
    // The half line "bb" went too, and the rest of "cc..." is skipped to its LF.
    appendRelayBytes(buffer, discarding, "c\nfresh\n", limits);
    EXPECT_EQ(takeAll(buffer), (QList<QByteArray>{"aaaaaaaaaa", "fresh"}));
}

TEST(RelayFraming, DroppingTheUnfinishedLineKeepsCompleteOnes) {
    QByteArray buffer = "one\ntwo\nhalf";
    EXPECT_EQ(dropUnfinishedRelayLine(buffer), 4);
    EXPECT_EQ(buffer, "one\ntwo\n");
    EXPECT_EQ(dropUnfinishedRelayLine(buffer), 0);
}

// The link's buffer takes lines off its front without moving the rest each
// time; a long backlog comes out whole and in order, with appends between.
TEST(RelayFraming, TheLinkBufferGivesABacklogBackInOrder) {
    RelayBuffer buffer;
    QList<QByteArray> sent;
    QByteArray block;
    for (int i = 0; i < 50000; ++i) {
        sent << "line " + QByteArray::number(i);
        block += sent.back() + '\n';
    }
    buffer.append(block.left(block.size() / 2));
    QList<QByteArray> taken;
    for (int i = 0; i < 20000; ++i)
        taken << *buffer.takeLine();
    buffer.append(block.mid(block.size() / 2));
    while (auto line = buffer.takeLine())
        taken << *line;
    EXPECT_EQ(taken, sent);
    EXPECT_TRUE(buffer.isEmpty());

    // A broken link drops only the unfinished line, and ends the discarding
    // of an overlong one.
    buffer.append("done\nhal");
    EXPECT_EQ(buffer.dropUnfinished(), 3);
    EXPECT_EQ(buffer.takeLine(), QByteArray("done"));
    EXPECT_FALSE(buffer.hasLine());
}

} // namespace
