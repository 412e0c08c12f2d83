// Starting the scroll thread, a member of the main prompter window.
#include "app/globals.h"
#include "prompter/myscroll.h"
#include "prompter/promptwin.h"

void PromptWin::startrunning() {
    using namespace Globals;
    // A loop that was killed or died leaves mygoing set with nothing
    // scrolling; a start then runs the thread again instead of only
    // un-pausing a loop that is gone.
    const bool looping = newscroll && newscroll->isRunning();
    if (!mygoing || !looping) {
        mygoing = true;
        if (newscroll) {
            // A loop still finishing its last step would go on at the old
            // position; a new run starts from the top.
            if (newscroll->isRunning())
                newscroll->Kill();
            newscroll->Run();
        } else {
            newscroll = std::make_shared<myscroll>();
            newscroll->Priority = g_threadpriority;
            newscroll->Run();
            logit(QStringLiteral("New Thread"));
        }
    }
    myrunning = true;
}
