#include "newsroomdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace zirtest {

int testMysqlPort() {
    // The result is 0 when the variable is unset or not a number, and 0 is read throughout as "no
    // test server".
    return qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT");
}

void requireTestServer() {
    // In a void helper, a failed ASSERT returns only from the helper. The failure is recorded on
    // the calling test, which goes on unless it checks for it.
    ASSERT_NE(testMysqlPort(), 0) << "ZIR_TEST_MYSQL_PORT is not set: run the tests through tools/test";
    ASSERT_TRUE(QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL"))) << "the QMYSQL driver is missing";
}

std::shared_ptr<MySQLCommunityServer> rootConnection(const QString& database) {
    auto db = std::make_shared<MySQLCommunityServer>();
    db->Host = QStringLiteral("127.0.0.1");
    db->Port = testMysqlPort();
    db->UserName = QStringLiteral("root");
    db->DatabaseName = database;
    return db;
}

std::shared_ptr<MySQLCommunityServer> scriptuserConnection() {
    // It starts from the root connection to nrs and swaps in the scriptuser account.
    auto db = rootConnection(QStringLiteral("nrs"));
    db->UserName = QStringLiteral("scriptuser");
    db->Password = QStringLiteral("tulpa");
    return db;
}

namespace {
QString runClient(const QStringList& args, const QByteArray& input) {
    QProcess client;
    // --no-defaults keeps option files from changing the connection. The server is reached through
    // the socket named in ZIR_TEST_MYSQL_SOCKET.
    QStringList all{QStringLiteral("--no-defaults"),
                    QStringLiteral("--socket=") + qEnvironmentVariable("ZIR_TEST_MYSQL_SOCKET"),
                    QStringLiteral("-uroot")};
    client.start(QStringLiteral("mariadb"), all + args);
    if (!client.waitForStarted(10000))
        return QStringLiteral("the mariadb client did not start");
    client.write(input);
    // Closing stdin ends the client's input, so it runs the statements and exits.
    client.closeWriteChannel();
    if (!client.waitForFinished(60000))
        return QStringLiteral("the mariadb client did not finish");
    // A crash or a nonzero exit code returns what the client printed on stderr.
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return QString::fromUtf8(client.readAllStandardError());
    return QString();
}
} // namespace

QString rootSql(const QString& sql, const QString& database) {
    QStringList args;
    // A database name passed as a positional argument becomes the client's default database.
    if (!database.isEmpty())
        args << database;
    return runClient(args, sql.toUtf8());
}

QString makeNewsroomCopy(const QString& database) {
    // Both %1 take the same name. Example: "nrs_4242" is dropped, then created again empty.
    const QString made = rootSql(QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` "
                                                "CHARACTER SET utf8mb4;")
                                     .arg(database));
    if (!made.isEmpty())
        return made;
    QFile fixture(QStringLiteral(ZIR_FIXTURES "/newsroom/nrs.sql"));
    if (!fixture.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + fixture.fileName();
    // The fixture's statements run inside the new database as one input.
    return runClient({database}, fixture.readAll());
}

QString makeScriptsDatabase(const QString& database, const std::vector<ScriptRow>& rows) {
    QString problem;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("zirtest-setup"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(testMysqlPort());
        db.setUserName(QStringLiteral("root"));
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            QSqlQuery q(db);
            const auto exec = [&](const QString& sql, const QVariantList& values = {}) {
                // Once a statement fails, the later ones are skipped, so problem keeps the first
                // error.
                if (!problem.isEmpty())
                    return;
                bool ok = q.prepare(sql);
                for (const QVariant& v : values)
                    q.addBindValue(v);
                if (!(ok && q.exec()))
                    problem = q.lastError().text();
            };
            exec("DROP DATABASE IF EXISTS " + database);
            exec("CREATE DATABASE " + database + " CHARACTER SET utf8mb4");
            exec("CREATE TABLE " + database +
                 ".scripts_t (scriptid VARCHAR(64) PRIMARY KEY, scriptslug VARCHAR(255), "
                 "scriptbody MEDIUMTEXT) CHARACTER SET utf8mb4");
            // Each value is bound through a placeholder, so quotes or backslashes in a body are
            // stored unchanged.
            for (const ScriptRow& row : rows)
                exec("INSERT INTO " + database +
                         ".scripts_t (scriptid, scriptslug, scriptbody) VALUES (?, ?, ?)",
                     {row.id, row.slug, row.body});
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("zirtest-setup"));
    return problem;
}

void dropDatabase(const QString& database) {
    // With no server, this returns quietly, so teardown code can call it unconditionally.
    if (testMysqlPort() == 0 || !QSqlDatabase::isDriverAvailable(QStringLiteral("QMYSQL")))
        return;
    auto db = rootConnection(QString());
    if (db->Connect())
        db->SQLSelect("DROP DATABASE IF EXISTS " + database, {});
}

QString privateDatabaseName(const QString& stem) {
    // Example: the stem "nrs" in process 4242 gives "nrs_4242".
    return QStringLiteral("%1_%2").arg(stem).arg(QCoreApplication::applicationPid());
}

} // namespace zirtest
