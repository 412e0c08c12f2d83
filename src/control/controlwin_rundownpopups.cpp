// The three popups of the newsroom page that choose a rundown: master
// folder, sub folder, rundown. Each refill selects its first row, and the
// change handlers carry the choice down until the rundown is loaded.
#include "control/controlwin.h"
#include "newsroom/database.h"

#include "app/globals.h"
#include "app/reportfailures.h"
#include "app/systemtype.h"
#include "control/popuprows.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomids.h"
#include "newsroom/newsroomqueries.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "widgets/cgridsort.h"
#include "widgets/label.h"
#include "widgets/popupmenu.h"

namespace {

bool isNewsroomType() {
    return systemtypes::isNewsroom(systemtypes::current());
}

// Raises a guard flag and lowers it again on every way out, failures included,
// so a refill that fails does not keep the rundown popup deaf.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RaisedFlag() { m_flag = false; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace

void Controlwin::dordmfolderlist() {
    const std::shared_ptr<DatabaseCursor> set = newsroom::selectRundownMasterFolders(newsroom::database());
    if (popupReadFailed(set, PopupRead::MasterFolders))
        return;
    {
        RaisedFlag populating(ampopulating);
        RDMpop->DeleteAllRows();
        fillRows(*RDMpop, newsroom::recordSetOrThrow(set), QStringLiteral("RDMFolderName"),
                 QStringLiteral("RDMFolderID"));
    }
    if (RDMpop->ListCount() > 0)
        RDMpop->setListIndex(0);
}

void Controlwin::dordsfolderlist() {
    // Read before the rows go: a database out of reach leaves them.
    const std::shared_ptr<DatabaseCursor> set =
        newsroom::selectRundownSubFolders(newsroom::database(), rdmfolderid->text());
    if (popupReadFailed(set, PopupRead::SubFolders))
        return;
    {
        RaisedFlag populating(ampopulating);
        rdspop->DeleteAllRows();
        DatabaseCursor& records = newsroom::recordSetOrThrow(set);
        records.MoveFirst();
        if (records.IsEOF()) {
            rdpop->setVisible(false);
            rdpop->DeleteAllRows();
        } else {
            rdpop->setVisible(true);
        }
        fillRows(*rdspop, records, QStringLiteral("rdSFolderName"), QStringLiteral("RDSFolderID"));
    }
    if (rdspop->ListCount() > 0)
        rdspop->setListIndex(0);
}

void Controlwin::scanrddbfolder(const QString& mainid, const QString& subid) {
    {
        RaisedFlag populating(ampopulating);
        const std::shared_ptr<DatabaseCursor> set =
            newsroom::selectFolderRundowns(newsroom::database(), mainid, subid);
        if (popupReadFailed(set, PopupRead::Rundowns))
            return;
        rdpop->DeleteAllRows();
        if (!set) {
            platform::Dialogs::instance().messageBox(QStringLiteral("Error: ") +
                                                     newsroom::database().ErrorMessage());
            return;
        }
        set->MoveFirst();
        if (set->IsEOF())
            rundown->setRows(0);
        for (; !set->IsEOF(); set->MoveNext()) {
            rdpop->AddRow(Globals::getfromdb(set->Field(QStringLiteral("rdname")).StringValue()));
            rdpop->setRowTag(rdpop->ListCount() - 1,
                             QString::number(set->Field(QStringLiteral("rdid")).IntegerValue()));
            platform::yieldNow();
        }
    }
    if (rdpop->ListCount() == 0)
        rundown->setRows(0);
    else
        rdpop->setListIndex(0);
    rundown->viewport()->update();
}

void Controlwin::RDMpop_Open() {}

void Controlwin::RDMpop_Change() {
    if (!isNewsroomType() || RDMpop->Text().isEmpty())
        return;
    reportingFailures([this] {
        rdmfolderid->setText(RDMpop->RowTag(RDMpop->ListIndex()));
        dordsfolderlist();
        if (rdspop->ListCount() > 0)
            rdspop->setListIndex(0);
    });
}

void Controlwin::rdspop_Change() {
    if (!isNewsroomType() || rdspop->Text().isEmpty())
        return;
    reportingFailures([this] {
        rdsfolderid->setText(rdspop->RowTag(rdspop->ListIndex()));
        scanrddbfolder(rdmfolderid->text(), rdsfolderid->text());
    });
}

void Controlwin::rdpop_Change() {
    if (ampopulating || Globals::systemchoosing || !isNewsroomType())
        return;
    if (RDMpop->ListIndex() < 0 || rdspop->ListIndex() < 0 || rdpop->ListIndex() < 0) {
        rundown->setRows(0);
        return;
    }
    reportingFailures([this] {
        loadRundown(rdpop->RowTag(rdpop->ListIndex()), true);
        getroles();
    });
}
