#pragma once
// The program's own link to the newsroom database, Globals::nrs: opened
// afresh by every connect (start-up, preferences OK), healed by the
// connection itself when the server drops it, and closed once at the end.
//
// The GUI thread waits on this link, so one answer may take no longer than
// a connect may: a server that stops answering holds an operator action for
// a few seconds at most, and only once until it is seen answering again.

#include <QString>

namespace newsroom {

constexpr int kGuiReadTimeoutSeconds = 3;

// Closes the previous link, then opens a new one to the newsroom database
// "nrs" on host:port as the newsroom's script account, in the newsroom's
// character set. False when the server did not take it; the link then still
// stands in Globals::nrs with its error message, and later statements try
// to open it again.
bool openDatabase(const QString& host, int port, const QString& password);

// The same link, made without waiting for a server already known not to
// answer (`reason`): statements fail at once until the server is seen
// answering, with the new settings.
void openDatabaseOnceAnswering(const QString& host, int port, const QString& password, const QString& reason);

// Closes the link and lets go of it, so no Qt Sql connection outlives the
// application object; harmless when there is none.
void closeDatabase();

} // namespace newsroom
