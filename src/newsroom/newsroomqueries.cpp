#include "newsroom/newsroomqueries.h"

#include "newsroom/mysqlcommunityserver.h"
#include "newsroom/newsroomids.h"
#include "newsroom/relaytext.h"

namespace newsroom {

void useNewsroomCharacterSet(MySQLCommunityServer& db) {
    db.SessionStatement = QStringLiteral("SET NAMES'utf8';");
}

void setNewsroomCharacterSet(MySQLCommunityServer& db) {
    useNewsroomCharacterSet(db);
    db.SQLExecute(db.SessionStatement);
}

void useOneWaitPerOutage(MySQLCommunityServer& db) {
    db.OneWaitPerOutage = true;
    // A lock is not waited for; a server whose least wait is a second takes
    // that instead.
    db.WatchSessionStatement = QStringLiteral("SET SESSION lock_wait_timeout=0");
}

RecordSet selectDictionary(MySQLCommunityServer& db) {
    return db.SQLSelectCursor(QStringLiteral("select * from dictionary_t"));
}

RecordSet selectScriptMasterFolders(MySQLCommunityServer& db) {
    return db.SQLSelectCursor(QStringLiteral("select * from scripts_mfolders"));
}

RecordSet selectScriptSubFolders(MySQLCommunityServer& db, const QString& masterId) {
    return selectByIds(db, QStringLiteral("select * from Scripts_SFolders where SSFolderparent=?"),
                       {masterId});
}

RecordSet selectFolderScripts(MySQLCommunityServer& db, const QString& masterId, const QString& subId,
                              const QString& edLevel) {
    QString statement =
        QStringLiteral("select ScriptSlug,ScriptStatus,ScriptEdStatus,ScriptID,ScriptUser from "
                       "scripts_t where ScriptMfolder=? AND ScriptSFolder=?");
    QStringList ids{masterId, subId};
    if (edLevel != QLatin1String("0")) {
        statement += QStringLiteral(" AND ScriptEdStatus=?");
        ids << edLevel;
    }
    statement += QStringLiteral(" order by Scriptslug");
    return selectByIds(db, statement, ids);
}

RecordSet selectEditorialLevels(MySQLCommunityServer& db) {
    return db.SQLSelectCursor(QStringLiteral("Select * from edlevels_t order by 'level'"));
}

RecordSet selectRundownMasterFolders(MySQLCommunityServer& db) {
    return db.SQLSelectCursor(QStringLiteral("select * from rundowns_mfolders order by rdmorder"));
}

RecordSet selectRundownSubFolders(MySQLCommunityServer& db, const QString& masterId) {
    return selectByIds(
        db, QStringLiteral("select * from rundowns_sfolders where RDSFolderparent=? order by rdsorder"),
        {masterId});
}

RecordSet selectFolderRundowns(MySQLCommunityServer& db, const QString& masterId, const QString& subId) {
    return selectByIds(db,
                       QStringLiteral("select rdid,rdname,rdairtime,rdtrt,rdstatus from "
                                      "rundowns_t where rdmfolderid=? AND rdsfolderid=?"),
                       {masterId, subId});
}

RecordSet selectRundownItems(MySQLCommunityServer& db, const QString& rundownId) {
    return selectByIds(db,
                       QStringLiteral("select distinct * from rundownitems_t left join scripts_t on "
                                      "rundownitems_t.rdiscriptid=scripts_t.scriptid "
                                      "where rundownitems_t.rdparentid=? order by rundownitems_t.rdorder"),
                       {rundownId});
}

// The rundown id of these two is compared as text, as it stands.
RecordSet selectRundownAutoPage(MySQLCommunityServer& db, const QString& rundownId) {
    return db.SQLSelectCursor(QStringLiteral("Select rdautopage from rundowns_t where rdid=?"), {rundownId});
}

RecordSet selectRundownRoles(MySQLCommunityServer& db, const QString& rundownId) {
    return db.SQLSelectCursor(QStringLiteral("select rdroles from rundowns_t where rdid=?"), {rundownId});
}

bool writeItemState(MySQLCommunityServer& db, const QString& itemId, const QString& state) {
    // The id goes in as the bytes the relay gave it, which a text value
    // could not carry (it reaches the server as UTF-8).
    const QVariant id = relayIdValue(itemId);
    // The read that asks whether the write would get through waits where
    // the write waits: behind another session's lock on the row too, which
    // a plain read passes. A write waiting to be made again is then not
    // sent while the row is still held, to wait once more.
    db.SQLExecute(
        QStringLiteral("update rundownitems_t set RDIState=?  where RDItemID=?"), {state, id},
        MySQLCommunityServer::Repeat::Safe,
        {QStringLiteral("select RDIState from rundownitems_t where RDItemID=? lock in share mode"), {id}});
    return !db.Error();
}

QString itemStateStatementText(const QString& itemId, const QString& state) {
    return QStringLiteral("update rundownitems_t set RDIState='") + state +
           QStringLiteral("'  where RDItemID='") + itemId + QLatin1Char('\'');
}

} // namespace newsroom
