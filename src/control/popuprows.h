#pragma once
// Fills a popup from a newsroom record set: one row a record, the name field
// as its text and the id field, read as an integer, as its tag.

class DatabaseCursor;
class PopupMenu;
class QString;

void fillRows(PopupMenu& popup, DatabaseCursor& set, const QString& nameField, const QString& idField);
