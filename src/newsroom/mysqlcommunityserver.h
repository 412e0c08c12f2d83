#pragma once
// The newsroom database connection: a thin wrapper around one QMYSQL
// connection. Statements are always prepared and every outside value goes in
// as a bound parameter, so no value can change a statement.

#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

class MySQLCommunityServer {
public:
    MySQLCommunityServer();
    ~MySQLCommunityServer();
    MySQLCommunityServer(const MySQLCommunityServer&) = delete;
    MySQLCommunityServer& operator=(const MySQLCommunityServer&) = delete;

    QString Host;
    int Port = 3306;
    QString UserName;
    QString Password;
    QString DatabaseName;

    bool Connect();
    void Close();
    bool IsConnected() const;
    // The last error the server or the driver reported.
    QString ErrorMessage() const { return m_error; }

    // Runs a select with the values bound, in order, to its "?" placeholders.
    // No value when the statement fails; otherwise every row it returned.
    std::optional<std::vector<QSqlRecord>> SQLSelect(const QString& statement, const QVariantList& values);

private:
    QString m_connectionName;
    QString m_error;
};
