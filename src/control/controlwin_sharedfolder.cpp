// The day and time choosers below the shared folder and their "Switch
// Systems" button. Nothing ever shows them or fills them, so their change and
// action events never come; they only have to stay out of the way.
#include "control/controlwin.h"

#include "widgets/popupmenu.h"

void Controlwin::showday_Open() {
    showday->setVisible(false);
}

void Controlwin::showday_Change() {}

void Controlwin::showtime_Change() {}

void Controlwin::SwitchSys_bt_Action() {}
