// The editing and paging buttons of the folder page, and Clear All.
#include "control/controlwin.h"

#include "app/globals.h"
#include "order/folderitems.h"
#include "platform/coop.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

#include <QFileInfo>

void Controlwin::BevelButton1_Open() {
    BevelButton1->setText(QStringLiteral("< Add (Cntrl-A)"));
}

void Controlwin::BevelButton5_Open() {
    BevelButton5->setText(QStringLiteral("< Add @ End (Cntl-E)"));
}

void Controlwin::BevelButton6_Open() {
    BevelButton6->setText(QStringLiteral("< Replace (Cntrl-R)"));
}

void Controlwin::BevelButton8_Open() {
    BevelButton8->setText(QStringLiteral("< Add All (Cntrl-T)"));
}

void Controlwin::BevelButton9_Open() {}

void Controlwin::BevelButton1_Action() {
    addtorundown();
}

void Controlwin::BevelButton5_Action() {
    addtoend();
}

void Controlwin::BevelButton6_Action() {
    rdreplace();
}

void Controlwin::BevelButton8_Action() {
    rdaddall();
}

void Controlwin::BevelButton9_Action() {
    removerundown();
}

void Controlwin::BevelButton2_Action() {
    removerundown();
}

void Controlwin::shiftupbt_Action() {
    shiftrow(QStringLiteral("u"));
}

void Controlwin::BevelButton4_Action() {
    shiftrow(QStringLiteral("d"));
}

void Controlwin::BevelButton7_Action() {
    refreshdir();
}

void Controlwin::PushButton1_Action() {
    pageup();
}

void Controlwin::PushButton2_Action() {
    pagedown();
}

// Clear All: every order row goes, the row on air too, without asking. A
// script file of the chosen folder goes back to the source list; anything
// else leaves both lists.
void Controlwin::BevelButton3_Action() {
    const bool database = isDatabaseType();
    const int count = rundownlist->ListCount();
    for (int k = 0; k < count; ++k) {
        // Other threads run between two rows and may have shortened the order.
        if (rundownlist->ListCount() == 0)
            break;
        const QString name = rundownlist->Cell(0, 1);
        const QString where = rundownlist->Cell(0, 2);
        rundownlist->RemoveRow(0);
        if (!database) {
            // The name may come from a prompt-list file: only a plain name
            // inside the folder counts.
            const FolderItem item = order::childItem(Globals::curdir, name);
            if (!item.isEmpty() && QFileInfo::exists(item))
                offeragain(name);
        } else if (rundict) {
            rundict->Remove(where);
        }
        platform::yieldNow();
    }
    if (database)
        scandbfolder(mfolderid->text(), sfolderid->text());
    dirlist->Sort();
}
