#include "newsroom/newsroomdatabase.h"

#include "app/globals.h"
#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomqueries.h"

namespace newsroom {

namespace {
const QString kUser = QStringLiteral("scriptuser");
const QString kDatabase = QStringLiteral("nrs");

// A new link in Globals::nrs, set up but not connected; the previous one is
// closed and let go first, so every connect leaves exactly one link to the
// server.
MySQLCommunityServer& newDatabase(const QString& host, int port, const QString& password) {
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
    return *db;
}

} // namespace

bool openDatabase(const QString& host, int port, const QString& password) {
    return newDatabase(host, port, password).Connect();
}

void openDatabaseOnceAnswering(const QString& host, int port, const QString& password,
                               const QString& reason) {
    newDatabase(host, port, password).ConnectOnceAnswering(reason);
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
