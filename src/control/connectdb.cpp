// Opening the newsroom database and what a fresh connection starts: the
// character set, the relay link, the display names and the script and
// rundown folder popups. It lives beside the control window because the
// chain fills the window's popups.
#include "control/connectdb.h"

#include "app/globals.h"
#include "app/prefkeys.h"
#include "control/controlwin.h"
#include "newsroom/database.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomdatabase.h"
#include "platform/dialogs.h"

namespace Globals {

void connectdb() {
    if (!newsroom::openDatabase(mysqlip, mysqlport, prefkeys::readText(prefkeys::Key::MySqlPassword))) {
        platform::Dialogs::instance().messageBox(QStringLiteral("Startup Connect Error") +
                                                 (nrs ? nrs->ErrorMessage() : QString()));
        return;
    }
    isdbconnected = true;
    Controlwin* window = Controlwin::instance();
    if (!myrelayip.isEmpty())
        window->connectrelay();
    getdictionary();
    window->domfolderlist();
    window->dordmfolderlist();
}

} // namespace Globals
