// Scripts made ready ahead of their hand-off: the hand-off that takes one
// shows exactly what loading the script there and then shows, and takes it
// only while it is still the script asked for.
#include "loaderfixture.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"
#include "newsroomdb.h"
#include "prompter/bufferrender.h"
#include "script/bandedscript.h"
#include "script/scriptpreparer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>
#include <sys/stat.h>

namespace {

// Everything a load leaves behind that anybody can see.
struct Outcome {
    bool result = false;
    QStringList log;
    std::vector<QString> messages;
    int xmlDialogs = 0;
    QString inbuffer;
    QString acktext;
    int curheight = 0;
    QImage frame;
    QImage flipframe;
};

class Prepared : public LoaderFixture {
protected:
    // The log without the time of day before each line.
    QStringList plainLog() const {
        QStringList lines;
        for (QString line : logLines()) {
            if (!line.isEmpty() && line.at(0).isDigit())
                line = line.mid(line.indexOf(u' ') + 1);
            lines << line;
        }
        return lines;
    }

    void clearTraces() {
        QFile::remove(log.path());
        dialogs.messages.clear();
        dialogs.asked.clear();
    }

    Outcome record(bool result, int buffer) {
        Outcome o;
        o.result = result;
        o.log = plainLog();
        o.messages = dialogs.messages;
        o.xmlDialogs = int(dialogs.asked.size());
        o.inbuffer = Globals::myinbuffer;
        o.acktext = window->acktext;
        o.curheight = Globals::curheight;
        o.frame = Globals::myframe[buffer].toImage();
        o.flipframe = Globals::myflipframe[buffer].toImage();
        return o;
    }

    void resetBuffers() {
        Globals::myinbuffer.clear();
        Globals::curheight = 0;
        Globals::myframe[1] = script::ScriptPicture();
        Globals::myflipframe[1] = script::ScriptPicture();
        window->acktext.clear();
    }

    // Runs the event loop until the preparer has the newest script ready.
    bool waitReady() {
        QDeadlineTimer deadline(10000);
        while (!window->preparer().ready() && !deadline.hasExpired())
            QTest::qWait(5);
        return window->preparer().ready();
    }

    void expectSame(const Outcome& prepared, const Outcome& direct, const QString& what) {
        SCOPED_TRACE(what.toStdString());
        EXPECT_EQ(prepared.result, direct.result);
        EXPECT_EQ(prepared.log, direct.log);
        EXPECT_EQ(prepared.messages, direct.messages);
        EXPECT_EQ(prepared.xmlDialogs, direct.xmlDialogs);
        EXPECT_EQ(prepared.inbuffer, direct.inbuffer);
        EXPECT_EQ(prepared.acktext, direct.acktext);
        EXPECT_EQ(prepared.curheight, direct.curheight);
        EXPECT_TRUE(prepared.frame == direct.frame) << "pictures differ";
        EXPECT_TRUE(prepared.flipframe == direct.flipframe) << "mirrored pictures differ";
    }

