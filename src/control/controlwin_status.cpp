// The run-state line and its blink, the folder-refresh timer, the "System
// Control" box and the control window's answers to the rundown grid.
#include "control/controlwin.h"

#include "app/globals.h"
#include "control/keydown.h"
#include "widgets/label.h"

#include <QCheckBox>
#include <QTimer>

namespace {
constexpr Color kRed = 0xFF0000;
constexpr Color kWhite = 0xFFFFFF;
} // namespace

bool Controlwin::Statustext_MouseDown(int, int) {
    Globals::mykeydown(QStringLiteral(" "));
    return false;
}

void Controlwin::Timer1_Action() {
    if (Globals::amcalibrating) {
        // A calibration run owns the status from here on; it never blinks again.
        Statustext->setTextColor(kWhite);
        Timer1->stop();
        return;
    }
    if (Statustext->text().compare(Globals::getname(QStringLiteral("Paused")), Qt::CaseInsensitive) == 0)
        Statustext->setTextColor(Statustext->TextColor() == kRed ? kWhite : kRed);
}

void Controlwin::refdir_timer_Action() {
    if (!Globals::myrunning && Globals::autorefresh)
        refreshdir();
}

void Controlwin::syscntrl_cb_Open() {
    syscntrl_cb->setChecked(Globals::allowsyscntrl);
}

void Controlwin::syscntrl_cb_Action() {
    Globals::allowsyscntrl = syscntrl_cb->isChecked();
}

void Controlwin::rundown_ControlCreated() {
    rdcntrlisready = true;
}

bool Controlwin::rundown_ColumnHeaderMouseClick(int) {
    return true;
}

void Controlwin::StaticText3_Open() {}

void Controlwin::StaticText4_Open() {}
