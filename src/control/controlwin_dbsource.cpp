// The source list's scripts in the "Database" system type: the script
// master and sub folders, the scripts of a folder pair at the chosen
// editorial level, and the levels themselves.
#include "control/controlwin.h"

#include "app/globals.h"
#include "app/reportfailures.h"
#include "control/popuprows.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomids.h"
#include "newsroom/newsroomqueries.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/popupmenu.h"

// Each read below is made before the rows it replaces go: a read that fails
// leaves the page as it was.
void Controlwin::domfolderlist() {
    const std::shared_ptr<DatabaseCursor> set = newsroom::selectScriptMasterFolders(newsroom::database());
    if (sourceReadFailed(set, SourceRead::MasterFolders))
        return;
    DatabaseCursor& records = newsroom::recordSetOrThrow(set);
    Daypop->DeleteAllRows();
    fillRows(*Daypop, records, QStringLiteral("SMFolderName"), QStringLiteral("SMFolderID"));
    if (Daypop->ListCount() > 0)
        Daypop->setListIndex(0);
}

void Controlwin::dosfolderlist() {
    const std::shared_ptr<DatabaseCursor> set =
        newsroom::selectScriptSubFolders(newsroom::database(), mfolderid->text());
    if (sourceReadFailed(set, SourceRead::SubFolders))
        return;
    DatabaseCursor& records = newsroom::recordSetOrThrow(set);
    timepop->DeleteAllRows();
    // The scripts listed belong to the master folder chosen before.
    dirlist->DeleteAllRows();
    if (dirdict)
        dirdict->Clear();
    fillRows(*timepop, records, QStringLiteral("SSFolderName"), QStringLiteral("SSFolderID"));
    if (timepop->ListCount() > 0)
        timepop->setListIndex(0);
}

void Controlwin::scandbfolder(const QString& masterid, const QString& subid) {
    listdbfolder(masterid, subid, SourceRead::NewScripts);
}

void Controlwin::listdbfolder(const QString& masterid, const QString& subid, SourceRead level) {
    if (!Globals::isdbconnected)
        return;
    const std::shared_ptr<DatabaseCursor> set =
        newsroom::selectFolderScripts(newsroom::database(), masterid, subid, Edlevelfilter);
    if (sourceReadFailed(set, level))
        return;
    if (!set) {
        platform::Dialogs::instance().messageBox(QStringLiteral("Error: ") +
                                                 newsroom::database().ErrorMessage());
        return;
    }
    if (level == SourceRead::FolderScripts) {
        if (dirdict)
            dirdict->Clear();
        dirlist->DeleteAllRows();
    }
    for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) {
        const QString slug = set->Field(QStringLiteral("ScriptSlug")).StringValue();
        const QString id = QString::number(set->Field(QStringLiteral("ScriptID")).IntegerValue());
        if (!rundict->HasKey(id) && !dirdict->HasKey(id)) {
            dirlist->AddRow({slug, id});
            dirdict->setValue(id, QStringLiteral("true"));
        }
        platform::yieldNow();
    }
}

void Controlwin::GetEdLevels() {
    EdFilterPop->DeleteAllRows();
    EdFilterPop->AddRow(QStringLiteral("Show All"));
    EdFilterPop->setRowTag(0, QStringLiteral("0"));
    if (!Globals::isdbconnected || !Globals::nrs)
        return;
    const std::shared_ptr<DatabaseCursor> set = newsroom::selectEditorialLevels(*Globals::nrs);
    if (set)
        fillRows(*EdFilterPop, *set, QStringLiteral("Name"), QStringLiteral("level"));
}

void Controlwin::EdFilterPop_Change() {
    // Refilling the popup leaves no row chosen: the filter in force stays.
    if (EdFilterPop->ListIndex() < 0)
        return;
    const QString value =
        EdFilterPop->ListCount() == 0 ? QStringLiteral("0") : EdFilterPop->RowTag(EdFilterPop->ListIndex());
    if (value.compare(Edlevelfilter, Qt::CaseInsensitive) == 0)
        return;
    Edlevelfilter = value;
    reportingFailures(
        [this] { listdbfolder(mfolderid->text(), sfolderid->text(), SourceRead::FolderScripts); });
}
