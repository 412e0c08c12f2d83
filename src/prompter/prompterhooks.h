#pragma once
// What the prompter windows ask of the windows above them: the operator's
// key map and speed display live with the control window, the speed lists
// with the preferences window, and the scroll thread's host over the real
// windows hands on to the control window's next script; the end of a
// calibration run leaves the control window's run stopped. The program fills
// these where it is put together; an empty hook does nothing.

#include <QString>
#include <functional>

namespace scroll {
class ScrollHost;
}

namespace prompter {

struct Hooks {
    std::function<void(const QString&)> keydown;     // Globals::mykeydown
    std::function<void(const QString&)> showSpeed;   // the control window's speed display
    std::function<void(int)> buildspeedtable;        // Globals::buildspeedtable
    std::function<scroll::ScrollHost&()> windowHost; // scroll::windowScrollHost
    std::function<void()> calibrationEnded;          // the control window shows the run stopped
};

Hooks& hooks();

} // namespace prompter
