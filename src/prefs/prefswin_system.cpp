// The system type, the scripts root folder, the font and size choices and
// the System ID arrows.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "app/systemtype.h"
#include "platform/dialogs.h"
#include "prefs/prefscontrols.h"
#include "prefs/prefsvalues.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QStandardPaths>

void Prefswin::BevelButton2_Action() {
    // The folder dialog opens at the desktop; an empty answer, as on Cancel, leaves the root
    // folder unchanged.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString chosen = platform::Dialogs::instance().selectFolder(
        QStringLiteral(
            "Choose the base directory where scripts are located, usually a folder called 'Scripts'"),
        desktop);
    if (chosen.isEmpty())
        return;
    // The absolute path goes into the global at once and is shown; setprefs stores it.
    Globals::rootfolder = QDir(chosen).absolutePath();
    rootfolderdis->setText(Globals::rootfolder);
}

void Prefswin::SysPop_Change() {
    // Unlike the fonts, the type goes into the global at once, not into a pending field.
    Globals::systemtype = SysPop->currentText();
    const SystemType type = systemtypes::parse(Globals::systemtype);
    // Standard and Folder set PP to 0 and ZirNcs to 1; any other type leaves PP as it is.
    if (type == SystemType::Standard || type == SystemType::Folder)
        PP->setValue(0);
    else if (type == SystemType::ZirNcs)
        PP->setValue(1);
}

// The choices wait in the window: Cancel drops them with it.
void Prefswin::FontPop_Change() {
    m_pendingFont = FontPop->currentText();
}

// Nothing happens on a size change: setprefs reads the combo box itself.
void Prefswin::SizePop_Change() {}

void Prefswin::DividerFontPop_Change() {
    m_pendingDividerFont = DividerFontPop->currentText();
}

void Prefswin::DividerSizePop_Change() {}

void Prefswin::UpDownArrows1_Up() {
    // The shown text's leading number is stepped by systemIdUp and shown again; setprefs stores
    // it.
    SysID_dis->setText(QString::number(prefs::systemIdUp(prefs::leadingNumber(SysID_dis->text()))));
}

void Prefswin::UpDownArrows1_Down() {
    SysID_dis->setText(QString::number(prefs::systemIdDown(prefs::leadingNumber(SysID_dis->text()))));
}
