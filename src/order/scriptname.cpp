/*
 * Accepts only names that are a single path component and joins each one to its folder's absolute
 * path.
 */
#include "order/scriptname.h"

#include <QDir>

bool isPlainScriptName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

FolderItem itemInFolder(const FolderItem& folder, const QString& name) {
    if (folder.isEmpty() || !isPlainScriptName(name))
        return {};
    QString path = QDir(folder).absolutePath();
    // The separator is added only when it is missing, so the root folder "/" gives "/name" rather
    // than "//name".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + name;
}
