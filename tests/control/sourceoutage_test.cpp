// The reads of the "Database" type's source (the script master folders,
// their sub folders, the scripts of a folder pair) when the newsroom
// database fails them: during a run the operator is told in a box that
// holds nothing up, outside a run in the box that waits for OK; what the
// page showed stays, and a read the database could not reach is made again
// once it answers. Each case has a MariaDB server of its own.
#include "app/reportfailures.h"
#include "newsroomfixture.h"
#include "privatemariadb.h"
#include "qstringprint.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <ostream>
#include <tuple>

namespace {

// A script written to the folder "Today & Tomorrow" / "Early" after the
// page was filled: only a read made since lists it.
const QString kNewScript = QStringLiteral("Bridge closed");

// One of the reads, as the operator (or a new connection) sets it off.
struct SourceRead {
    const char* name;
    std::function<void(Controlwin&)> read;
    // The table the read needs: renamed away, the server answers an error.
    const char* table;
    // What the page shows once the read has been made.
    QStringList subFolders;
    QStringList scripts;
};

void PrintTo(const SourceRead& read, std::ostream* out) {
    *out << read.name;
}

const SourceRead kReads[] = {
    {"RefreshDirectory",
     [](Controlwin& w) { w.refreshdir(); },
     "scripts_t",
     {"Early", "Late"},
     {"Council vote", "Fire at the docks", QString::fromUtf8("Grüße aus Köln"), "Q&amp;A with the mayor",
      kNewScript}},
    {"AnotherSubFolder",
     [](Controlwin& w) { w.timepop->setListIndex(1); },
     "scripts_t",
     {"Early", "Late"},
     {"Weather"}},
    {"AnotherMasterFolder",
     [](Controlwin& w) { w.Daypop->setListIndex(1); },
     "Scripts_SFolders",
     {"Old"},
     {"Match report", "Old story"}},
    // As a new connection reads them; the first folders are chosen again.
    {"MasterFolders",
     [](Controlwin& w) { reportingFailures([&] { w.domfolderlist(); }); },
     "scripts_mfolders",
     {"Early", "Late"},
     {kNewScript, "Council vote", "Fire at the docks", QString::fromUtf8("Grüße aus Köln"),
      "Q&amp;A with the mayor"}},
};

// A read, during a run or outside one.
class SourceOutage : public NewsroomTest, public testing::WithParamInterface<std::tuple<SourceRead, bool>> {
protected:
    void SetUp() override {
        NewsroomTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString started = server.start();
        ASSERT_TRUE(started.isEmpty()) << started.toStdString();
        Globals::systemtype = QStringLiteral("Database");
        Globals::mysqlport = server.port();
        win->setsystemdisplay();
        ASSERT_EQ(listed().size(), 4);
        ASSERT_TRUE(dialogs.messages.empty());
        ASSERT_EQ(server.sql(QStringLiteral("INSERT INTO scripts_t (ScriptID, ScriptSlug, scriptbody, "
                                            "ScriptMfolder, ScriptSFolder) VALUES (1099, '%1', 'text', 1, 1)")
                                 .arg(kNewScript)),
                  QString());
        Globals::mygoing = running();
    }

    const SourceRead& read() const { return std::get<0>(GetParam()); }
    static bool running() { return std::get<1>(GetParam()); }

    QStringList listed() const {
        QStringList out;
        for (int r = 0; r < win->dirlist->ListCount(); ++r)
            out << win->dirlist->Cell(r, 0);
        return out;
    }
    // The rows of the folder popups and the source list, one line each.
    QStringList page() const {
        return {rows(win->Daypop).join('|'), rows(win->timepop).join('|'), listed().join('|')};
    }

    // One message, in the box that holds nothing up during a run and in the
    // one that waits for OK outside a run.
    void expectOneMessageInTheRightBox() const {
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.boxes.size(), running() ? 1u : 0u) << dialogs.messages[0].toStdString();
    }

    zirtest::PrivateMariaDb server;
};

// The server killed: the read cannot reach it. The page keeps what it
// showed, and the read is made once the server answers.
TEST_P(SourceOutage, AReadTheDatabaseCannotReachIsMadeOnceItAnswers) {
    const QStringList before = page();
    server.kill();
    read().read(*win);
    expectOneMessageInTheRightBox();
    EXPECT_EQ(page(), before) << "a failed read changed the page";

    ASSERT_TRUE(server.restart().isEmpty());
    EXPECT_TRUE(eventually([&] {
        return rows(win->timepop) == read().subFolders && listed() == read().scripts;
    })) << "sub folders "
        << rows(win->timepop).join('|').toStdString() << ", scripts " << listed().join('|').toStdString();
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// The server answers with an error: the page keeps what it showed.
TEST_P(SourceOutage, AnErrorTheServerAnswersWithLeavesThePage) {
    ASSERT_EQ(server.sql(QStringLiteral("RENAME TABLE %1 TO gone").arg(read().table)), QString());
    const QStringList before = page();
    read().read(*win);
    expectOneMessageInTheRightBox();
    EXPECT_EQ(page(), before) << "a failed read changed the page";
}

INSTANTIATE_TEST_SUITE_P(Reads, SourceOutage, testing::Combine(testing::ValuesIn(kReads), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<SourceRead, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "DuringARun" : "OutsideARun");
                         });

} // namespace
