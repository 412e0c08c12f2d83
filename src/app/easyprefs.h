#pragma once
// The program's settings: named text values kept in memory in the order they
// were read or first set, loaded once from the preferences file and written
// back whole only when asked. Typed forms are conversions of the text.
//
// The file holds a name line and a value line per setting, each ended by
// "\n". Bytes that are not valid UTF-8 are kept as they were read, so a file
// comes back from a load and a rewrite exactly as it was.

#include "app/basictypes.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace EasyPrefs {

// The preferences file exists but cannot be read, or there is no
// preferences folder.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The preferences file could not be replaced; the old file is left whole.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

extern FolderItem prefFile;
// Parallel arrays; entry 0 is never used, entries 1..size-1 are the settings.
extern std::vector<QString> prefNames;
extern std::vector<QString> prefItems;

// The user's preferences folder ("" when the system names none).
QString preferencesFolder();

// Keeps the named file in the preferences folder (or in the given folder)
// as prefFile and loads it into a fresh store; a missing file is created
// empty. Throws ReadError when the file cannot be read or there is no folder.
void InitPrefFile(const QString& name);
void InitPrefFile(const QString& name, const QString& folder);

QString GetPrefString(const QString& name, const QString& fallback);
int GetPrefNumber(const QString& name, int fallback);
bool GetPrefBoolean(const QString& name, bool fallback);
Color GetPrefColor(const QString& name, Color fallback);
FolderItem GetPrefFolderItem(const QString& name, const FolderItem& fallback);

void SetPrefString(const QString& name, const QString& value);
void SetPrefNumber(const QString& name, int value);
void SetPrefBoolean(const QString& name, bool value);
void SetPrefColor(const QString& name, Color value);
// A Nil folder ("") removes the setting instead.
void SetPrefFolderItem(const QString& name, const FolderItem& folder);

// Removes every setting of that name.
void DeletePref(const QString& name);

// Replaces the preferences file atomically by the store's contents and gives
// it the Mac type "pref". Throws WriteError when the store holds settings and
// the file cannot be replaced.
void WritePrefsFile();

// The store and file reference as at program load.
void resetToLoadValues();

} // namespace EasyPrefs
