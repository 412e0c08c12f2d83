/*
 * Shared steps of a prompting run on the control window: the captions and colours for running and
 * stopped, stopping a run, turning an order-list row into its script and loading or preparing it
 * in a prompter buffer, and the column-0 markers that name the row on air or played. An order row
 * keeps its marker in column 0, the script name in column 1 and, in column 2, the folder or, on
 * database systems, the script id. Stopping clears only Globals::myrunning and Globals::mygoing,
 * and the names on display stay unless onAirUnread was set; each showControlName call clears that
 * flag. takeStartRow sets Globals::currow and Globals::currentbuffer for a new run.
 */
#include "control/runshow.h"

#include "app/globals.h"
#include "app/systemtype.h"
#include "control/controlwin.h"
#include "platform/coop.h"
#include "prompter/pausesign.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "widgets/formcontrols.h"
#include "widgets/label.h"
#include "widgets/listbox.h"

#include <QScrollBar>
#include <QTextEdit>

namespace control {

void showRunning(Controlwin& w) {
    w.runlistbt->setText(QStringLiteral("Stop Prompting"));
    w.Statustext->setText(QStringLiteral("Running"));
    w.Statustext->setTextColor(kRunningGreen);
}

void showStopped(Controlwin& w, const QString& state) {
    w.runlistbt->setText(Globals::getname(QStringLiteral("Start Prompting")));
    w.Statustext->setText(Globals::getname(state));
    w.Statustext->setTextColor(kStoppedRed);
}

// Both run flags drop before the captions change, and the given button gets the start caption, so
// either run button can call this.
void stopRun(Controlwin& w, BevelButton& pressed) {
    // The scroll thread is left to see mygoing cleared at its next check.
    Globals::myrunning = false;
    Globals::mygoing = false;
    pressed.setText(Globals::getname(QStringLiteral("Start Prompting")));
    w.Statustext->setText(Globals::getname(QStringLiteral("Paused")));
    w.Statustext->setTextColor(kStoppedRed);
    pausesign::showWhilePaused();
    showRunStopped(w);
}

void showCalibrationEnded(Controlwin& w) {
    stopRun(w, *w.runlistbt);
    w.runlistbt2->setText(Globals::getname(QStringLiteral("Start Prompting")));
    // The test picture replaced the script that was on air: nothing names
    // it as showing any more, and its row counts as played, as a row does
    // once a run has gone past it.
    showNothingOnAir(w);
    if (const int onAir = findOnAir(*w.rundownlist, false); onAir >= 0)
        w.rundownlist->setCell(onAir, 0, kPlayed);
}

// Column 2 already ends with the separator, so "/scripts/" and "news.txt" join to
// "/scripts/news.txt"; a blank folder or name gives an empty FolderItem.
FolderItem rowFile(const ListBox& list, int row) {
    const QString folder = list.Cell(row, 2);
    const QString name = list.Cell(row, 1);
    if (folder.isEmpty() || name.isEmpty())
        return FolderItem();
    return folder + name;
}

namespace {

bool databaseRows() {
    return systemtypes::current() == SystemType::Database;
}

} // namespace

bool loadRow(const ListBox& list, int row, int buffer, bool blanklines) {
    PromptWin& prompt = *PromptWin::instance();
    // Database rows carry the script id in column 2 and load with no anchor text; the loader's
    // result is returned unchanged.
    if (databaseRows())
        return prompt.superdbfile(list.Cell(row, 2), buffer, blanklines, QString());
    return prompt.superloadfile(rowFile(list, row), buffer, blanklines);
}

void prepareRow(const ListBox& list, int row) {
    PromptWin& prompt = *PromptWin::instance();
    if (databaseRows())
        prompt.prepareDbScript(list.Cell(row, 2));
    else
        prompt.prepareScriptFile(rowFile(list, row));
}

void clearMarkers(ListBox& list) {
    for (int r = 0; r < list.ListCount(); ++r) {
        list.setCell(r, 0, QString());
        platform::yieldNow();
    }
}

// Returns -1 when no row carries the on-air mark; with yielding set the scroll thread may run
// between rows, so the row count is read afresh on each pass.
int findOnAir(ListBox& list, bool yielding) {
    for (int r = 0; r < list.ListCount(); ++r) {
        if (list.Cell(r, 0) == kOnAir)
            return r;
        if (yielding)
            platform::yieldNow();
    }
    return -1;
}

void showControlName(Controlwin& w, const QString& name, bool redrawNow) {
    w.curfile_dis->setPlainText(name);
    if (redrawNow)
        w.curfile_dis->repaint();
    // A real name is now on display, so a later showRunStopped leaves it in place.
    w.onAirUnread = false;
}

void showPrompterName(const QString& name, const QString& page) {
    PromptWin::instance()->curfile_dis->update(name, page);
    if (Promptwin2::exists() && Promptwin2::instance()->isVisible())
        Promptwin2::instance()->curfile_dis->update(name, page);
    if (Promptwin3::exists() && Promptwin3::instance()->isVisible())
        Promptwin3::instance()->curfile_dis->update(name, page);
}

void showNothingOnAir(Controlwin& w) {
    showControlName(w, QString(), true);
    showPrompterName(QString(), QString());
}

void showRunStopped(Controlwin& w) {
    if (w.onAirUnread)
        showNothingOnAir(w);
}

int takeStartRow(ListBox& list) {
    clearMarkers(list);
    const int selected = list.ListIndex();
    // With no selection ListIndex is negative, and the run starts at row 0.
    Globals::currow = selected >= 0 ? selected : 0;
    Globals::currentbuffer = 0;
    return Globals::currow;
}

void showOrderRowOnAir(Controlwin& w, ListBox& list, int row, bool redrawNow) {
    showControlName(w, list.Cell(row, 1), redrawNow);
    showPrompterName(list.Cell(row, 1), QString());
    list.setCell(row, 0, kOnAir);
    setTopRow(list, row);
    list.viewport()->repaint();
}

int topRow(const ListBox& list) {
    const int row = list.rowAt(0);
    // rowAt gives -1 for an empty list or for space below the rows; that reads as row 0.
    return row < 0 ? 0 : row;
}

void setTopRow(ListBox& list, int row) {
    if (row < 0 || row >= list.ListCount())
        return;
    // Rows added in this same pass are not laid out yet; the scroll range
    // has to know them first.
    list.doItemsLayout();
    // Per-item scrolling counts the scroll bar in rows, so the row index is its value; per-pixel
    // scrolling needs scrollTo to put the row at the top.
    if (list.verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        list.verticalScrollBar()->setValue(row);
    else
        list.scrollTo(list.model()->index(row, 1), QAbstractItemView::PositionAtTop);
}

} // namespace control
