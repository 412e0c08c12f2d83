/*
 * Turns id text into bound integer values and hands out the shared connection and record sets as
 * references, raising NilObjectException when either is missing. selectByIds parses every id
 * before anything is sent, so one bad id in the list sends no statement at all.
 */
#include "newsroom/newsroomids.h"

#include "app/errors.h"
#include "app/globals.h"

namespace newsroom {

std::optional<int> parseId(const QString& text) {
    bool ok = false;
    // toInt fails on values outside the int range, so "3000000000" gives no value rather than a
    // wrapped number.
    const int id = text.trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return id;
}

std::shared_ptr<DatabaseCursor> selectByIds(MySQLCommunityServer& db, const QString& statement,
                                            const QStringList& ids) {
    QVariantList values;
    for (const QString& text : ids) {
        const std::optional<int> id = parseId(text);
        if (!id) {
            db.refuse(QStringLiteral("Not a valid id: ") + text);
            return nullptr;
        }
        values << *id;
    }
    return db.SQLSelectCursor(statement, values);
}

MySQLCommunityServer& database() {
    if (!Globals::nrs)
        throw NilObjectException(QStringLiteral("No database connection"));
    return *Globals::nrs;
}

DatabaseCursor& recordSetOrThrow(const std::shared_ptr<DatabaseCursor>& set) {
    if (!set)
        throw NilObjectException(QStringLiteral("No record set"));
    return *set;
}

} // namespace newsroom
