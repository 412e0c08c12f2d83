// The three popups of the newsroom page that choose a rundown: master
// folder, sub folder, rundown. Each refill selects its first row, and the
// change handlers carry the choice down until the rundown is loaded. The
// refill of a reconnect selects again what was chosen before, as long as it
// is still there, so the rundown on the grid stays.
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

#include <optional>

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

// The choice a reconnect selects again, from the master folder down. A
// preferences OK reconnects in the middle of a show: the grid, and the run
// going through it, must keep their rundown while it still exists.
struct RundownChoice {
    QString master;
    QString sub;
    QString rundown;
};

// Set only while the master-folder refill of a connect runs its chain. A
// level that is not found again ends it: from there down the first rows are
// taken, as on any other refill.
std::optional<RundownChoice> reselecting;

class Reselecting {
public:
    explicit Reselecting(RundownChoice choice) { reselecting = std::move(choice); }
    ~Reselecting() { reselecting.reset(); }
    Reselecting(const Reselecting&) = delete;
    Reselecting& operator=(const Reselecting&) = delete;
};

// The row a refill selects: the one chosen before while a reconnect puts
// the choice back and the row is still there, else the first.
int rowToSelect(const PopupMenu& popup, QString RundownChoice::*level) {
    if (!reselecting)
        return 0;
    const QString& id = (*reselecting).*level;
    for (int row = 0; !id.isEmpty() && row < popup.ListCount(); ++row)
        if (popup.RowTag(row) == id)
            return row;
    reselecting.reset();
    return 0;
}

bool reselectingRundown(const QString& id) {
    return reselecting && !id.isEmpty() && reselecting->rundown == id;
}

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
    // Nothing chosen yet at the first connect: the first rows, as always.
    // The rundown popup shows the rundown asked for last, which is still
    // the grid's unless the lost link kept its load from being made.
    const QString chosen = rdpop->ListIndex() >= 0 ? rdpop->RowTag(rdpop->ListIndex()) : myrdparentid;
    const Reselecting choice(RundownChoice{rdmfolderid->text(), rdsfolderid->text(), chosen});
    if (RDMpop->ListCount() > 0)
        RDMpop->setListIndex(rowToSelect(*RDMpop, &RundownChoice::master));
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
        rdspop->setListIndex(rowToSelect(*rdspop, &RundownChoice::sub));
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
        rdpop->setListIndex(rowToSelect(*rdpop, &RundownChoice::rundown));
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
            rdspop->setListIndex(rowToSelect(*rdspop, &RundownChoice::sub));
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
        const QString id = rdpop->RowTag(rdpop->ListIndex());
        // Chosen again by a reconnect, the rundown the grid holds stays as it
        // is: a load would take the run's marks off the rows. A load that a
        // lost link left undone is made now.
        if (reselectingRundown(id) && m_gridRundown == id) {
            myrdparentid = id;
            rdid->setText(id);
        } else {
            loadRundown(id, true);
        }
        getroles();
    });
}
