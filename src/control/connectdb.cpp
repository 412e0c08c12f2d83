// Opening the newsroom database and what a fresh connection starts: the
// character set, the relay link, the display names and the script and
// rundown folder popups. It lives beside the control window because the
// chain fills the window's popups.
#include "app/globals.h"
#include "app/prefkeys.h"
#include "control/controlwin.h"
#include "newsroom/database.h"
#include "newsroom/mysqlcommunityserver.h"
#include "platform/dialogs.h"

namespace {
const QString kUser = QStringLiteral("scriptuser");
const QString kDatabase = QStringLiteral("nrs");
} // namespace

namespace Globals {

void connectdb() {
    // The previous connection is closed and let go before the new one is
    // made, so every reconnect leaves exactly one link to the server.
    if (nrs)
        nrs->Close();
    nrs.reset();
    nrs = std::make_shared<MySQLCommunityServer>();
    nrs->Host = mysqlip;
    nrs->Port = mysqlport;
    nrs->UserName = kUser;
    nrs->Password = prefkeys::readText(prefkeys::Key::MySqlPassword);
    nrs->DatabaseName = kDatabase;
    if (!nrs->Connect()) {
        platform::Dialogs::instance().messageBox(QStringLiteral("Startup Connect Error") +
                                                 nrs->ErrorMessage());
        return;
    }
    isdbconnected = true;
    newsroom::setNewsroomCharacterSet(*nrs);
    Controlwin* window = Controlwin::instance();
    if (!myrelayip.isEmpty())
        window->connectrelay();
    getdictionary();
    window->domfolderlist();
    window->dordmfolderlist();
}

} // namespace Globals
