#pragma once
// The orderly end of the program, run once the event loop has ended and
// before the application object goes.

namespace program {

// Closes every link the program holds to the outside while the toolkit and
// its database driver are still there: the run, the newsroom database
// connection, the script preparer's own connection, the folder watcher and
// the application-event server; then removes every database connection
// left. Whatever owns a newsroom link closes it here. Safe to run twice.
void closeLinks();

} // namespace program
