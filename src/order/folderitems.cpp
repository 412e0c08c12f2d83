/*
 * Lists a folder's items and builds a child's path; both return an empty result when the folder is
 * empty.
 */
#include "order/folderitems.h"

#include <QDir>

namespace order {

QStringList folderItems(const FolderItem& folder) {
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name | QDir::IgnoreCase);
}

FolderItem childItem(const FolderItem& folder, const QString& name) {
    // A slash would reach into a subfolder, and "." or ".." name the folder itself or its parent,
    // so each of these gives Nil.
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')))
        return {};
    return QDir(folder).absoluteFilePath(name);
}

} // namespace order
