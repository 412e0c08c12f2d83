// Moving scripts between the source list and the prompting order. A script
// moves rather than being copied, so it stands in at most one of the lists.
#include "control/controlwin.h"

#include "app/globals.h"
#include "app/systemtype.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFileInfo>
#include <QTextEdit>

namespace {

// The folder of the file behaviour as column 2 holds it: absolute, ending
// with the separator, so column 2 followed by the name is the file's path.
QString curdirPath() {
    if (Globals::curdir.isEmpty())
        return QString();
    QString path = QDir(Globals::curdir).absolutePath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// Whether the folder holds an item of that name. A name read from a list row
// may come from a list file, so only a plain name inside the folder counts.
bool folderHolds(const FolderItem& folder, const QString& name) {
    if (folder.isEmpty() || name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')))
        return false;
    return QFileInfo::exists(QDir(folder).filePath(name));
}

} // namespace

bool Controlwin::isDatabaseType() const {
    return systemtypes::current() == SystemType::Database;
}

void Controlwin::fillorderrow(int orderrow, int sourcerow) {
    const QString name = dirlist->Cell(sourcerow, 0);
    rundownlist->setCell(orderrow, 0, QString());
    rundownlist->setCell(orderrow, 1, name);
    if (isDatabaseType()) {
        const QString id = dirlist->Cell(sourcerow, 1);
        rundownlist->setCell(orderrow, 2, id);
        if (dirdict)
            dirdict->Remove(id);
        if (rundict)
            rundict->setValue(id, QStringLiteral("True"));
    } else {
        rundownlist->setCell(orderrow, 2, curdirPath());
    }
}

// A script that leaves the prompting order is offered in the source list
// again, once: a row opened from a list file may name a script that the
// source list still offers. Its name stays known to the folder scan, so a
// refresh does not list it a second time either.
void Controlwin::offeragain(const QString& name) {
    for (int row = 0; row < dirlist->ListCount(); ++row)
        if (dirlist->Cell(row, 0).compare(name, Qt::CaseInsensitive) == 0)
            return;
    dirlist->AddRow({name});
    if (Globals::filelist)
        Globals::filelist->setValue(name, QStringLiteral("Y"));
}

void Controlwin::takesourcerow(int sourcerow) {
    dirlist->RemoveRow(sourcerow);
    if (sourcerow < dirlist->ListCount())
        dirlist->setListIndex(sourcerow);
}

void Controlwin::addtorundown() {
    const int s = dirlist->ListIndex();
    if (s < 0)
        return;
    const int o = rundownlist->ListIndex();
    if (o < 0)
        rundownlist->AddRow({});
    else
        rundownlist->InsertRow(o + 1, {});
    fillorderrow(rundownlist->LastIndex(), s);
    takesourcerow(s);
}

void Controlwin::addtoend() {
    const int s = dirlist->ListIndex();
    if (s < 0)
        return;
    rundownlist->AddRow({});
    fillorderrow(rundownlist->LastIndex(), s);
    takesourcerow(s);
}

void Controlwin::rdaddall() {
    const int n = dirlist->ListCount();
    for (int k = 0; k < n; ++k) {
        // The folder scan may have emptied the list while this loop yielded.
        if (dirlist->ListCount() == 0)
            break;
        rundownlist->AddRow({});
        fillorderrow(rundownlist->LastIndex(), 0);
        dirlist->RemoveRow(0);
        platform::yieldNow();
    }
}

void Controlwin::rdreplace() {
    if (isDatabaseType())
        return;
    const int s = dirlist->ListIndex();
    if (s < 0)
        return;
    const int o = rundownlist->ListIndex();
    const QString name = dirlist->Cell(s, 0);
    if (o < 0) {
        rundownlist->AddRow({QString(), name, curdirPath()});
    } else {
        const QString old = rundownlist->Cell(o, 1);
        if (folderHolds(Globals::curdir, old))
            offeragain(old);
        rundownlist->RemoveRow(o);
        rundownlist->InsertRow(o, {QString(), name, curdirPath()});
        rundownlist->setListIndex(-1);
    }
    takesourcerow(s);
    dirlist->Sort();
}

void Controlwin::removerundown() {
    const int o = rundownlist->ListIndex();
    if (o < 0)
        return;
    const QString name = rundownlist->Cell(o, 1);
    if (name.compare(curfile_dis->toPlainText(), Qt::CaseInsensitive) == 0) {
        platform::Dialogs::instance().beep();
        return;
    }
    const QString where = rundownlist->Cell(o, 2);
    rundownlist->RemoveRow(o);
    if (o < rundownlist->ListCount())
        rundownlist->setListIndex(o);
    if (!isDatabaseType()) {
        if (folderHolds(Globals::curdir, name)) {
            offeragain(name);
            dirlist->Sort();
        }
        return;
    }
    if (rundict)
        rundict->Remove(where);
    scandbfolder(mfolderid->text(), sfolderid->text());
}

void Controlwin::shiftrow(const QString& direction) {
    const int o = rundownlist->ListIndex();
    if (o < 0)
        return;
    const QStringList cells{rundownlist->Cell(o, 0), rundownlist->Cell(o, 1), rundownlist->Cell(o, 2)};
    rundownlist->RemoveRow(o);
    const bool up = direction.compare(QLatin1String("u"), Qt::CaseInsensitive) == 0;
    int at = up ? o - 1 : o + 1;
    at = std::clamp(at, 0, rundownlist->ListCount());
    rundownlist->InsertRow(at, cells);
    rundownlist->setListIndex(at);
}
