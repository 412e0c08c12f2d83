#pragma once
// Folder and rundown ids travel as decimal text (popup row tags, hidden
// captions). Before one goes into a statement it must read as a 32-bit
// integer; anything else never reaches the server.
#include "newsroom/mysqlcommunityserver.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace newsroom {

// The id as a 32-bit integer, blanks around it allowed; no value otherwise.
std::optional<int> parseId(const QString& text);

// Runs the select with the ids bound, in order, to its "?" placeholders.
// When one id is not a whole number nothing is sent: the result is null, as
// for a statement the server refused, and the connection's error names it.
std::shared_ptr<DatabaseCursor> selectByIds(MySQLCommunityServer& db, const QString& statement,
                                            const QStringList& ids);

// The connection every statement uses; a missing one is the nil-object
// failure of using it, raised to the caller.
MySQLCommunityServer& database();

// A record set that the caller reads without testing for one: a missing one
// is the nil-object failure of reading it, raised to the caller.
DatabaseCursor& recordSetOrThrow(const std::shared_ptr<DatabaseCursor>& set);

} // namespace newsroom
