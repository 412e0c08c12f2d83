// placeholder: the real preferences store replaces this file at merge.
#include "app/easyprefs.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>
#include <utility>
#include <vector>

namespace EasyPrefs {
namespace {
std::vector<std::pair<QString, QString>> g_store;

const QString* find(const QString& name) {
    for (const auto& item : g_store)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return &item.second;
    return nullptr;
}
} // namespace

void InitPrefFile(const QString& name) {
    g_store.clear();
    QDir dir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int i = 0; i + 1 < lines.size(); i += 2)
        g_store.emplace_back(lines[i], lines[i + 1]);
}

QString GetPrefString(const QString& name, const QString& fallback) {
    const QString* v = find(name);
    return v ? *v : fallback;
}

int GetPrefNumber(const QString& name, int fallback) {
    return GetPrefString(name, QString::number(fallback)).toInt();
}

bool GetPrefBoolean(const QString& name, bool fallback) {
    return GetPrefString(name, fallback ? QStringLiteral("true") : QStringLiteral("false")) ==
           QLatin1String("true");
}

Color GetPrefColor(const QString& name, Color fallback) {
    const QStringList parts = GetPrefString(name, QString()).split(QLatin1Char(','));
    if (parts.size() != 3)
        return fallback;
    return Color(parts[0].toInt() << 16 | parts[1].toInt() << 8 | parts[2].toInt());
}

FolderItem GetPrefFolderItem(const QString& name, const FolderItem& fallback) {
    return GetPrefString(name, fallback);
}

void SetPrefString(const QString& name, const QString& value) {
    g_store.emplace_back(name, value);
}

} // namespace EasyPrefs
