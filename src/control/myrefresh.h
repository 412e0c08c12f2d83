#pragma once
// The folder-scan thread: one pass over the script folder that appends every
// script file not listed before to the source list. It yields after each
// item, so a large folder never holds up the window or the scroll thread.

#include "app/basictypes.h"
#include "platform/coop.h"

class myrefresh : public platform::CoopThread {
public:
    // Starts a new pass over Globals::curdir at thread priority 1; it begins
    // when the main loop next lets the threads run. A pass asked for while
    // another is running is held and runs once after it.
    static void start();
    // True while a pass is started or running.
    static bool busy();

protected:
    void Event_Run() override;

private:
    // Returns whether the pass ran to its end.
    bool scan(const FolderItem& folder, bool& added);
    void listItem(const FolderItem& folder, const QString& name, bool& added);
};
