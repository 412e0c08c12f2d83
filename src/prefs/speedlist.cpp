// The speed table a calibration run measured, shown in the preferences
// window's speed list.
#include "prefs/speedlist.h"

#include "app/globals.h"
#include "app/prefkeys.h"
#include "platform/coop.h"
#include "prefs/prefswin.h"

namespace Globals {

void buildspeedtable(int calibrateddelay) {
    mymoves = prefkeys::textDefault(prefkeys::Key::SpeedMoves);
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
    // An open preferences window shows the new table; a closed one reads it
    // when it next opens.
    if (Prefswin::exists())
        Prefswin::instance()->setspeedlist();
}

} // namespace Globals
