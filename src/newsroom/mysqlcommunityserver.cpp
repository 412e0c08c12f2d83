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
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    m_error.clear();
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

std::optional<std::vector<QSqlRecord>> MySQLCommunityServer::SQLSelect(const QString& statement,
                                                                       const QVariantList& values) {
    if (!IsConnected()) {
        m_error = QStringLiteral("Not connected");
        return std::nullopt;
    }
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(statement)) {
        m_error = query.lastError().text();
        return std::nullopt;
    }
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec()) {
        m_error = query.lastError().text();
        return std::nullopt;
    }
    std::vector<QSqlRecord> rows;
    while (query.next())
        rows.push_back(query.record());
    m_error.clear();
    return rows;
}
