#pragma once
// The sample newsroom on the throw-away MariaDB server that tools/test starts
// (tools/testdb loads it as the database nrs, with the account scriptuser).
// Tests that read use nrs as the program does; tests that change data or
// need other contents work on a copy of their own, named after the process.
#include "newsroom/mysqlcommunityserver.h"

#include <QString>
#include <memory>
#include <vector>

namespace zirtest {

int testMysqlPort();
// Fails the calling test when the test server or the MySQL driver is missing.
void requireTestServer();

// A connection, not yet connected, to 127.0.0.1 at the test port.
std::shared_ptr<MySQLCommunityServer> rootConnection(const QString& database);
std::shared_ptr<MySQLCommunityServer> scriptuserConnection();

// Creates (or re-creates) a database holding the sample newsroom; "" on
// success, else what went wrong.
QString makeNewsroomCopy(const QString& database);
// Runs statements as root (several, separated by ";"); "" on success.
QString rootSql(const QString& sql, const QString& database = QString());
// A script row: id, slug, body.
struct ScriptRow {
    QString id;
    QString slug;
    QString body;
};
// Creates (or re-creates) a database holding only a scripts table with these
// rows, every value bound as it is; "" on success, else what went wrong.
QString makeScriptsDatabase(const QString& database, const std::vector<ScriptRow>& rows);
// Drops the database when the test server is there.
void dropDatabase(const QString& database);

// A database name that no other test process uses.
QString privateDatabaseName(const QString& stem);

} // namespace zirtest
