// A skip the relay server is told while the newsroom database does not
// answer (the server frozen with SIGSTOP, or another session's write lock on
// the items table): a box says it waits, and it is written once the
// database answers. For each item only the last state asked is written.
// Each case has a MariaDB server of its own.
#include "newsroompeerfixture.h"

#include <QStringList>
#include <algorithm>
#include <thread>
#include <vector>

namespace {

// What the box says while the skip of "Weather" (item I-105) or the clearing
// of it waits, up to the database's reason, and what follows the reason.
const QString kSkipWaits = QStringLiteral(
    "Dialog: The skip of \"Weather\" waits to be written: the newsroom database did not answer (");
const QString kClearingWaits = QStringLiteral(
    "Dialog: Clearing the skip of \"Weather\" waits to be written: the newsroom database did not answer (");
const QString kWaitsEnd = QStringLiteral("). It is written once the database answers.");

// What the program logs when the write of the skip of I-105, or of its
// clearing, did not reach the database: the statement in the report of the
// failure, or the box that says it waits.
const QStringList kSkipFailed{QStringLiteral("set RDIState='SKIP'  where RDItemID='I-105'"),
                              QStringLiteral("The skip of \"Weather\"")};
const QStringList kClearingFailed{QStringLiteral("set RDIState=' '  where RDItemID='I-105'"),
                                  QStringLiteral("Clearing the skip of \"Weather\"")};

class OutageSkipE2E : public NewsroomPeerE2E {
protected:
    // The program with rundown 100 on the grid and the relay link up; the
    // relay server cues "Weather" (I-105), paused, which selects its row.
    void startWithWeatherCued() {
        startLinked();
        if (HasFatalFailure())
            return;
        pause(500);
        server.send("SYSTEM\tStudio1\tGoItem\t100\t1003\n");
        ASSERT_TRUE(waitForLog("Starting Thread Run"));
        ASSERT_TRUE(waitForLog("Beginning wastetobuffer 0 Weather"));
        pause(1000);
    }

    // The item's state in the database in brackets, "[NULL]" for none, so a
    // lone space shows.
    QString itemState(const QString& item) const {
        const QString select =
            QStringLiteral("select concat('[', ifnull(RDIState,'NULL'), ']') from rundownitems_t "
                           "where RDItemID='%1'");
        return db.query(select.arg(item)).trimmed();
    }

    // Waits until a log line holds one of the texts.
    bool waitForLineHoldingAny(const QStringList& texts) const {
        return waitUntil(
            [&] {
                return std::any_of(texts.begin(), texts.end(),
                                   [this](const QString& t) { return logged(t); });
            },
            30000);
    }

    // The box's line that begins with `opening`, checked whole.
    void expectBox(const QString& opening) const {
        const QString box = waitForLogHolding(opening, 5000);
        EXPECT_TRUE(!box.isEmpty() && box.endsWith(kWaitsEnd))
            << "no box says the write waits: " << opening.toStdString()
            << "...; it says: " << box.toStdString();
    }
};

// How the database stops answering: "frozen" (SIGSTOP) or "locked" (another
// session's LOCK TABLES rundownitems_t WRITE).
class SkipWhileTheDatabaseDoesNotAnswer : public OutageSkipE2E,
                                          public testing::WithParamInterface<const char*> {
protected:
    bool frozen() const { return std::string(GetParam()) == "frozen"; }
};

TEST_P(SkipWhileTheDatabaseDoesNotAnswer, IsWrittenOnceItAnswers) {
    startWithWeatherCued();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(itemState("I-105"), QStringLiteral("[ ]"));
    // The lock outlasts the skip's wait and the box.
    constexpr int kLockSeconds = 15;
    if (frozen())
        db.pause();
    else
        ASSERT_TRUE(lockItemsFor(kLockSeconds)) << "the other session did not take the lock";

    // The relay server sets the mayor's story to SKIP: the program skips the
    // row selected by the cue and tells the relay server so.
    server.send("RUNDOWN\t100\tUPDATE\tI-106\tRDIState\tSKIP\n");
    ASSERT_EQ(lineSent(1), QByteArray("RUNDOWN\t100\tSTATE\tI-105\tSKIP"))
        << "the relay was not told the skip";
    ASSERT_TRUE(waitForLineHoldingAny(kSkipFailed))
        << "the skip write did not fail while the database was silent";
    expectBox(kSkipWaits);
    pause(1000);
    keepShot(screenshot(), QStringLiteral("outageskip-%1-waiting").arg(GetParam()));

    if (frozen())
        db.resume();
    else
        background.back().join();
    EXPECT_TRUE(waitUntil([this] { return itemState("I-105") == "[SKIP]"; }, 30000))
        << "the skip was never written: the row reads " << itemState("I-105").toStdString();
    EXPECT_TRUE(waitForLog("Skip written to the newsroom database: I-105", 1, 5000));
    keepShot(screenshot(), QStringLiteral("outageskip-%1-answered").arg(GetParam()));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(FrozenOrLocked, SkipWhileTheDatabaseDoesNotAnswer,
                         testing::Values("frozen", "locked"));

// While the skip of "Weather" waits, the relay server sets the row itself to
// SKIP, which clears the skip of the row selected: the database gets the
// clearing, the state asked last, and not the skip before it.
TEST_F(OutageSkipE2E, TheLastStateAskedForARowIsTheOneWritten) {
    // The row has no state, so a clearing written shows as a space.
    const QString cleared = db.sql("UPDATE rundownitems_t SET RDIState=NULL WHERE RDItemID='I-105'");
    ASSERT_TRUE(cleared.isEmpty()) << cleared.toStdString();
    startWithWeatherCued();
    if (HasFatalFailure())
        return;

    db.pause();
    server.send("RUNDOWN\t100\tUPDATE\tI-106\tRDIState\tSKIP\n");
    ASSERT_EQ(lineSent(1), QByteArray("RUNDOWN\t100\tSTATE\tI-105\tSKIP"))
        << "the relay was not told the skip";
    ASSERT_TRUE(waitForLineHoldingAny(kSkipFailed))
        << "the skip write did not fail while the database was silent";
    expectBox(kSkipWaits);

    server.send("RUNDOWN\t100\tUPDATE\tI-105\tRDIState\tSKIP\n");
    ASSERT_EQ(lineSent(2), QByteArray("RUNDOWN\t100\tSTATE\tI-105\t "))
        << "the relay was not told the clearing";
    ASSERT_TRUE(waitForLineHoldingAny(kClearingFailed))
        << "the clearing did not fail while the database was silent";
    expectBox(kClearingWaits);
    pause(1000);
    keepShot(screenshot(), "outageskip-last-waiting");

    db.resume();
    EXPECT_TRUE(waitUntil([this] { return itemState("I-105") == "[ ]"; }, 30000))
        << "the clearing was never written: the row reads " << itemState("I-105").toStdString();
    EXPECT_TRUE(waitForLog("Skip cleared in the newsroom database: I-105", 1, 5000));
    // Nothing older follows it.
    pause(3000);
    EXPECT_EQ(itemState("I-105"), QStringLiteral("[ ]"));
    EXPECT_EQ(logCount("Skip written to the newsroom database: I-105"), 0) << "the older skip was written";
    keepShot(screenshot(), "outageskip-last-answered");
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

} // namespace
