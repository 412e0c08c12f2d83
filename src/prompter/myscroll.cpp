#include "prompter/myscroll.h"

#include "app/globals.h"
#include "app/systemtype.h"
#include "platform/clock.h"
#include "prompter/calibration.h"
#include "prompter/scrollhost.h"
#include "prompter/stripcopy.h"

#include <QSize>
#include <algorithm>
#include <stdexcept>

using namespace scroll;

namespace {

StepInput inputNow(ScrollHost& host, int fieldHeight, std::int64_t start) {
    const int buffer = Globals::currentbuffer;
    StepInput in;
    in.running = true;
    in.curpos = Globals::curpos;
    in.currentbuffer = buffer;
    in.pictureHeight = Globals::myframe[buffer].height();
    in.fieldHeight = fieldHeight;
    in.curheight = Globals::curheight;
    in.readbarinc = Globals::readbarinc;
    in.now = start;
    in.promptmove = Globals::promptmove;
    in.stepMicros = std::max<std::int64_t>(Globals::promptdelay, host.refreshPeriodMicros());
    return in;
}

} // namespace

void myscroll::Event_Run() {
    ScrollHost& host = ScrollHost::instance();
    Globals::curpos = 0;
    // A new run puts its own first picture on air: nothing is cued for it
    // yet, and the fields show it even when the run starts paused.
    Globals::nextcued = false;
    m_shown = View{};
    takeFieldSize(host);
    host.logit(QStringLiteral("Starting Thread Run"));
    try {
        loop(host);
    } catch (const std::exception&) {
        // A failed step must not leave the run looking alive, or the next
        // start would only un-pause a loop that no longer exists. The
        // failure itself goes on to the unhandled-error path.
        Globals::mygoing = false;
        throw;
    }
    // Stopping a calibration run from outside ends the calibration too, so
    // the next start prompts the script and not the test picture.
    Globals::amcalibrating = false;
    host.logit(QStringLiteral("End Tread"));
}

void myscroll::takeFieldSize(ScrollHost& host) {
    const QSize field = host.fieldSize();
    myx = field.width();
    myy = field.height();
    m_takeFieldSize = false;
}

myscroll::View myscroll::viewNow(ScrollHost& host, const ScrollPlanner& planner) const {
    View v;
    v.buffer = Globals::currentbuffer;
    v.curpos = Globals::curpos;
    for (int b = 0; b < 2; ++b)
        v.pictures[b] =
            Globals::myframe[std::size_t(b)].isNull() ? 0 : Globals::myframe[std::size_t(b)].cacheKey();
    v.field = host.fieldSize();
    v.strip = QSize(myx, myy);
    for (int i = 0; i < ScrollHost::kWindows; ++i) {
        if (host.fieldVisible(i))
            v.windows |= 1 << (2 * i);
        if (host.mirrored(i))
            v.windows |= 2 << (2 * i);
    }
    v.endHandled = planner.endHandled();
    return v;
}

void myscroll::showStill(ScrollHost& host, ScrollPlanner& planner) {
    const View v = viewNow(host, planner);
    if (v == m_shown)
        return;
    m_shown = v;
    const StepInput in = inputNow(host, myy, platform::Clock::instance().microseconds());
    const StepPlan plan = planner.still(in);
    if (plan.kind == StepKind::Tail) {
        const RowCopy halves[] = {plan.top, tailLower(in, host.fieldSize().height())};
        drawStrips(host, halves);
    } else if (plan.kind == StepKind::Plain) {
        drawStrips(host, {&plan.top, 1});
    }
    if (plan.paintBar)
        drawReadBar(host, plan.barValue);
}

void myscroll::showStillNow() {
    ScrollHost& host = ScrollHost::instance();
    takeFieldSize(host);
    // A planner of its own: the one of the run that ended is gone with its
    // loop. A fresh one shows the picture on air alone, since with no run
    // going nothing follows it onto the field.
    ScrollPlanner planner;
    m_shown = View{};
    showStill(host, planner);
}

