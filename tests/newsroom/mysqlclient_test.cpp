// The MySQL client against the throw-away MariaDB server with the sample
// newsroom: record sets, bound values, refused ids, failures and time-outs.
#include "app/errors.h"
#include "newsroom/newsroomids.h"
#include "newsroomdb.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

using zirtest::requireTestServer;
using zirtest::scriptuserConnection;

// Field looks names up without regard to case: "rdmfoldername" and "RDMFOLDERID" both match the
// table's columns. The bound 30 leaves that folder out, and ordering by rdmorder fixes the
// expected sequence. The stored text comes back as stored, with its "&amp;" not decoded.
TEST(MySqlClient, RecordSetWalksForwardAndFindsFieldsWhateverTheirCase) {
    requireTestServer();
    auto db = scriptuserConnection();
    ASSERT_TRUE(db->Connect()) << db->ErrorMessage().toStdString();
    auto set = db->SQLSelectCursor(
        QStringLiteral("select * from rundowns_mfolders where RDMFolderID<>? order by rdmorder"), {30});
    ASSERT_TRUE(set);
    EXPECT_FALSE(db->Error());
    QStringList names;
    for (set->MoveFirst(); !set->IsEOF(); set->MoveNext())
        names << set->Field(QStringLiteral("rdmfoldername")).StringValue() + "=" +
                     QString::number(set->Field(QStringLiteral("RDMFOLDERID")).IntegerValue());
    EXPECT_EQ(names, QStringList({"News &amp; Weather=10", "Sport=20"}));
    // Past the end every field reads as NULL; a field the result lacks is a failure.
    EXPECT_TRUE(set->Field(QStringLiteral("RDMFolderName")).IsNull());
    // Whether a field exists is checked against the result's columns, not against the row the
    // cursor stands on.
    EXPECT_THROW(set->Field(QStringLiteral("nosuchfield")), NilObjectException);

    // The id is bound as the text "999". No row matches, so the cursor starts at EOF. A selected
    // column still reads as NULL, while one the select never named still throws.
    auto none = db->SQLSelectCursor(QStringLiteral("select rdroles from rundowns_t where rdid=?"), {"999"});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->IsEOF());
    EXPECT_TRUE(none->Field(QStringLiteral("rdroles")).IsNull());
    EXPECT_THROW(none->Field(QStringLiteral("rdname")), NilObjectException);
}

// Each failure returns a null set or leaves Error() set with a message, so callers test Error()
// after every call instead of catching.
TEST(MySqlClient, FailuresAreReportedNotRaised) {
    requireTestServer();
    auto db = scriptuserConnection();
    ASSERT_TRUE(db->Connect());
    EXPECT_FALSE(db->SQLSelectCursor(QStringLiteral("select nothing from nowhere")));
    EXPECT_TRUE(db->Error());
    EXPECT_FALSE(db->ErrorMessage().isEmpty());
    // The account may change an item's state and nothing else.
    db->SQLExecute(QStringLiteral("update rundownitems_t set RDISlug=? where RDItemID=?"), {"x", "no-such"});
    EXPECT_TRUE(db->Error());
    db->SQLExecute(QStringLiteral("update rundownitems_t set RDIState=? where RDItemID=?"),
                   {"SKIP", "no-such"});
    EXPECT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
    // The statement without a space before its quote is accepted as written.
    db->SQLExecute(QStringLiteral("SET NAMES'utf8';"));
    EXPECT_FALSE(db->Error()) << db->ErrorMessage().toStdString();
    db->Close();
    // After Close a statement fails instead of opening the link again.
    EXPECT_FALSE(db->SQLSelectCursor(QStringLiteral("select 1")));
    EXPECT_TRUE(db->Error());
}

// The message names the account but must not echo the password; the marker "7731" is what the
// check looks for.
TEST(MySqlClient, WrongPasswordFailsWithoutShowingThePassword) {
    requireTestServer();
    auto db = scriptuserConnection();
    db->Password = QStringLiteral("not-the-password-7731");
    EXPECT_FALSE(db->Connect());
    EXPECT_FALSE(db->IsConnected());
    EXPECT_TRUE(db->ErrorMessage().contains(QStringLiteral("scriptuser")));
    EXPECT_FALSE(db->ErrorMessage().contains(QStringLiteral("7731")));
}

TEST(MySqlClient, IdsMustBeWholeNumbersBeforeAnythingIsSent) {
    // parseId trims the spaces around a number and accepts the full int range up to 2147483647.
    // One past it, decimals, hex, quotes and any trailing text give no value.
    EXPECT_EQ(newsroom::parseId(QStringLiteral("10")), 10);
    EXPECT_EQ(newsroom::parseId(QStringLiteral(" -3 ")), -3);
    EXPECT_EQ(newsroom::parseId(QStringLiteral("2147483647")), 2147483647);
    for (const char* bad : {"", " ", "1 OR 1=1", "1;", "'1'", "1.5", "0x10", "2147483648", "10 -- x"})
        EXPECT_FALSE(newsroom::parseId(QString::fromLatin1(bad)).has_value()) << bad;

    requireTestServer();
    auto db = scriptuserConnection();
    ASSERT_TRUE(db->Connect());
    const QString sql =
        QStringLiteral("select * from rundowns_sfolders where RDSFolderparent=? order by rdsorder");
    // selectByIds checks every id with parseId before binding. "10" holds two subfolders, while
    // "10 OR 1=1" is refused with "Not a valid id…" in Error() before any query runs.
    auto good = newsroom::selectByIds(*db, sql, {QStringLiteral("10")});
    ASSERT_TRUE(good);
    EXPECT_EQ(good->RecordCount(), 2);
    EXPECT_FALSE(newsroom::selectByIds(*db, sql, {QStringLiteral("10 OR 1=1")}));
    EXPECT_TRUE(db->Error());
    EXPECT_TRUE(db->ErrorMessage().startsWith(QStringLiteral("Not a valid id")));
    // recordSetOrThrow turns a null set into NilObjectException.
    EXPECT_THROW(newsroom::recordSetOrThrow(nullptr), NilObjectException);
}

// A port that takes the connection and never says a word: the connect gives
// up after its time-out instead of holding the program for minutes.
TEST(MySqlClient, SilentServerFailsTheConnectWithinSeconds) {
    requireTestServer();
    // The listening socket completes the TCP handshake, so the client's connect gets through and
    // then waits for a greeting that never comes.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto db = scriptuserConnection();
    db->Port = silent.serverPort();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(db->Connect());
    // 20 seconds is the most the failing connect may take here.
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_FALSE(db->ErrorMessage().isEmpty());
}

} // namespace
