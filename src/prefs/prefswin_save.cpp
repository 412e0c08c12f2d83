// OK: the form is checked, copied into the shared state and stored key by
// key in a fixed order, the preferences file is rewritten, and then what was
// stored takes effect through the one hook the program fills.
#include "prefs/prefswin.h"

#include "app/globals.h"
#include "app/prefkeys.h"
#include "app/settingbounds.h"
#include "app/systemtype.h"
#include "platform/dialogs.h"
#include "prefs/prefsbindings.h"
#include "prefs/prefscontrols.h"
#include "prefs/prefsstore.h"
#include "prefs/prefsvalues.h"
#include "prompter/promptwin.h"
#include "prompter/speedtable.h"
#include "screens/ascreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

using prefkeys::Key;

// Gives the name a setting is written under in the preferences file, so every store call below
// uses the same spelling that start-up reads back.
QString key(Key k) {
    return prefkeys::writtenName(k);
}

// The types that take the database and relay servers from the form.
bool takesServers(const QString& type) {
    // The type text is parsed on each call, so the answer follows the current value of the global
    // rather than the one the window opened with.
    return systemtypes::usesDatabase(systemtypes::parse(type));
}

QString cellText(const QTableWidget* list, int row, int column) {
    // A cell that was never filled has no item; it reads as empty text, so the checks below refuse
    // it instead of dereferencing null.
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

// The cells of one column joined by ",".
QString joinColumn(const QTableWidget* list, int column) {
    // Each cell is followed by a comma and the last comma is chopped, so empty cells keep their
    // place: cells "1", "" and "3" give "1,,3", and an empty table gives an empty string.
    QString joined;
    for (int row = 0; row < list->rowCount(); ++row)
        joined += cellText(list, row, column) + QLatin1Char(',');
    joined.chop(1);
    return joined;
}

// Copies a plain control's state into the member its setting fills and
// stores it under the setting's key.
void storePlain(const Prefswin& win, const prefs::ControlBinding& row, PrefsStore& store) {
    // The setting holds a pointer to the member it fills: bool for a check box, int for a combo
    // box; any other kind stores nothing.
    const prefkeys::Entry& e = prefkeys::entry(row.key);
    QWidget* control = win.control(QString::fromLatin1(row.control));
    // The member is written before the store, so the running program and the file hold the same
    // value.
    if (bool* const* flag = std::get_if<bool*>(&e.setting)) {
        **flag = qobject_cast<QCheckBox*>(control)->isChecked();
        store.SetPrefBoolean(key(row.key), **flag);
    } else if (int* const* number = std::get_if<int*>(&e.setting)) {
        **number = prefs::leadingNumber(qobject_cast<QComboBox*>(control)->currentText());
        store.SetPrefNumber(key(row.key), **number);
    }
}

void storePlain(const Prefswin& win, Key k, PrefsStore& store) {
    // Every row bound to the key is stored; a key with no row in the table stores nothing.
    for (const prefs::ControlBinding& row : prefs::plainControls())
        if (row.key == k)
            storePlain(win, row, store);
}

// Stores the plain controls from the row of `first` to the last one.
void storePlainFrom(const Prefswin& win, Key first, PrefsStore& store) {
    // Once the row of first is seen, the flag stays set and every later row is stored in table
    // order; if first is in no row, nothing is stored.
    bool reached = false;
    for (const prefs::ControlBinding& row : prefs::plainControls()) {
        reached = reached || row.key == first;
        if (reached)
            storePlain(win, row, store);
    }
}

} // namespace

