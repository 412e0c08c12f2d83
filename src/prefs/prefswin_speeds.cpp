// The speed table editor: the list of moves and delays per speed step, the
// built-in table of "Default", and the start of a calibration run.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "app/prefkeys.h"
#include "control/controlwin.h"
#include "platform/clock.h"
#include "prompter/calibration.h"
#include "prompter/promptwin.h"
#include "prompter/speedtable.h"

#include <QTableWidget>

void Prefswin::setspeedlist() {
    speedlist->setRowCount(0);
    const int rows = speeds::countFields(Globals::mymoves);
    for (int i = 1; i <= rows; ++i) {
        const int row = speedlist->rowCount();
        speedlist->insertRow(row);
        speedlist->setItem(row, 0, new QTableWidgetItem(speeds::nthField(Globals::mymoves, i)));
        speedlist->setItem(row, 1, new QTableWidgetItem(speeds::nthField(Globals::mydelays, i)));
    }
    speedlist->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void Prefswin::SpeedResetBT_Action() {
    Globals::mymoves = prefkeys::textDefault(prefkeys::Key::SpeedMoves);
    Globals::mydelays = QStringLiteral("400,400,200,100,0,0,0,0,0,0,0");
    setspeedlist();
}

void Prefswin::SpeedResetBT1_Action() {
    using namespace Globals;
    PromptWin* pw = PromptWin::instance();
    const QImage picture = calibration::testpicture(pw->Canvas1->width(), pw->Canvas1->height());
    myframe[0] = picture;
    // A mirrored prompter shows the test picture too, not a stale script.
    myflipframe[0] = picture.mirrored(true, false);
    // A run that is scrolling stops first, so the calibration pass starts
    // at once instead of waiting for a later start of prompting.
    mygoing = false;
    amcalibrating = true;
    calibrationstart = double(platform::Clock::instance().ticks());
    calibrationdelay = 0;
    myrunning = true;
    currentbuffer = 0;
    promptdelay = calibrationdelay;
    promptmove = 1;
    Controlwin::instance()->startprompting();
}