    // The same hand-off load, once straight from the file and once from a
    // copy prepared ahead.
    void compareFileLoads(const QString& path) {
        window->preparer().drop();
        resetBuffers();
        clearTraces();
        const Outcome direct = record(window->superloadfile(path, 1, false), 1);

        resetBuffers();
        window->prepareScriptFile(path);
        ASSERT_TRUE(waitReady());
        clearTraces();
        const Outcome prepared = record(window->superloadfile(path, 1, false), 1);
        EXPECT_FALSE(window->preparer().ready()) << "the hand-off took it";
        expectSame(prepared, direct, path);
    }
};

TEST_F(Prepared, HandOffShowsWhatALoadThereAndThenShows) {
    Globals::usenamedivider = true;
    Globals::makeallcaps = true;
    QString many;
    for (int i = 0; i < 400; ++i)
        many += QStringLiteral("Line %1 of a story that wraps over the width of the field. ").arg(i) +
                (i % 7 == 0 ? "\r" : "");
    const QString unreadable = dir.filePath("fifo.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(unreadable).constData(), 0600), 0);
    const QStringList paths = {
        writeFile("plain.txt", "Good evening.\tWelcome."),
        writeFile("long.txt", many.toUtf8()),
        writeFile("old.doc", " old\tstyle "),
        writeFile("story.zsc", "<zirscript><zirtext><text>Hello.</text></zirtext>"
                               "<cue><type>v/o</type><duration>0:30</duration></cue></zirscript>"),
        writeFile("broken.zsc", "<zirscript><zirtext><text>Hello.</text></zirtext>"),
        writeFile("story.rtf", "{\\rtf1 Hello}"),
        unreadable,
        dir.filePath("absent.txt"),
        dir.path(),
    };
    for (const QString& path : paths)
        compareFileLoads(path);
}

TEST_F(Prepared, ScriptIsReadAgainWhenAnythingItDependsOnChanged) {
    const QString path = writeFile("story.txt", "First version");
    const QString other = writeFile("other.txt", "Another story");

    // Another script asked for: the prepared one is no answer, and stays.
    window->prepareScriptFile(path);
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(window->superloadfile(other, 1, false));
    EXPECT_TRUE(Globals::myinbuffer.startsWith("Another story"));
    EXPECT_TRUE(window->preparer().ready());

    // The font changed since: the script is laid out again in the new one.
    Globals::myfontsize = 60;
    EXPECT_TRUE(window->superloadfile(path, 1, false));
    EXPECT_EQ(Globals::myframe[1].toImage(), [&] {
        Globals::myinbuffer = QStringLiteral("First version\n----------\n");
        prompter::renderIntoBuffer(*window, 0, QStringLiteral("story.txt"));
        return Globals::myframe[0].toImage();
    }());

    // The file was edited after it was read: the edit goes on air.
    window->prepareScriptFile(path);
    ASSERT_TRUE(waitReady());
    QThread::msleep(20); // a new modification time on coarse clocks
    writeFile("story.txt", "Second version, longer");
    EXPECT_TRUE(window->superloadfile(path, 1, false));
    EXPECT_TRUE(Globals::myinbuffer.startsWith("Second version, longer"));
}

TEST_F(Prepared, HandOffRightAfterTheRequestWaitsForTheFileAndLaysItOutAtOnce) {
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("word ");
    const QString path = writeFile("long.txt", text.toUtf8());
    window->prepareScriptFile(path);
    // No event loop in between: neither the read nor the layout has been
    // seen to finish.
    ASSERT_TRUE(window->superloadfile(path, 1, false));
    EXPECT_GT(Globals::curheight, 10 * Globals::myfontsize);
    EXPECT_TRUE(logged("Beginning wastetobuffer 1 long.txt"));
}

TEST_F(Prepared, NewerCopyOfTheSameScriptReplacesTheOlderOnceReady) {
    const QString path = writeFile("story.txt", "First");
    window->prepareScriptFile(path);
    ASSERT_TRUE(waitReady());
    QThread::msleep(20);
    writeFile("story.txt", "Second");
    window->prepareScriptFile(path);
    ASSERT_TRUE(waitReady());
    ASSERT_TRUE(window->superloadfile(path, 1, false));
    EXPECT_TRUE(Globals::myinbuffer.startsWith("Second"));
}

// Closing the prompter while a script is being read and laid out ends the
// worker cleanly; the next window prepares and loads as before.
TEST_F(Prepared, WindowClosedWhileAScriptIsMadeReady) {
    QString text;
    for (int i = 0; i < 50000; ++i)
        text += QStringLiteral("word ");
    const QString path = writeFile("long.txt", text.toUtf8());
    window->prepareScriptFile(path);
    QTest::qWait(1); // the read may have finished and the layout begun
    delete window;
    window = PromptWin::instance();
    useTestRenderSettings();
    window->prepareScriptFile(path);
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(window->superloadfile(path, 1, false));
    EXPECT_FALSE(window->preparer().ready()) << "taken";
}

// Against the sample newsroom on the test server.
class PreparedFromDatabase : public Prepared {
protected:
    void SetUp() override {
        Prepared::SetUp();
        zirtest::requireTestServer();
        Globals::nrs = zirtest::scriptuserConnection();
        ASSERT_TRUE(Globals::nrs->Connect()) << Globals::nrs->ErrorMessage().toStdString();
        newsroom::setNewsroomCharacterSet(*Globals::nrs); // as the program's connection does
    }

    // Both ways through a hand-off of the script `key`.
    void compareDbLoads(const QString& key) {
        window->preparer().drop();
        resetBuffers();
        clearTraces();
        const Outcome direct = dbLoad(key);

        resetBuffers();
        window->prepareDbScript(key);
        ASSERT_TRUE(waitReady());
        clearTraces();
        const Outcome prepared = dbLoad(key);
        EXPECT_FALSE(window->preparer().ready());
        expectSame(prepared, direct, key);
    }
    void TearDown() override {
        window->preparer().drop();
        Globals::nrs.reset();
        Prepared::TearDown();
    }

    QString someScriptId() {
        const auto rows = Globals::nrs->SQLSelect(
            QStringLiteral("select scriptid from scripts_t where length(scriptbody) > 20 order by scriptid"),
            {});
        return rows && !rows->empty() ? rows->front().value(0).toString() : QString();
    }

    Outcome dbLoad(const QString& id) { return record(window->superdbfile(id, 1, false, QString()), 1); }
};

TEST_F(PreparedFromDatabase, HandOffShowsWhatAReadThereAndThenShows) {
    const QString id = someScriptId();
    ASSERT_FALSE(id.isEmpty());
    for (const QString& key : {id, QStringLiteral("999999")})
        compareDbLoads(key);
}

// The worker's own connection reads text in the same character set as the
// program's: a letter outside the basic plane comes out alike both ways.
// At quit the worker ends and its own connection goes with it; a hand-off
// after that reads the script itself.
TEST_F(PreparedFromDatabase, ClosedPreparerLetsItsConnectionGoAndPreparesNothing) {
    const QString key = someScriptId();
    ASSERT_FALSE(key.isEmpty());
    window->prepareDbScript(key);
    ASSERT_TRUE(waitReady());
    const auto open = QSqlDatabase::connectionNames().size();
    window->preparer().close();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), open - 1) << "the worker's is gone";
    EXPECT_FALSE(window->preparer().ready());
    window->prepareDbScript(key);
    QTest::qWait(50);
    EXPECT_FALSE(window->preparer().ready());
    EXPECT_TRUE(dbLoad(key).result);
}

