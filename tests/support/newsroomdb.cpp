#include "newsroomdb.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <gtest/gtest.h>

namespace zirtest {

int testMysqlPort() {
    return qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT");
}

void requireTestServer() {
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
    auto db = rootConnection(QStringLiteral("nrs"));
    db->UserName = QStringLiteral("scriptuser");
    db->Password = QStringLiteral("tulpa");
    return db;
}

namespace {
QString runClient(const QStringList& args, const QByteArray& input) {
    QProcess client;
    QStringList all{QStringLiteral("--no-defaults"),
                    QStringLiteral("--socket=") + qEnvironmentVariable("ZIR_TEST_MYSQL_SOCKET"),
                    QStringLiteral("-uroot")};
    client.start(QStringLiteral("mariadb"), all + args);
    if (!client.waitForStarted(10000))
        return QStringLiteral("the mariadb client did not start");
    client.write(input);
    client.closeWriteChannel();
    if (!client.waitForFinished(60000))
        return QStringLiteral("the mariadb client did not finish");
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return QString::fromUtf8(client.readAllStandardError());
    return QString();
}
} // namespace

QString rootSql(const QString& sql, const QString& database) {
    QStringList args;
    if (!database.isEmpty())
        args << database;
    return runClient(args, sql.toUtf8());
}

QString makeNewsroomCopy(const QString& database) {
    const QString made = rootSql(QStringLiteral("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` "
                                                "CHARACTER SET utf8mb4;")
                                     .arg(database));
    if (!made.isEmpty())
        return made;
    QFile fixture(QStringLiteral(ZIR_FIXTURES "/newsroom/nrs.sql"));
    if (!fixture.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read ") + fixture.fileName();
    return runClient({database}, fixture.readAll());
}

QString privateDatabaseName(const QString& stem) {
    return QStringLiteral("%1_%2").arg(stem).arg(QCoreApplication::applicationPid());
}

} // namespace zirtest
