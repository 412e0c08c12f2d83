#pragma once
// placeholder: the real preferences store replaces this file at merge.
#include "app/basictypes.h"

#include <QString>

namespace EasyPrefs {
void InitPrefFile(const QString& name);
QString GetPrefString(const QString& name, const QString& fallback);
int GetPrefNumber(const QString& name, int fallback);
bool GetPrefBoolean(const QString& name, bool fallback);
Color GetPrefColor(const QString& name, Color fallback);
FolderItem GetPrefFolderItem(const QString& name, const FolderItem& fallback);
void SetPrefString(const QString& name, const QString& value);
} // namespace EasyPrefs
