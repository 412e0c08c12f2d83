#include "control/fn.h"

#include "app/globals.h"
#include "control/controlwin.h"
#include "platform/systemlog.h"

#include <QFileInfo>

fn::fn() {
    connect(this, &QFileSystemWatcher::directoryChanged, this, [this] { Event_DirectoryChanged(0, 0); });
}

void fn::Subscribe(const FolderItem& folder) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        addPath(folder);
}

void fn::Unsubscribe() {
    const QStringList watched = directories() + files();
    if (!watched.isEmpty())
        removePaths(watched);
}

void fn::Event_DirectoryChanged(int, int) {
    // A moving run must not be disturbed; the change is simply not
    // remembered, and "Refresh Directory" picks it up later.
    if (Globals::myrunning)
        return;
    platform::systemLog(QStringLiteral("ZIR Prompter: Starting DirectoryChange"));
    Controlwin::instance()->refreshdir();
    platform::systemLog(QStringLiteral("ZIR Prompter: Finished DirectoryChange"));
}