// Each value is held to the rule start-up reads it by, so that OK never
// stores what the next start would replace.
QString Prefswin::problemWithForm() const {
    using namespace prefs;
    // Indices 0 to 3 take the four Dis fields and 4 and 5 the two CDis fields; positionBounds and
    // positionName use the same index, and the first field that fails is the only one reported.
    for (int i = 0; i < 6; ++i) {
        const PositionField* field = i < 4 ? Dis[size_t(i)] : CDis[size_t(i - 4)];
        if (!settings::typedNumber(field->text(), positionBounds(i)))
            return refusedNumber(positionName(i), positionBounds(i));
    }
    // The server fields are checked only for a type that uses the database, matching setprefs,
    // which stores them only then.
    if (takesServers(Globals::systemtype)) {
        const std::pair<QLineEdit*, QString> ports[] = {{mysqlported, QStringLiteral("Server Port")},
                                                        {myrelayported, QStringLiteral("Relay Port")}};
        for (const auto& [field, name] : ports)
            if (!settings::typedNumber(field->text(), settings::kPort))
                return refusedNumber(name, settings::kPort);
        // The database types need the database; the relay link is optional.
        if (mysqliped->text().isEmpty() || !settings::isServerAddress(mysqliped->text()))
            return refusedServerAddress(QStringLiteral("Server IP"), true);
        if (!settings::isServerAddress(myrelayiped->text()))
            return refusedServerAddress(QStringLiteral("Relay IP"), false);
    }
    // Each row needs a valid move in column 0 and a valid delay in column 1; a missing cell reads
    // as empty text.
    for (int row = 0; row < speedlist->rowCount(); ++row) {
        if (!settings::isSpeedMove(cellText(speedlist, row, 0)))
            return refusedSpeedMove(row);
        if (!settings::isSpeedDelay(cellText(speedlist, row, 1)))
            return refusedSpeedDelay(row);
    }
    // Even when every cell passes, the moves column as a whole must hold a forward move.
    if (!speeds::anyForwardMove(joinColumn(speedlist, 0)))
        return refusedStandingTable();
    if (hasLineBreak(Globals::rootfolder))
        return refusedLineBreak(QStringLiteral("Root Folder"));
    if (hasLineBreak(Globals::systemtype))
        return refusedLineBreak(QStringLiteral("System Type"));
    if (hasLineBreak(m_pendingFont) || hasLineBreak(m_pendingDividerFont))
        return refusedLineBreak(QStringLiteral("Font"));
    if (hasLineBreak(SysID_dis->text()))
        return refusedLineBreak(QStringLiteral("System ID"));
    // An empty result means the form passed; setprefs tests for exactly that.
    return {};
}

