#pragma once
// Ending a test's windows. Every window class of the program is a single
// instance with `exists()` and `instance()`; a test either closes one as the
// operator would (running what closing does) or destroys it outright.
#include <QCoreApplication>
#include <QEvent>

namespace zirtest {

// Closes the window when one is open and lets Qt destroy it at once, so the
// next test starts without it.
template <class Window> void closeWindow() {
    if (Window::exists())
        Window::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Destroys every prompter window and the control window without running what
// closing them does (closing the main prompter window mid-run opens a fresh
// one).
void destroyWindows();

} // namespace zirtest
