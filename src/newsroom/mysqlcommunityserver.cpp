#include "newsroom/mysqlcommunityserver.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {
QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("zir-mysql-%1").arg(++counter);
}
} // namespace

MySQLCommunityServer::MySQLCommunityServer() : m_connectionName(nextConnectionName()) {}

MySQLCommunityServer::~MySQLCommunityServer() {
    Close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool MySQLCommunityServer::Connect() {
    Close();
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_connectionName);
    db.setHostName(Host);
    db.setPort(Port);
    db.setUserName(UserName);
    db.setPassword(Password);
    db.setDatabaseName(DatabaseName);
    db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;"
                                        "MYSQL_OPT_WRITE_TIMEOUT=%2")
                             .arg(kConnectTimeoutSeconds)
                             .arg(kReadTimeoutSeconds));
    if (!db.open()) {
        m_error = db.lastError().text();
        m_failed = true;
        return false;
    }
    m_error.clear();
    m_failed = false;
    return true;
}

void MySQLCommunityServer::Close() {
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
}

bool MySQLCommunityServer::IsConnected() const {
    return QSqlDatabase::contains(m_connectionName) &&
           QSqlDatabase::database(m_connectionName, false).isOpen();
}

void MySQLCommunityServer::refuse(const QString& message) {
    m_error = message;
    m_failed = true;
}

bool MySQLCommunityServer::run(const QString& statement, const QVariantList& values, QSqlRecord* shape,
                               std::vector<QSqlRecord>* rows) {
    if (!IsConnected()) {
        refuse(QStringLiteral("Not connected"));
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        refuse(query.lastError().text());
        return false;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        refuse(query.lastError().text());
        return false;
    }
    if (shape)
        *shape = query.record();
    if (rows)
        while (query.next())
            rows->push_back(query.record());
    m_error.clear();
    m_failed = false;
    return true;
}

void MySQLCommunityServer::SQLExecute(const QString& statement, const QVariantList& values) {
    run(statement, values, nullptr, nullptr);
}

std::shared_ptr<DatabaseCursor> MySQLCommunityServer::SQLSelectCursor(const QString& statement,
                                                                      const QVariantList& values) {
    QSqlRecord shape;
    std::vector<QSqlRecord> rows;
    if (!run(statement, values, &shape, &rows))
        return nullptr;
    return std::make_shared<DatabaseCursor>(std::move(shape), std::move(rows));
}

std::optional<std::vector<QSqlRecord>> MySQLCommunityServer::SQLSelect(const QString& statement,
                                                                       const QVariantList& values) {
    std::vector<QSqlRecord> rows;
    if (!run(statement, values, nullptr, &rows))
        return std::nullopt;
    return rows;
}

namespace newsroom {

void setNewsroomCharacterSet(MySQLCommunityServer& db) {
    db.SQLExecute(QStringLiteral("SET NAMES'utf8';"));
}

} // namespace newsroom
