#include "program/shutdown.h"

#include "app/app.h"
#include "app/globals.h"
#include "newsroom/newsroomdatabase.h"
#include "prompter/myscroll.h"
#include "prompter/promptwin.h"
#include "script/scriptpreparer.h"

#include <QSqlDatabase>

namespace program {

void closeLinks() {
    // The run first: a hand-off in progress may be reading from the
    // database. Killing it unwinds its stack while the windows are there.
    Globals::mygoing = false;
    Globals::myrunning = false;
    if (Globals::newscroll)
        Globals::newscroll->Kill();
    Globals::newscroll.reset();

    // The worker thread ends, and its connection closes on that thread.
    if (PromptWin::exists())
        PromptWin::instance()->preparer().close();

    newsroom::closeDatabase();
    Globals::isdbconnected = false;

    Globals::fwatch.reset();
    App::instance().stopListening();

    // Any connection still named (none, when every owner above let go)
    // is removed while the driver can still close it.
    for (const QString& name : QSqlDatabase::connectionNames())
        QSqlDatabase::removeDatabase(name);
}

} // namespace program
