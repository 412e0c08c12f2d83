// Loading the form from the running state. Nothing here writes a setting:
// the handlers are connected only after the loading, so the selections made
// here reach no handler, and values the popups do not offer are kept.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "app/systemtype.h"
#include "prefs/prefsbindings.h"
#include "prefs/prefscontrols.h"
#include "prompter/promptwin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

int attachedMonitors() {
    return int(QGuiApplication::screens().size());
}

} // namespace

// Selects the row showing the number; a number the popup does not offer
// (from a hand-edited file) gets a row of its own in numeric order, so OK
// stores it back unchanged.
void Prefswin::selectValue(QComboBox* popup, int value) {
    const QString text = QString::number(value);
    int row = popup->findText(text);
    if (row < 0) {
        row = 0;
        while (row < popup->count() && popup->itemText(row).toInt() < value)
            ++row;
        popup->insertItem(row, text);
    }
    popup->setCurrentIndex(row);
}

void Prefswin::fillFonts() {
    // Every installed family is offered.
    const QStringList families = QFontDatabase::families();
    FontPop->addItems(families);
    DividerFontPop->addItems(families);
    FontPop->setCurrentIndex(-1);
    DividerFontPop->setCurrentIndex(-1);
    for (int i = 0; i < families.size(); ++i) {
        if (FontPop->currentIndex() < 0 && families[i].compare(Globals::myfontname, Qt::CaseInsensitive) == 0)
            FontPop->setCurrentIndex(i);
        if (DividerFontPop->currentIndex() < 0 &&
            families[i].compare(Globals::mydivfontname, Qt::CaseInsensitive) == 0)
            DividerFontPop->setCurrentIndex(i);
    }
    // A stored font that is not installed is still the setting (the renderer
    // falls back by itself): it gets a row of its own at the top, so the box
    // shows what is set and OK stores it back unchanged.
    for (auto [popup, stored] :
         {std::pair{FontPop, Globals::myfontname}, std::pair{DividerFontPop, Globals::mydivfontname}}) {
        if (popup->currentIndex() >= 0 || stored.isEmpty())
            continue;
        popup->insertItem(0, stored);
        popup->setCurrentIndex(0);
    }
}

void Prefswin::showMonitorColumns() {
    const int attached = attachedMonitors();
    for (size_t i = 0; i < 3; ++i) {
        const bool shown = int(i) < attached;
        monsetup_dis[i]->setVisible(shown);
        monmirror_bt[i]->setVisible(shown);
        monwb_bt[i]->setVisible(shown);
        moncontrol_bt[i]->setVisible(shown);
        MonPrompt_bt[i]->setVisible(shown);
        MonRes_pop[i]->setVisible(shown);
    }
}

void Prefswin::getprefs() {
    using namespace Globals;
    PromptWin* pw = PromptWin::instance();
    const QRect field = pw->Canvas1->geometry();
    Dis[0]->setText(QString::number(field.left()));
    Dis[1]->setText(QString::number(field.width()));
    Dis[2]->setText(QString::number(field.top()));
    Dis[3]->setText(QString::number(field.height()));
    CDis[0]->setText(QString::number(pw->timefield->y()));
    CDis[1]->setText(QString::number(pw->timefield->x()));

    for (const prefs::ControlBinding& row : prefs::plainControls()) {
        const prefkeys::Setting& setting = prefkeys::entry(row.key).setting;
        QWidget* shown = control(QString::fromLatin1(row.control));
        if (bool* const* flag = std::get_if<bool*>(&setting))
            qobject_cast<QCheckBox*>(shown)->setChecked(**flag);
        else if (int* const* number = std::get_if<int*>(&setting))
            selectValue(qobject_cast<QComboBox*>(shown), **number);
    }
    QDCheckbox->setChecked(usequickdraw);
    ClockOnOFF_CB->setChecked(ClockOnOFF);

    if (!rootfolder.isEmpty())
        rootfolderdis->setText(QDir(rootfolder).absolutePath());

    // The popup shows the nearest offered type; the running type itself is
    // left as it is (a stored "Database" stays "Database").
    const SystemType type = systemtypes::parse(systemtype);
    if (systemtypes::usesDatabase(type)) {
        SysPop->setCurrentIndex(2);
        PP->setValue(1);
    } else if (type == SystemType::Folder) {
        PP->setValue(0);
        SysPop->setCurrentIndex(1);
    } else {
        PP->setValue(0);
        SysPop->setCurrentIndex(0);
    }
    // Filled in every type, so switching to a newsroom type and OK keeps
    // the servers.
    mysqliped->setText(mysqlip);
    mysqlported->setText(QString::number(mysqlport));
    myrelayiped->setText(myrelayip);
    myrelayported->setText(QString::number(myrelayport));

    fillFonts();
    selectValue(SizePop, myfontsize);
    selectValue(DividerSizePop, mydivfontsize);

    showMonitorColumns();
    mydivbkcolorpk->setcolor(mydivbkgndcolor);
    mydivtextcolorpk->setcolor(mydivfontcolor);
    SysID_dis->setText(SysID);
    setspeedlist();
}
