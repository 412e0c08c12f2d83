// The two lists of the folder page: which one the operator works in, the
// buttons that follow focus and selection, Backspace and the red marker cell.
#include "control/controlwin.h"

#include "app/app.h"
#include "widgets/formcontrols.h"
#include "widgets/listbox.h"

#include <QPainter>

namespace {
const QString kRundown = QStringLiteral("rundown");
const QString kDirectory = QStringLiteral("directory");
const QString kBackspace = QString(QChar(8));
} // namespace

void Controlwin::rundownlist_GotFocus() {
    whichfocus = kRundown;
    New_bt->setEnabled(false);
    if (rundownlist->ListIndex() >= 0)
        BevelButton9->setEnabled(true);
}

void Controlwin::rundownlist_Change() {
    const bool selected = rundownlist->ListIndex() >= 0;
    Edit_bt->setEnabled(selected);
    BevelButton9->setEnabled(selected);
}

void Controlwin::rundownlist_LostFocus() {
    New_bt->setEnabled(false);
    Edit_bt->setEnabled(false);
}

bool Controlwin::rundownlist_KeyDown(const QString& key) {
    if (key == kBackspace)
        removerundown();
    return false;
}

bool Controlwin::rundownlist_MouseDown(int, int) {
    App::instance().DoEvents();
    return false;
}

// A row marked "X" in a prompt-list file shows a red marker cell; the list
// still draws the selection and the text over it.
bool Controlwin::rundownlist_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column) {
    if (row >= rundownlist->ListCount())
        return false;
    if (column == 0 && rundownlist->Cell(row, 0).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) {
        g.setClipRect(cell);
        g.fillRect(QRect(cell.topLeft(), QSize(cell.width(), cell.width())), QColor(255, 0, 0));
    }
    return false;
}

void Controlwin::dirlist_Open() {
    dirlist->SortedColumn = 0;
}

void Controlwin::dirlist_GotFocus() {
    whichfocus = kDirectory;
    New_bt->setEnabled(true);
    BevelButton9->setEnabled(false);
    BevelButton8->setEnabled(true);
}

void Controlwin::dirlist_Change() {
    Edit_bt->setEnabled(dirlist->ListIndex() >= 0);
}

void Controlwin::dirlist_LostFocus() {
    New_bt->setEnabled(false);
    Edit_bt->setEnabled(false);
    BevelButton8->setEnabled(false);
}

void Controlwin::dirlist_DoubleClick() {
    addtorundown();
}

bool Controlwin::dirlist_MouseDown(int, int) {
    App::instance().DoEvents();
    return false;
}

bool Controlwin::dirlist_CellBackgroundPaint(QPainter&, const QRect&, int, int) {
    return false;
}
