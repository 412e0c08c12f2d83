// Values from outside (list files, popup tags, captions, rundown ids) never
// change a statement: the server's general log shows every statement text
// without them, and the data stays as it was.
#include "app/errors.h"
#include "control/connectdb.h"
#include "control/listfile.h"
#include "newsroom/database.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroomfixture.h"
#include "prompter/promptwin.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

#include <QFile>

namespace {

class OutsideValues : public NewsroomTest {
protected:
    void SetUp() override {
        NewsroomTest::SetUp();
        root = zirtest::rootConnection(QStringLiteral("nrs"));
        ASSERT_TRUE(root->Connect()) << root->ErrorMessage().toStdString();
        root->SQLExecute(QStringLiteral("SET GLOBAL log_output='TABLE'"));
        root->SQLExecute(QStringLiteral("SET GLOBAL general_log=1"));
        root->SQLExecute(QStringLiteral("TRUNCATE TABLE mysql.general_log"));
        ASSERT_FALSE(root->Error()) << root->ErrorMessage().toStdString();
    }
    void TearDown() override {
        root->SQLExecute(QStringLiteral("SET GLOBAL general_log=0"));
        if (PromptWin::exists())
            delete PromptWin::instance();
        NewsroomTest::TearDown();
    }
    int count(const QString& sql) {
        auto set = root->SQLSelectCursor(sql);
        return set ? set->Field(QStringLiteral("n")).IntegerValue() : -1;
    }
    std::shared_ptr<MySQLCommunityServer> root;
};

TEST_F(OutsideValues, NeverReachAStatementText) {
    const int itemsBefore = count(QStringLiteral("select count(*) as n from rundownitems_t"));
    const int scriptsBefore = count(QStringLiteral("select count(*) as n from scripts_t"));
    Globals::connectdb();
    ASSERT_TRUE(Globals::isdbconnected);

    // Newsroom popups and rundown ids.
    win->rdmfolderid->setText(QStringLiteral("10 OR 1=1"));
    EXPECT_THROW(win->dordsfolderlist(), NilObjectException);
    win->scanrddbfolder(QStringLiteral("10"), QStringLiteral("11; DELETE FROM rundownitems_t"));
    win->myrdparentid = QStringLiteral("100' OR '1'='1");
    win->refreshrd();
    EXPECT_EQ(win->rundown->Rows(), 0);
    win->getroles();

    // The database script source and a list file.
    Globals::systemtype = QStringLiteral("Database");
    win->mfolderid->setText(QStringLiteral("1 OR 1=1"));
    EXPECT_THROW(win->dosfolderlist(), NilObjectException);
    win->scandbfolder(win->mfolderid->text(), QStringLiteral("1"));
    const QString list = scratch.filePath(QStringLiteral("hostile.pmt"));
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\tA\t0' OR '1'='1\n\tB\tx; DROP TABLE scripts_t\n\tC\t1003\n");
    }
    dialogs.files.push_back(list);
    Globals::openlist();
    ASSERT_EQ(win->rundownlist->ListCount(), 3);
    EXPECT_TRUE(win->rundict->HasKey("x; DROP TABLE scripts_t"));
    PromptWin& prompt = *PromptWin::instance();
    EXPECT_FALSE(prompt.superdbfile(win->rundownlist->Cell(0, 2), 0, true, QString()));
    EXPECT_FALSE(prompt.superdbfile(win->rundownlist->Cell(1, 2), 0, true, QString()));
    EXPECT_TRUE(prompt.superdbfile(win->rundownlist->Cell(2, 2), 0, true, QString()));
    EXPECT_TRUE(prompt.superdbfile(win->rundownlist->Cell(2, 2), 0, true, QString()));

    EXPECT_EQ(count(QStringLiteral("select count(*) as n from rundownitems_t")), itemsBefore);
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from scripts_t")), scriptsBefore);
    // The patterns are put together on the server, so this statement's own
    // text does not match them.
    EXPECT_EQ(count(QStringLiteral("select count(*) as n from mysql.general_log where command_type in "
                                   "('Query','Prepare') and (argument like concat('%OR 1', '=1%') or "
                                   "argument like concat('%DELETE', ' FROM rundownitems%') or "
                                   "argument like concat('%DROP', ' TABLE scripts%') or "
                                   "argument like concat('%', char(39), '1', char(39), '=%'))")),
              0);
    // Ids that are not whole numbers were refused before anything was sent.
    EXPECT_EQ(count(QStringLiteral(
                  "select count(*) as n from mysql.general_log where "
                  "argument like concat('%11;', ' DELETE%') or argument like concat('%10', ' OR 1%') "
                  "or argument like concat('%1', ' OR 1=1%')")),
              0);
    // The quoted ids went to the server as values of prepared statements.
    EXPECT_GT(
        count(QStringLiteral("select count(*) as n from mysql.general_log where command_type='Prepare' and "
                             "argument like concat('%where scriptid=', '?%')")),
        0);
}

} // namespace
