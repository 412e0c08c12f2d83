/*
 * Looks up one script by id with a parameterized select and turns the first row returned into a
 * ScriptRecord holding its slug and body.
 */
#include "newsroom/scriptrecord.h"

#include "newsroom/mysqlcommunityserver.h"

namespace newsroom {

std::optional<ScriptRecord> fetchScript(MySQLCommunityServer& server, const QString& scriptId) {
    const auto rows = server.SQLSelect(
        QStringLiteral("Select scriptid,scriptslug,scriptbody from scripts_t where scriptid=?"), {scriptId});
    // A failed query and an id with no row both give no value, so the caller cannot tell them
    // apart.
    if (!rows || rows->empty())
        return std::nullopt;
    const QSqlRecord& row = rows->front();
    return ScriptRecord{row.value(QStringLiteral("scriptslug")).toString(),
                        row.value(QStringLiteral("scriptbody")).toString()};
}

} // namespace newsroom
