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

namespace Globals {

namespace {
const QString kConnectError = QStringLiteral("Startup Connect Error");
} // namespace

void connectdb() {
    Controlwin* window = Controlwin::instance();
    const QString password = prefkeys::readText(prefkeys::Key::MySqlPassword);
    // On air, a server the link already found silent costs the new link no
    // wait: the text would stand a second time for the same outage. The new
    // link, with the new settings, is made once the server answers.
    if (mygoing && nrs && nrs->NotAnswering()) {
        const QString reason = nrs->ErrorMessage();
        newsroom::openDatabaseOnceAnswering(mysqlip, mysqlport, password, reason);
        window->connectNotMade(kConnectError + reason);
        return;
    }
    if (!newsroom::openDatabase(mysqlip, mysqlport, password)) {
        window->connectNotMade(kConnectError + (nrs ? nrs->ErrorMessage() : QString()));
        return;
    }
    isdbconnected = true;
    if (!myrelayip.isEmpty())
        window->connectrelay();
    getdictionary();
    window->domfolderlist();
    window->dordmfolderlist();
    window->connectMade();
}

} // namespace Globals
