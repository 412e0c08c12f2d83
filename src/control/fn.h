#pragma once
// The folder watcher: re-lists the source list when the watched folder
// gains, loses or renames a file, unless a run is moving. One instance lives
// in Globals::fwatch.

#include "app/basictypes.h"

#include <QFileSystemWatcher>

class fn : public QFileSystemWatcher {
    Q_OBJECT
public:
    fn();

    // Starts reporting changes of that folder (Nil or a missing folder is
    // not watched).
    void Subscribe(const FolderItem& folder);
    // Stops reporting changes of every folder.
    void Unsubscribe();

    // Runs on the main loop after the watched folder changed; the two
    // numbers say nothing the handler needs.
    void Event_DirectoryChanged(int a, int b);
};
