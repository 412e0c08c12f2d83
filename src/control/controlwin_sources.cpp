// Where the source list's scripts come from: the system type's page and
// source controls, the folder chooser, and the root, day and time folders.
#include "control/connectdb.h"
#include "control/controlwin.h"

#include "app/app.h"
#include "app/easyprefs.h"
#include "app/globals.h"
#include "app/prefkeys.h"
#include "app/systemtype.h"
#include "control/emptysourcelist.h"
#include "control/fn.h"
#include "control/myrefresh.h"
#include "newsroom/database.h"
#include "order/folderitems.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"
#include "widgets/popupmenu.h"

#include <QDir>
#include <QFileInfo>

namespace {

void showMessage(const char* text) {
    platform::Dialogs::instance().messageBox(QString::fromLatin1(text));
}

// An empty item is no folder, and the file system is not asked about it.
bool isFolder(const FolderItem& item) {
    return !item.isEmpty() && QFileInfo(item).isDir();
}

} // namespace

// Standard, Folder and Database show page 0 and newsroom types show page 1. Only Standard shows
// the directory chooser, Folder and Database show the day and time popups, and only Database shows
// the editorial filter. Folder fills the day popup at once; Database connects only when a server
// address is set, then calls GetEdLevels.
void Controlwin::setsystemdisplay() {
    const SystemType type = systemtypes::current();
    if (type == SystemType::Standard) {
        PagePanel1->setValue(0);
        choosedir_bt->setVisible(true);
        curdirdis->setVisible(true);
        Daypop->setVisible(false);
        timepop->setVisible(false);
        edfilterlabel->setVisible(false);
        EdFilterPop->setVisible(false);
    } else if (type == SystemType::Folder) {
        PagePanel1->setValue(0);
        choosedir_bt->setVisible(false);
        curdirdis->setVisible(false);
        Daypop->setVisible(true);
        timepop->setVisible(true);
        scanroot();
        edfilterlabel->setVisible(false);
        EdFilterPop->setVisible(false);
    } else if (type == SystemType::Database) {
        PagePanel1->setValue(0);
        choosedir_bt->setVisible(false);
        curdirdis->setVisible(false);
        Daypop->setVisible(true);
        timepop->setVisible(true);
        edfilterlabel->setVisible(true);
        EdFilterPop->setVisible(true);
        if (!Globals::mysqlip.isEmpty())
            Globals::connectdb();
        GetEdLevels();
    } else if (systemtypes::isNewsroom(type)) {
        PagePanel1->setValue(1);
        // The newsroom page needs its rundown grid before the link fills it.
        while (!rdcntrlisready) {
            App::instance().DoEvents();
            platform::yieldNow();
        }
        if (!Globals::mysqlip.isEmpty())
            Globals::connectdb();
    }
}

// Database rescans the master and sub folder whose ids are in mfolderid and sfolderid; the other
// types rescan curdir.
void Controlwin::refreshdir() {
    if (systemtypes::current() == SystemType::Database)
        scandbfolder(mfolderid->text(), sfolderid->text());
    else
        myrefresh::start();
}

void Controlwin::choosedir_bt_Open() {}

void Controlwin::choosedir_bt_Action() {
    const QString chosen = platform::Dialogs::instance().selectFolder(
        QStringLiteral("Choose Source Directory"), Globals::curdir);
    // A cancelled chooser gives an empty string and leaves folder, list and prefs as they were.
    if (chosen.isEmpty())
        return;
    // The list is emptied before curdir changes, so no row of the old folder remains. The absolute
    // path is shown and stored, the file watcher moves to it, and only then is the folder read.
    control::emptySourceList(*dirlist);
    Globals::curdir = QDir(chosen).absolutePath();
    curdirdis->setText(Globals::curdir);
    EasyPrefs::SetPrefString(prefkeys::name(prefkeys::Key::ScriptFolder), Globals::curdir);
    if (Globals::fwatch) {
        Globals::fwatch->Unsubscribe();
        Globals::fwatch->Subscribe(Globals::curdir);
    }
    refreshdir();
    choosedir_bt->setText(QStringLiteral("Source Directory"));
}

void Controlwin::scanroot() {
    Daypop->DeleteAllRows();
    // The popup is emptied first, so an undefined or missing root leaves it empty; only an
    // undefined root gets a message.
    if (Globals::rootfolder.isEmpty()) {
        showMessage("Root Script folder is not defined.");
        return;
    }
    if (!QFileInfo::exists(Globals::rootfolder))
        return;
    // Only subfolders become rows, and each entry yields once so a long folder does not hold up
    // the rest of the program.
    for (const QString& name : order::folderItems(Globals::rootfolder)) {
        if (isFolder(order::childItem(Globals::rootfolder, name)))
            Daypop->AddRow(name);
        platform::yieldNow();
    }
    if (Daypop->ListCount() > 0)
        Daypop->setListIndex(0);
}

// Unlike scanroot, an undefined root leaves the time popup as it was, and no row gets chosen here;
// Daypop_Change picks the first.
void Controlwin::scanday(const QString& day) {
    if (Globals::rootfolder.isEmpty()) {
        showMessage("Root Script folder is not defined.");
        return;
    }
    const FolderItem dayfolder = order::childItem(Globals::rootfolder, day);
    timepop->DeleteAllRows();
    if (!isFolder(dayfolder))
        return;
    for (const QString& name : order::folderItems(dayfolder)) {
        if (isFolder(order::childItem(dayfolder, name)))
            timepop->AddRow(name);
        platform::yieldNow();
    }
}

// curdir changes only after both checks pass, so a bad path keeps the folder that was read before.
void Controlwin::scanfolder(const FolderItem& folder) {
    if (folder.isEmpty()) {
        showMessage("Bad path to scripts. NIL");
        return;
    }
    if (!QFileInfo::exists(folder)) {
        showMessage("Bad path to scripts. Folder doesn't exist.");
        return;
    }
    Globals::curdir = folder;
    myrefresh::start();
}
