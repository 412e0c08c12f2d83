#include "newsroom/newsroomdatabase.h"

#include "app/globals.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"

namespace newsroom {

namespace {
const QString kUser = QStringLiteral("scriptuser");
const QString kDatabase = QStringLiteral("nrs");
} // namespace

bool openDatabase(const QString& host, int port, const QString& password) {
    // The previous link is closed and let go before the new one is made, so
    // every connect leaves exactly one link to the server.
    closeDatabase();
    auto db = std::make_shared<MySQLCommunityServer>();
    db->Host = host;
    db->Port = port;
    db->UserName = kUser;
    db->Password = password;
    db->DatabaseName = kDatabase;
    db->ReadTimeoutSeconds = kGuiReadTimeoutSeconds;
    useNewsroomCharacterSet(*db);
    // The GUI thread waits on this link: a server that stops answering may
    // hold it once, not at every statement until it answers again.
    useOneWaitPerOutage(*db);
    Globals::nrs = db;
    return db->Connect();
}

void closeDatabase() {
    if (!Globals::nrs)
        return;
    // Callers may still hold the object for a moment; closed, it sends
    // nothing more and opens nothing again.
    Globals::nrs->Close();
    Globals::nrs.reset();
}

} // namespace newsroom
