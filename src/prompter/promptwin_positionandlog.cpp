// Jumps of the scroll position and the running log, services of the main
// prompter window.
#include "app/globals.h"
#include "platform/clock.h"
#include "platform/systemlog.h"
#include "prompter/clocktext.h"
#include "prompter/positionjump.h"
#include "prompter/promptwin.h"

void PromptWin::jump(int delta) {
    const int buffer = Globals::currentbuffer;
    // Before any script is rendered there is no picture to jump in.
    if (buffer < 0 || buffer >= int(Globals::myframe.size()) ||
        Globals::myframe[std::size_t(buffer)].isNull())
        return;
    const int height = Globals::myframe[std::size_t(buffer)].height();
    Globals::curpos = positionjump::target(Globals::curpos, delta, height);
}

void PromptWin::logit(const QString& text) {
    const QDateTime now = platform::Clock::instance().now();
    platform::systemLog(clocktext::longTime(now.time()) + QLatin1Char(' ') + text);
}
