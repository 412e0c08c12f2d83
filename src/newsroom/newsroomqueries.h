#pragma once
// Every statement the prompter sends to the newsroom database, one named
// function each. Every outside value is a bound parameter; ids that the
// statement compares as numbers must read as 32-bit integers or nothing is
// sent. A select gives its record set, or null when it failed (the
// connection's ErrorMessage says why).

#include "newsroom/databasecursor.h"

#include <QString>
#include <memory>

class MySQLCommunityServer;

namespace newsroom {

using RecordSet = std::shared_ptr<DatabaseCursor>;

// Every connection to the newsroom talks in the character set the newsroom
// system writes its text in; set right after connecting, and again after
// every reconnect, so two connections read the same text the same way.
void setNewsroomCharacterSet(MySQLCommunityServer& db);
// The same for a connection not opened yet: its connect sends it.
void useNewsroomCharacterSet(MySQLCommunityServer& db);

// The GUI thread's link waits for a silent server once per outage. The
// watch that looks for its answer is refused at once by a table lock and
// asks again a second later, so a long lock leaves no pile of waiting
// questions, and it tells a locked table from the others without waiting.
void useOneWaitPerOutage(MySQLCommunityServer& db);

// The display names and their help texts.
RecordSet selectDictionary(MySQLCommunityServer& db);

// Script folders, scripts and editorial levels of the "Database" type.
RecordSet selectScriptMasterFolders(MySQLCommunityServer& db);
RecordSet selectScriptSubFolders(MySQLCommunityServer& db, const QString& masterId);
// The scripts of one folder pair by slug; `edLevel` "0" is every level.
RecordSet selectFolderScripts(MySQLCommunityServer& db, const QString& masterId, const QString& subId,
                              const QString& edLevel);
RecordSet selectEditorialLevels(MySQLCommunityServer& db);

// Rundown folders and the rundowns of one folder pair.
RecordSet selectRundownMasterFolders(MySQLCommunityServer& db);
RecordSet selectRundownSubFolders(MySQLCommunityServer& db, const QString& masterId);
RecordSet selectFolderRundowns(MySQLCommunityServer& db, const QString& masterId, const QString& subId);

// One rundown: its items joined with their scripts in running order, its
// auto-page flag and its roles.
RecordSet selectRundownItems(MySQLCommunityServer& db, const QString& rundownId);
RecordSet selectRundownAutoPage(MySQLCommunityServer& db, const QString& rundownId);
RecordSet selectRundownRoles(MySQLCommunityServer& db, const QString& rundownId);

// Writes an item's state: "SKIP", or one blank to clear it. The item id is
// bound exactly as it is given. The same write twice leaves the same row,
// so it is sent again once when the link was found lost. True when the
// server took it. Should it go unanswered, a read of the same row that
// waits for a lock on it asks whether the server answers again.
bool writeItemState(MySQLCommunityServer& db, const QString& itemId, const QString& state);
// The same write as the operator reads it in an error report.
QString itemStateStatementText(const QString& itemId, const QString& state);

} // namespace newsroom
