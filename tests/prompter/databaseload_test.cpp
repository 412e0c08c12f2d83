// Loading scripts from the newsroom database, against the throw-away MariaDB
// server that tools/test starts.
#include "loaderfixture.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroomdb.h"

#include <QCoreApplication>
#include <QSqlDatabase>

namespace {

// ctest runs every test in a process of its own and in parallel: each
// process works in a database of its own.
const QString kDatabase = QStringLiteral("zir_script_test_%1").arg(QCoreApplication::applicationPid());

// Zero means no test server was started. SetUpTestSuite then skips building the database quietly,
// and SetUp fails each test with the reason.
int testPort() {
    return zirtest::testMysqlPort();
}

// Builds a root connection object for the named database without connecting it.
// NoConnectionIsAFailedLoad relies on this to get a "never connected" state.
std::shared_ptr<MySQLCommunityServer> connection(const QString& database) {
    return zirtest::rootConnection(database);
}

// The scripts table is built once per suite in the process's own database. Each test then gets a
// new connection in Globals::nrs, since several tests reset or close it.
class DatabaseLoad : public LoaderFixture {
protected:
    // The rows cover a UTF-8 slug and body, an id holding a quote, a whitespace-only body, a body
    // with only a FONT cue, and a body with control characters.
    static void SetUpTestSuite() {
        if (testPort() == 0 || !QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
            return;
        const QString problem = zirtest::makeScriptsDatabase(
            kDatabase,
            {{"s1", QString::fromUtf8("Grüße – News"),
              QString::fromUtf8("<zirscript><zirtext><text>Café √ ünïcode </text></zirtext>"
                                "<cue><type>V/O</type><duration>0:30</duration></cue></zirscript>")},
             {"O'Brien-7", "Quote", "It's here"},
             {"blank", "Blank", " \r\n "},
             {"fontonly", "Font", "<zirscript><cue><type>FONT</type></cue></zirscript>"},
             {"vud", "Vud",
              QString::fromUtf8("Don√t\x02\x03SOT\t|||0:20||Mayor\x02"
                                "end")}});
        // makeScriptsDatabase returns an empty string on success and otherwise the text of what
        // went wrong.
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }

    // The global connection is released before its database is dropped.
    static void TearDownTestSuite() {
        Globals::nrs.reset();
        zirtest::dropDatabase(kDatabase);
    }

    void SetUp() override {
        LoaderFixture::SetUp();
        // Without the test server this must fail, never pass by doing nothing.
        ASSERT_NE(testPort(), 0) << "ZIR_TEST_MYSQL_PORT is not set: run the tests through tools/test";
        ASSERT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
            << "the QMYSQL driver is missing";
        Globals::nrs = connection(kDatabase);
        ASSERT_TRUE(Globals::nrs->Connect()) << Globals::nrs->ErrorMessage().toStdString();
    }
};

// The loaded row's body is kept as it is in acktext. In the buffer the zirtext becomes plain text,
// preceded here by four newlines, and the cue becomes "[ V/O 0:30 ]". The log names the buffer
// index and the row's slug.
TEST_F(DatabaseLoad, XmlScriptWithBlankLinesRendersUnderItsSlug) {
    ASSERT_TRUE(window->superdbfile("s1", 0, true, "row text"));
    EXPECT_EQ(window->acktext,
              QString::fromUtf8("<zirscript><zirtext><text>Café √ ünïcode </text></zirtext>"
                                "<cue><type>V/O</type><duration>0:30</duration></cue></zirscript>"));
    EXPECT_EQ(Globals::myinbuffer, QString::fromUtf8("\n\n\n\nCafé √ ünïcode [ V/O 0:30 ]"));
    EXPECT_FALSE(Globals::myframe[0].isNull());
    EXPECT_TRUE(logged("Empty Text 0"));
    EXPECT_TRUE(logged(QString::fromUtf8("Beginning wastetobuffer 0 Grüße – News")));
}

TEST_F(DatabaseLoad, MakeAllCapsBeforeBlankLines) {
    // Accented letters are uppercased too (é to É, ü to Ü, ï to Ï), while the newlines and the cue
    // stay as they were.
    Globals::makeallcaps = true;
    ASSERT_TRUE(window->superdbfile("s1", 1, true, ""));
    EXPECT_EQ(Globals::myinbuffer, QString::fromUtf8("\n\n\n\nCAFÉ √ ÜNÏCODE [ V/O 0:30 ]"));
}

// The spaces around the id are dropped before the lookup, and the id's quote matches the stored
// row as a plain character.
TEST_F(DatabaseLoad, IdIsTrimmedAndBoundSoAQuoteIsJustACharacter) {
    ASSERT_TRUE(window->superdbfile(" O'Brien-7 ", 1, false, ""));
    EXPECT_EQ(Globals::myinbuffer, "It's here");
    EXPECT_TRUE(logged("Beginning wastetobuffer 1 Quote"));
    // A quote cannot change the statement: this id finds no row.
    EXPECT_FALSE(window->superdbfile("x' OR '1'='1", 1, false, ""));
    // A trailing comment marker inside the id is also just part of the id.
    EXPECT_FALSE(window->superdbfile("s1' -- ", 1, false, ""));
}

// An unknown id, a whitespace-only body and a body with only a FONT cue each return false. Buffer
// 1's picture (same cacheKey, so neither replaced nor written) and Globals::curheight stay as they
// were.
TEST_F(DatabaseLoad, FailuresLeaveTheBufferAsItWas) {
    const QImage before(8, 8, QImage::Format_RGB32);
    Globals::myframe[1] = before;
    Globals::curheight = 77;
    EXPECT_FALSE(window->superdbfile("no such id", 1, true, ""));
    EXPECT_FALSE(window->superdbfile("blank", 1, true, ""));
    EXPECT_FALSE(window->superdbfile("fontonly", 1, true, ""));
    EXPECT_EQ(Globals::myframe[1].cacheKey(), before.cacheKey());
    EXPECT_EQ(Globals::curheight, 77);
}

// With no connection, any query would fail, so the log line shows the refusal came first. It
// appends the id as given: "Recordset", one space, then the id's three spaces.
TEST_F(DatabaseLoad, BlankIdIsRefusedBeforeAnyQuery) {
    Globals::nrs.reset();
    EXPECT_FALSE(window->superdbfile("   ", 0, true, ""));
    EXPECT_TRUE(logged("Error: End of Recordset    "));
    EXPECT_EQ(Globals::myinbuffer, "");
}

// A null connection, one never connected, and one whose Connect failed all give a failed load, and
// buffer 0 stays null.
TEST_F(DatabaseLoad, NoConnectionIsAFailedLoad) {
    Globals::nrs.reset();
    EXPECT_FALSE(window->superdbfile("s1", 0, true, ""));
    Globals::nrs = connection(kDatabase); // never connected
    EXPECT_FALSE(window->superdbfile("s1", 0, true, ""));
    Globals::nrs = connection(QStringLiteral("zir_no_such_database"));
    EXPECT_FALSE(Globals::nrs->Connect());
    EXPECT_FALSE(window->superdbfile("s1", 0, true, ""));
    EXPECT_TRUE(Globals::myframe[0].isNull());
}

// The "vud ired" system type loads the body in cue format. The lines end in \r and the script ends
// with a dashed rule.
TEST_F(DatabaseLoad, VudIredBodyIsCueFormat) {
    Globals::systemtype = QStringLiteral("vud ired");
    ASSERT_TRUE(window->superdbfile("vud", 0, false, ""));
    EXPECT_EQ(Globals::myinbuffer, "Don't\r<<SOT (0:20) Mayor >>\rend\r-------------\r");
}

// The ? placeholders are bound in order from the list, 42 then the id. A failed statement gives no
// value and sets ErrorMessage, and so does any select after Close.
TEST_F(DatabaseLoad, SelectBindsValuesAndReportsFailures) {
    MySQLCommunityServer& db = *Globals::nrs;
    const auto rows =
        db.SQLSelect("SELECT scriptslug, CAST(? AS SIGNED) AS n FROM scripts_t WHERE scriptid=?",
                     {42, QStringLiteral("O'Brien-7")});
    ASSERT_TRUE(rows.has_value()) << db.ErrorMessage().toStdString();
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(rows->front().value("scriptslug").toString(), "Quote");
    EXPECT_EQ(rows->front().value("n").toInt(), 42);
    EXPECT_FALSE(db.SQLSelect("SELECT nonsense FROM nowhere", {}).has_value());
    EXPECT_FALSE(db.ErrorMessage().isEmpty());
    db.Close();
    EXPECT_FALSE(db.IsConnected());
    EXPECT_FALSE(db.SQLSelect("SELECT 1", {}).has_value());
}

} // namespace
