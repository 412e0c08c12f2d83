#include "prompter/calibration.h"

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "prompter/prompterhooks.h"
#include "prompter/scrollhost.h"

#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace calibration {

namespace {
constexpr int kLongestDelay = 500;
}

int passSeconds(double startTicks, double stopTicks) {
    return int(std::trunc((stopTicks - startTicks) / 60.0));
}

Decision decide(int seconds, int delay, int lastdelay) {
    if (seconds == 9)
        return {Outcome::Finished, delay, lastdelay};
    if (seconds > 9 && delay == 0)
        return {Outcome::GaveUp, delay, lastdelay};
    // The longest delay already gives too short a pass and nothing slower
    // has been seen: halving from here only runs faster, for ever.
    if (seconds < 9 && delay >= kLongestDelay && lastdelay == 0)
        return {Outcome::FieldTooShort, delay, lastdelay};
    if (delay == 0)
        return {Outcome::NextPass, kLongestDelay, 0};
    if (seconds < 9)
        return {Outcome::NextPass, int(std::trunc((delay + lastdelay) / 2.0)), lastdelay};
    return {Outcome::NextPass, int(std::trunc(delay / 2.0)), delay};
}

namespace {

void giveUp() {
    platform::DialogSpec dialog;
    dialog.title = QStringLiteral("No more power captain!");
    dialog.message =
        QStringLiteral("Problem:  When calibrating at maximum available speed the system could not "
                       "scroll at a minimally acceptable speed.");
    dialog.explanation =
        QStringLiteral("If you are using a full screen prompter display please quit the "
                       "application and lower the resolution of you screen. ") +
        QLatin1Char('\n') +
        QStringLiteral("This application works best at 640x480 or 800x600 and any additional "
                       "screen size is really a waste.");
    platform::Dialogs::instance().ask(dialog);
}

// Not the machine's fault: the prompt field is too short for a pass to last
// 9 seconds even at the longest delay, so the slow-machine advice is wrong.
void fieldTooShort() {
    platform::DialogSpec dialog;
    dialog.title = QStringLiteral("Prompt field too short to calibrate");
    dialog.message = QStringLiteral("Problem:  Even at the longest delay a calibration pass took less than 9 "
                                    "seconds, because the prompt field is too short to time.");
    dialog.explanation =
        QStringLiteral("Make the prompt field taller (Preferences, Display, Prompt Field "
                       "Position, Height) and calibrate again. The speed table is unchanged.");
    platform::Dialogs::instance().ask(dialog);
}

// The test picture has replaced the script on air and nothing scrolls any
// more: the windows above must not go on showing a run of that script.
void showRunStopped() {
    if (prompter::hooks().calibrationEnded)
        prompter::hooks().calibrationEnded();
}

} // namespace

bool endpass() {
    using namespace Globals;
    mygoing = false;
    myrunning = false;
    calibrationstop = double(platform::Clock::instance().ticks());
    const int seconds = passSeconds(calibrationstart, calibrationstop);
    const Decision d = decide(seconds, calibrationdelay, lastcalibrationdelay);
    if (d.outcome == Outcome::Finished) {
        amcalibrating = false;
        if (prompter::hooks().buildspeedtable)
            prompter::hooks().buildspeedtable(calibrationdelay);
        showRunStopped();
        platform::Dialogs::instance().messageBox(QStringLiteral("Calibration Finished."));
        return false;
    }
    if (d.outcome == Outcome::GaveUp || d.outcome == Outcome::FieldTooShort) {
        amcalibrating = false;
        showRunStopped();
        if (d.outcome == Outcome::GaveUp)
            giveUp();
        else
            fieldTooShort();
        return false;
    }
    calibrationdelay = d.delay;
    lastcalibrationdelay = d.lastdelay;
    scroll::ScrollHost::instance().logit(QStringLiteral("Calibration Time ") + QString::number(seconds) +
                                         QStringLiteral(" Trying Calibration Delay ") +
                                         QString::number(calibrationdelay));
    curpos = 0;
    calibrationstart = double(platform::Clock::instance().ticks());
    mygoing = true;
    myrunning = true;
    currentbuffer = 0;
    promptdelay = calibrationdelay * 100;
    promptmove = 1;
    return true;
}

QImage testpicture(int width, int height) {
    QImage picture(width, 2 * height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The outline is the pen's ordinary width: a hundred-pixel pen would
    // paint most of a small field red.
    p.setPen(QPen(QColor(255, 0, 0)));
    p.setBrush(QColor(255, 255, 0));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(width, 0), QPointF(width / 2.0, 2.0 * height)}));
    return picture;
}

} // namespace calibration
