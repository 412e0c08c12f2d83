// The day and time popups of the folder page: in "Folder" they choose the
// day and time folder below the root, in "Database" the master and sub
// folder of the script database. Each choice refills the popup below it and
// selects its first row, down to the source list.
#include "control/controlwin.h"

#include "app/globals.h"
#include "app/reportfailures.h"
#include "control/emptysourcelist.h"
#include "order/folderitems.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/popupmenu.h"

void Controlwin::Daypop_Change() {
    // Emptying or refilling the popup leaves no row chosen; nothing to do.
    if (Daypop->Text().isEmpty())
        return;
    if (isDatabaseType()) {
        // The refill chooses the first sub folder; one that failed leaves
        // the choice as it was.
        mfolderid->setText(Daypop->RowTag(Daypop->ListIndex()));
        reportingFailures([this] { dosfolderlist(); });
        return;
    }
    scanday(Daypop->Text());
    if (timepop->ListCount() > 0)
        timepop->setListIndex(0);
}

void Controlwin::timepop_Change() {
    if (timepop->Text().isEmpty())
        return;
    if (isDatabaseType()) {
        sfolderid->setText(timepop->RowTag(timepop->ListIndex()));
        reportingFailures(
            [this] { listdbfolder(mfolderid->text(), sfolderid->text(), SourceRead::FolderScripts); });
        return;
    }
    control::emptySourceList(*dirlist);
    const FolderItem day = order::childItem(Globals::rootfolder, Daypop->Text());
    scanfolder(order::childItem(day, timepop->Text()));
}
