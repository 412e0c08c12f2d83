#pragma once
// The newsroom database connection: a thin wrapper around one QMYSQL
// connection. Statements are always prepared and every outside value goes in
// as a bound parameter, so no value can change a statement. Connecting and
// every answer of the server are bounded by short time-outs, so a server that
// stops answering holds the program for seconds, not minutes.

#include "newsroom/databasecursor.h"

#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <memory>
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

    // Seconds a connect, or one read or write of an answer, may take.
    static constexpr int kConnectTimeoutSeconds = 3;
    static constexpr int kReadTimeoutSeconds = 5;

    bool Connect();
    void Close();
    bool IsConnected() const;
    // The last error the server or the driver reported.
    QString ErrorMessage() const { return m_error; }
    // True when the last statement failed.
    bool Error() const { return m_failed; }

    // Runs a statement that returns no rows, the values bound in order to its
    // "?" placeholders. Error() tells whether it failed.
    void SQLExecute(const QString& statement, const QVariantList& values = {});

    // Runs a select with the values bound in order to its "?" placeholders.
    // The record set, or null when the statement fails (ErrorMessage() says why).
    std::shared_ptr<DatabaseCursor> SQLSelectCursor(const QString& statement,
                                                    const QVariantList& values = {});

    // The same select as plain rows: no value when the statement fails.
    std::optional<std::vector<QSqlRecord>> SQLSelect(const QString& statement, const QVariantList& values);

    // Names a failure without asking the server, for a statement that was
    // refused before it was sent; the next select or execute clears it.
    void refuse(const QString& message);

private:
    bool run(const QString& statement, const QVariantList& values, QSqlRecord* shape,
             std::vector<QSqlRecord>* rows);

    QString m_connectionName;
    QString m_error;
    bool m_failed = false;
};

namespace newsroom {

// Every connection to the newsroom talks in the character set the newsroom
// system writes its text in; set right after connecting, so two connections
// read the same text the same way.
void setNewsroomCharacterSet(MySQLCommunityServer& db);

} // namespace newsroom
