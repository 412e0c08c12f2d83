// Building the speed arrays from the two comma lists, and making a speed
// step current.
#include "prompter/speedchange.h"
#include "app/globals.h"
#include "app/prefkeys.h"
#include "app/settingbounds.h"
#include "platform/coop.h"
#include "platform/systemlog.h"
#include "prompter/prompterhooks.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "prompter/speedtable.h"

#include <exception>

namespace Globals {

void setupspeeds() {
    speedmove.clear();
    speeddelay.clear();
    // The lists are counted afresh each pass: other threads run at the yield.
    // Every step is kept inside its bounds before the scroll thread adds
    // and multiplies with it: the lists are typed by hand.
    const QString moveKey = prefkeys::name(prefkeys::Key::SpeedMoves);
    const QString delayKey = prefkeys::name(prefkeys::Key::SpeedDelays);
    for (int i = 1; i <= speeds::countFields(mymoves); ++i) {
        speedmove.push_back(settings::clamped(moveKey, speeds::fieldValue(speeds::nthField(mymoves, i)),
                                              settings::kSpeedMove));
        speeddelay.push_back(settings::clamped(delayKey, speeds::fieldValue(speeds::nthField(mydelays, i)),
                                               settings::kSpeedDelay));
        platform::yieldNow();
    }
}

} // namespace Globals

void PromptWin::changescroll(int step) {
    bool failed = false;
    QString failure;
    try {
        const speeds::StepChange change = speeds::stepChange(step, Globals::speedmove, Globals::speeddelay);
        Globals::myspeed = change.step;
        if (change.move)
            Globals::promptmove = *change.move;
        if (change.delay)
            Globals::promptdelay = *change.delay;
        if (change.loggedDelay)
            platform::systemLog(QStringLiteral("ZIR Promptdelay Dubug ") +
                                QString::number(*change.loggedDelay));

        const QString text = QString::number(change.step);
        if (prompter::hooks().showSpeed)
            prompter::hooks().showSpeed(text);
        speedfield->update(text, QString());
        if (Promptwin2::instance()->isVisible())
            Promptwin2::instance()->speedfield->update(text, QString());
        if (Promptwin3::instance()->isVisible())
            Promptwin3::instance()->speedfield->update(text, QString());
    } catch (const std::exception& e) {
        // A failed display leaves the step and what was set before it.
        failed = true;
        failure = QString::fromLocal8Bit(e.what());
    }
    if (failed)
        platform::systemLog(QStringLiteral("Speed change failed: ") + failure);
}
