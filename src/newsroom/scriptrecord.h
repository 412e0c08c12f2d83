#pragma once
// One script as the newsroom database keeps it.
#include <QString>
#include <optional>

class MySQLCommunityServer;

namespace newsroom {

struct ScriptRecord {
    QString slug;
    QString body;
};

// The script of that id; no value when the query fails or finds no row.
std::optional<ScriptRecord> fetchScript(MySQLCommunityServer& server, const QString& scriptId);

} // namespace newsroom
