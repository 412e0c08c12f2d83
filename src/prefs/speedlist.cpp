// The speed table a calibration run measured, shown in the preferences
// window's speed list.
#include "app/globals.h"
#include "platform/coop.h"
#include "prefs/prefswin.h"
#include "prompter/calibration.h"

namespace Globals {

void buildspeedtable(int calibrateddelay) {
    mymoves = QStringLiteral("0,1,1,1,1,2,3,4,5,6,7");
    mydelays = QStringLiteral("0");
    const int fields = int(mymoves.count(QLatin1Char(','))) + 1;
    for (int i = 2; i <= fields; ++i) {
        mydelays += QLatin1Char(',');
        if (i == 2)
            mydelays += QString::number(2 * calibrateddelay);
        else if (i == 3)
            mydelays += QString::number(calibrateddelay);
        else if (i == 4)
            mydelays += QString::number(calibrateddelay / 2.0, 'f', calibrateddelay % 2 ? 1 : 0);
        else
            mydelays += QLatin1Char('0');
        platform::yieldNow();
    }
    Prefswin::instance()->setspeedlist();
}

} // namespace Globals
