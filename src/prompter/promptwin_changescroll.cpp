// Making a speed step current, a member of the main prompter window.
#include "app/globals.h"
#include "platform/systemlog.h"
#include "prompter/prompterhooks.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "prompter/speedtable.h"

#include <exception>

// speeds::stepChange works out the step from the speed tables. Only the move and delay it returns
// are set, so an absent move or delay keeps the current value.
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

        // The same step number goes to the control window's hook and to every visible prompter
        // window's speed canvas. Calling instance() on the second and third windows creates them,
        // hidden, if they do not exist yet.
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
    // The failure is logged after the try block, with the exception's message decoded from the
    // local 8-bit encoding.
    if (failed)
        platform::systemLog(QStringLiteral("Speed change failed: ") + failure);
}