TEST_F(PreparedFromDatabase, TextOutsideTheBasicPlaneReadsTheSameBothWays) {
    const QString database = zirtest::privateDatabaseName(QStringLiteral("zir_prepared_test"));
    const QString made = zirtest::makeScriptsDatabase(
        database, {{"1", "Smile",
                    QString::fromUtf8("<zirscript><zirtext><text>Caf\u00e9 \U0001F600 "
                                      "smiles</text></zirtext></zirscript>")}});
    ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    Globals::nrs = zirtest::rootConnection(database);
    ASSERT_TRUE(Globals::nrs->Connect());
    newsroom::setNewsroomCharacterSet(*Globals::nrs);
    compareDbLoads(QStringLiteral("1"));
    zirtest::dropDatabase(database);
}

TEST_F(PreparedFromDatabase, ReadThatFailsLeavesTheHandOffToReadItself) {
    const QString id = someScriptId();
    ASSERT_FALSE(id.isEmpty());
    // The worker logs in afresh and is refused; the program's own
    // connection, already open, goes on working.
    Globals::nrs->Password = QStringLiteral("not the password");
    window->prepareDbScript(id);
    ASSERT_TRUE(waitReady());
    resetBuffers();
    ASSERT_TRUE(window->superdbfile(id, 1, false, QString()));
    EXPECT_FALSE(Globals::myframe[1].isNull());
    for (const QString& line : logLines())
        EXPECT_FALSE(line.contains("not the password")) << line.toStdString();
}

} // namespace
