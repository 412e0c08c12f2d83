#pragma once
// Where the preferences window's OK stores the settings: the preferences
// store and file by default, a recording store in tests. The operations are
// the store's typed setters; nothing here reads.

#include "app/basictypes.h"

#include <QString>

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual void SetPrefString(const QString& key, const QString& value) = 0;
    virtual void SetPrefNumber(const QString& key, int value) = 0;
    virtual void SetPrefBoolean(const QString& key, bool value) = 0;
    virtual void SetPrefColor(const QString& key, Color value) = 0;
    // An empty folder removes the key.
    virtual void SetPrefFolderItem(const QString& key, const FolderItem& folder) = 0;
    virtual void WritePrefsFile() = 0;

    // The store in use: the program's preferences store and file unless a
    // test installed another; nullptr puts the file back.
    static PrefsStore& active();
    static void install(PrefsStore* store);
};
