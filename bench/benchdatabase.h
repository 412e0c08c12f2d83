#pragma once
// Shared by the benchmarks that read scripts from the newsroom database: a
// database of their own on the tests' throw-away MariaDB server, holding a
// scripts table with the scripts given.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <cstdio>
#include <vector>

namespace bench {

struct ScriptRow {
    QString id;
    QString slug;
    QString body;
};

// Makes `database` afresh with a scripts table of these rows; false (and
// why on standard error) when that fails.
inline bool makeScriptsDatabase(int port, const QString& database, const std::vector<ScriptRow>& rows) {
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("setup"));
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(port);
        db.setUserName(QStringLiteral("root"));
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& sql :
             {"DROP DATABASE IF EXISTS " + database, "CREATE DATABASE " + database + " CHARACTER SET utf8mb4",
              "CREATE TABLE " + database +
                  ".scripts_t (scriptid VARCHAR(64) PRIMARY KEY, scriptslug VARCHAR(255), "
                  "scriptbody MEDIUMTEXT) CHARACTER SET utf8mb4"})
            ok = ok && q.exec(sql);
        for (const ScriptRow& row : rows) {
            ok = ok && q.prepare("INSERT INTO " + database + ".scripts_t VALUES (?, ?, ?)");
            q.addBindValue(row.id);
            q.addBindValue(row.slug);
            q.addBindValue(row.body);
            ok = ok && q.exec();
        }
        if (!ok)
            std::fprintf(stderr, "database set-up failed: %s\n", qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return ok;
}

} // namespace bench