void myscroll::loop(ScrollHost& host) {
    ScrollPlanner planner;
    auto& clock = platform::Clock::instance();
    while (Globals::mygoing) {
        const std::int64_t start = clock.microseconds();
        if (m_takeFieldSize)
            takeFieldSize(host);
        std::int64_t wait = Globals::promptdelay;
        if (Globals::myrunning) {
            wait = step(host, planner, start);
            // The fields count as showing the position the step moved to,
            // so a pause that follows draws nothing.
            m_shown = viewNow(host, planner);
        } else {
            // Paused: the text stands, but a cue, a jump or new settings
            // show at once. A cycle lasts a refresh, so they show within one.
            showStill(host, planner);
            wait = host.refreshPeriodMicros();
        }
        // Sleep out the step (no processor used); it ends once more than
        // `wait` microseconds have passed since its start.
        platform::sleepUntilMicros(start + wait + 1);
        platform::yieldNow();
    }
}

int myscroll::step(ScrollHost& host, ScrollPlanner& planner, std::int64_t start) {
    int wait = Globals::promptdelay;
    const int buffer = Globals::currentbuffer;
    const StepInput in = inputNow(host, myy, start);
    const StepPlan plan = planner.next(in);

    switch (plan.kind) {
    case StepKind::Paused:
        break;
    case StepKind::Switch:
        Globals::currentbuffer = buffer == 0 ? 1 : 0;
        Globals::curpos = 0;
        Globals::nextcued = false;
        break;
    case StepKind::HandOff:
        handOff(host, planner);
        break;
    case StepKind::Tail: {
        // Both halves reach the screen in one present: a tail step lasts one
        // refresh like any other, so the end of a script does not slow down.
        const RowCopy halves[] = {plan.top, tailLower(in, host.fieldSize().height())};
        drawStrips(host, halves);
        wait = tailWait(Globals::promptdelay, platform::Clock::instance().microseconds() - start);
        break;
    }
    case StepKind::Plain:
        drawStrips(host, {&plan.top, 1});
        break;
    }
    if (plan.paintBar)
        drawReadBar(host, plan.barValue);
    // After the present, so making the next script ready never delays one.
    if (plan.prepareNext && !Globals::amcalibrating)
        host.prepareNext();
    Globals::curpos += Globals::promptmove;
    return wait;
}

void myscroll::handOff(ScrollHost& host, ScrollPlanner& planner) {
    if (Globals::amcalibrating) {
        if (calibration::endpass())
            planner.rearm();
        return;
    }
    // The "*" key has already cued what follows this picture: stepping
    // again would overwrite it unseen.
    if (Globals::nextcued)
        return;
    host.logit(QStringLiteral("Go to next script file"));
    if (systemtypes::isNewsroom(systemtypes::current()))
        host.gonextnrsscript();
    else
        host.gonextscript();
}

void myscroll::drawStrips(ScrollHost& host, std::span<const RowCopy> copies) {
    for (int i = 0; i < ScrollHost::kWindows; ++i) {
        if (!host.fieldVisible(i))
            continue;
        const bool mirrored = host.mirrored(i);
        for (const RowCopy& copy : copies) {
            const script::ScriptPicture& picture =
                mirrored ? Globals::myflipframe[copy.buffer] : Globals::myframe[copy.buffer];
            host.showStrip(i, picture, copy, myx, Globals::mybackcolor);
        }
        host.presentField(i);
    }
}

void myscroll::drawReadBar(ScrollHost& host, int value) {
    const QString label = readBarLabel(value, Globals::readbarheight);
    for (int i = 0; i < 2; ++i) {
        QImage* bar = host.readBar(i);
        if (!bar)
            continue;
        paintReadBar(*bar, Globals::readbarheight, value);
        host.setBarLabel(i, label);
        host.presentBar(i);
    }
}