// On a refused form, setprefs shows the message, stores nothing and leaves the window open,
// returning false; otherwise it stores, writes the file, applies, closes and returns true.
bool Prefswin::setprefs() {
    using namespace Globals;
    const QString problem = problemWithForm();
    if (!problem.isEmpty()) {
        platform::Dialogs::instance().messageBox(problem);
        return false;
    }
    // Runs only after the form passed, before anything is stored.
    applyTypedPositions();
    PrefsStore& store = PrefsStore::active();
    PromptWin* pw = PromptWin::instance();

    // The prompt field's position and size are stored as the prompt window's left, width, top and
    // height.
    const QRect field = pw->Canvas1->geometry();
    store.SetPrefNumber(key(Key::PromptWindowLeft), field.left());
    store.SetPrefNumber(key(Key::PromptWindowWidth), field.width());
    store.SetPrefNumber(key(Key::PromptWindowTop), field.top());
    store.SetPrefNumber(key(Key::PromptWindowHeight), field.height());
    showborder = false;
    storePlain(*this, Key::MinimumMonitors, store);
    storePlain(*this, Key::ThreadPriority, store);
    // The columns become the global speed lists in the same comma form setspeedlist splits them
    // by.
    mymoves = joinColumn(speedlist, 0);
    mydelays = joinColumn(speedlist, 1);
    store.SetPrefString(key(Key::SpeedMoves), mymoves);
    store.SetPrefString(key(Key::SpeedDelays), mydelays);
    storePlain(*this, Key::RemoveCRs, store);
    // The clock setting comes from the global, not from a control on this form.
    store.SetPrefBoolean(key(Key::ClockOnOff), ClockOnOFF);
    storePlain(*this, Key::MakeAllCaps, store);
    storePlain(*this, Key::ShowBlockPageNumbers, store);
    store.SetPrefNumber(key(Key::ClockTop), pw->timefield->y());
    store.SetPrefNumber(key(Key::ClockLeft), pw->timefield->x());
    // With no system type, neither the type nor the server settings are stored, so the file keeps
    // what it held.
    if (!systemtype.isEmpty()) {
        store.SetPrefString(key(Key::SystemType), systemtype);
        // Each server value goes both into the file and into its global; the ports were
        // range-checked by problemWithForm, so leadingNumber reads the whole typed number.
        if (takesServers(systemtype)) {
            store.SetPrefString(key(Key::MySqlServerIp), mysqliped->text());
            mysqlip = mysqliped->text();
            store.SetPrefNumber(key(Key::MySqlPort), prefs::leadingNumber(mysqlported->text()));
            mysqlport = prefs::leadingNumber(mysqlported->text());
            store.SetPrefString(key(Key::RelayServerIp), myrelayiped->text());
            myrelayip = myrelayiped->text();
            store.SetPrefNumber(key(Key::RelayPort), prefs::leadingNumber(myrelayported->text()));
            myrelayport = prefs::leadingNumber(myrelayported->text());
        }
    }
    // The folder comes from the global that the folder button sets.
    store.SetPrefFolderItem(key(Key::ScriptsRootFolder), rootfolder);
    // The font name is stored only if a font was chosen while the window was open; the size is
    // always read from its combo box.
    if (!m_pendingFont.isEmpty()) {
        store.SetPrefString(key(Key::FontType), m_pendingFont);
        myfontname = m_pendingFont;
    }
    myfontsize = prefs::leadingNumber(SizePop->currentText());
    store.SetPrefNumber(key(Key::FontSize), myfontsize);
    storePlain(*this, Key::UseNameDividers, store);
    if (!m_pendingDividerFont.isEmpty()) {
        store.SetPrefString(key(Key::DivFontType), m_pendingDividerFont);
        mydivfontname = m_pendingDividerFont;
    }
    mydivfontsize = prefs::leadingNumber(DividerSizePop->currentText());
    store.SetPrefNumber(key(Key::DivFontSize), mydivfontsize);
    storePlain(*this, Key::AutoRefresh, store);
    // The loop stops at three screens, at the end of myscreens, or at the first null entry: with
    // screens a, null and c only screen 1 is stored, its keys numbered 1 to 3.
    for (size_t i = 0; i < 3 && i < myscreens.size() && myscreens[i]; ++i) {
        const ascreen& d = *myscreens[i];
        const int n = int(i) + 1;
        store.SetPrefNumber(prefkeys::name(Key::ScreenControl, n), d.control);
        store.SetPrefNumber(prefkeys::name(Key::ScreenPrompt, n), d.prompt);
        store.SetPrefNumber(prefkeys::name(Key::ScreenMirror, n), d.mirror);
        store.SetPrefNumber(prefkeys::name(Key::ScreenMode, n), d.mode);
        store.SetPrefNumber(prefkeys::name(Key::IdealWidth, n), d.idealwidth);
        store.SetPrefNumber(prefkeys::name(Key::IdealHeight, n), d.idealheight);
        store.SetPrefNumber(prefkeys::name(Key::IdealDepth, n), d.idealdepth);
    }
    storePlain(*this, Key::AnchorNameOnly, store);
    storePlain(*this, Key::UseAnchorNameFromRoles, store);
    usequickdraw = QDCheckbox->isChecked();
    store.SetPrefBoolean(key(Key::UseQuickdraw), false);
    storePlain(*this, Key::HideBracketedText, store);
    storePlain(*this, Key::HideSuperClipText, store);
    storePlain(*this, Key::ShowProgressbar, store);
    // Both colours are stored from the globals.
    store.SetPrefColor(key(Key::DividerBackground), mydivbkgndcolor);
    store.SetPrefColor(key(Key::DividerTextColor), mydivfontcolor);
    // Every remaining plain control, from ZeroIsPause to the end of the table, is stored in table
    // order.
    storePlainFrom(*this, Key::ZeroIsPause, store);
    SysID = SysID_dis->text();
    store.SetPrefString(key(Key::SystemId), SysID);
    // The file is written once, after every value has been set in the store.
    store.WritePrefsFile();
    // Nothing above reads the speed arrays, the placement or the control
    // window's page, so they are applied together once the file holds
    // everything.
    if (const std::function<void()>& applied = settingsApplied())
        applied();
    // The window closes only after the hook has run.
    close();
    return true;
}
