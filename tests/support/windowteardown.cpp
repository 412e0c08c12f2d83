/*
 * Deletes each single-instance window that exists, then delivers pending deferred deletions so no
 * window outlives the test.
 */
#include "windowteardown.h"

#include "control/controlwin.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"

namespace zirtest {

namespace {

template <class Window> void destroy() {
    if (Window::exists())
        delete Window::instance();
}

} // namespace

void destroyWindows() {
    destroy<Controlwin>();
    destroy<PromptWin>();
    destroy<Promptwin2>();
    destroy<Promptwin3>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace zirtest
