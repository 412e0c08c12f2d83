/*
 * Builds the settings table once and checks it on first use, then answers every lookup by using
 * the key's enum value as the row number. Reads go to EasyPrefs using the row's key text. The
 * plain reads use the row's fixed default. The reads that take a fallback are for rows whose
 * default is worked out at start-up. A table that breaks a rule throws `std::logic_error` on the
 * first call to `table`, so the mistake shows at start-up, not at the lookup that would misread.
 */
#include "app/prefkeys.h"

#include "app/easyprefs.h"
#include "app/globals.h"

#include <stdexcept>

namespace prefkeys {
namespace {

using F = Form;
using K = Key;
namespace G = Globals;

// Converts the ASCII key texts and default literals to QString.
QString s(const char* text) {
    return QString::fromLatin1(text);
}

std::vector<Entry> buildTable() {
    // Row fields in order: key, text, form, default, filled member, per-monitor flag, written
    // text. Per-monitor rows have no member and set the flag.
    std::vector<Entry> rows = {
        {K::ThreadPriority, s("Thread Priority"), F::Number, 5, &G::g_threadpriority},
        {K::ScriptsRootFolder, s("Scripts Root Folder"), F::Folder, Computed{}},
        {K::FolderModeRoot, s("Folder Mode Root"), F::Folder, Computed{}},
        {K::ScriptFolder, s("Script Folder"), F::Folder, Computed{}},
        {K::SystemType, s("System Type"), F::Text, s("STANDARD"), &G::systemtype},
        {K::AnchorNameOnly, s("Anchor Name Only"), F::Boolean, true, &G::anchornameonly},
        {K::UseAnchorNameFromRoles, s("Use Anchor Name From Roles"), F::Boolean, true,
         &G::useanchornamesfromroles},
        {K::RemoveCRs, s("Remove CRs"), F::Boolean, true, &G::removecrs},
        {K::ClockOnOff, s("ClockONOFF"), F::Boolean, true, &G::ClockOnOFF},
        {K::ShowProgressbar, s("Show Progressbar"), F::Boolean, true, &G::showprogress},
        {K::ZeroIsPause, s("Zero is pause"), F::Boolean, false, &G::zeroispause},
        {K::ForceNumLock, s("Force NumLock"), F::Boolean, true, &G::forcenumlock},
        {K::HideSuperClipText, s("Hide SuperClip Text"), F::Boolean, true, &G::hidesctext},
        {K::HideBracketedText, s("Hide Bracketed Text"), F::Boolean, true, &G::hidebracketedtext},
        {K::WarnOnStartup, s("Warn On Startup"), F::Boolean, true, &G::g_warnonstartup},
        {K::ForceScreenResolutions, s("Force Screen Resolutions"), F::Boolean, false, &G::g_enforcescreens},
        {K::MinimumMonitors, s("Minimum Monitors"), F::Number, 1, &G::g_minmons},
        {K::ScreenControl, s("ScreenControl"), F::Number, 0, {}, true},
        {K::IdealWidth, s("Ideal Width"), F::Number, 1024, {}, true},
        {K::IdealHeight, s("Ideal Height"), F::Number, 768, {}, true},
        {K::IdealDepth, s("Ideal Depth"), F::Number, 32, {}, true},
        {K::ScreenPrompt, s("ScreenPrompt"), F::Number, 0, {}, true},
        {K::ScreenMirror, s("ScreenMirror"), F::Number, 0, {}, true},
        {K::ScreenMode, s("ScreenMode"), F::Number, 0, {}, true},
        {K::PromptWindowLeft, s("Prompt Window Left"), F::Number, Computed{}},
        {K::PromptWindowWidth, s("Prompt Window Width"), F::Number, Computed{}},
        {K::PromptWindowTop, s("Prompt Window Top"), F::Number, Computed{}},
        {K::PromptWindowHeight, s("Prompt Window Height"), F::Number, Computed{}},
        {K::ClockTop, s("Clock Top"), F::Number, Computed{}},
        {K::ClockLeft, s("Clock Left"), F::Number, Computed{}},
        {K::SpeedMoves, s("My Speed Moves"), F::Text, s("0,1,1,1,1,2,3,4,5,6,7")},
        {K::SpeedDelays, s("My Speed Delays"), F::Text, s("0,10000,5000,2500,0,0,0,0,0,0,0")},
        {K::FontType, s("FontType"), F::Text, s("Geneva")},
        {K::FontSize, s("FontSize"), F::Number, 36},
        {K::UseNameDividers, s("Usenamedividers"), F::Boolean, true, &G::usenamedivider},
        {K::DivFontType, s("DivFontType"), F::Text, s("Arial")},
        {K::DivFontSize, s("DivFontSize"), F::Number, 18},
        {K::MakeAllCaps, s("Make All Caps"), F::Boolean, false, &G::makeallcaps},
        {K::ShowBlockPageNumbers, s("Show Block Page Numbers"), F::Boolean, true, &G::showblockpage},
        {K::AutoRefresh, s("autorefresh"), F::Boolean, true, &G::autorefresh},
        {K::DividerBackground, s("Divider Background"), F::Color, Computed{}},
        {K::DividerTextColor, s("Divider Text Color"), F::Color, Computed{}},
        {K::MySqlServerIp, s("MySQL Server IP"), F::Text, s("localhost"), {}, false, s("MYSQL SERVER IP")},
        {K::MySqlPort, s("MYSQL Port"), F::Number, 3306},
        // The newsroom account's password: never logged, shown or written by the program.
        {K::MySqlPassword, s("MySQL Password"), F::Text, s("tulpa")},
        {K::RelayServerIp, s("Relay Server IP"), F::Text, s("localhost"), {}, false, s("RELAY SERVER IP")},
        {K::RelayPort, s("Relay Port"), F::Number, 2115, {}, false, s("RELAY Port")},
        {K::SystemId, s("System ID"), F::Text, s("1"), &G::SysID},
        {K::AllowSystemControl, s("Allow System Control"), F::Boolean, true, &G::allowsyscntrl},
        {K::UseQuickdraw, s("Use Quickdraw"), F::Boolean, false},
    };
    // `entry` indexes by enum value, so a row out of place would silently return another setting;
    // each row's key must equal its position.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].key != Key(i))
            throw std::logic_error("preference key table out of order");
    // A member filled by the walk needs a fixed default of its own form.
    for (const Entry& e : rows) {
        // Rows with no member accept any default. For example, ThreadPriority pairs an int member
        // with 5 and passes, and ScriptsRootFolder with a computed default passes. A bool member
        // with an int default would throw.
        const bool fits =
            std::holds_alternative<std::monostate>(e.setting) ||
            (std::holds_alternative<bool*>(e.setting) && std::holds_alternative<bool>(e.fallback)) ||
            (std::holds_alternative<int*>(e.setting) && std::holds_alternative<int>(e.fallback)) ||
            (std::holds_alternative<QString*>(e.setting) && std::holds_alternative<QString>(e.fallback));
        if (!fits)
            throw std::logic_error("preference key setting does not match its default");
    }
    // The order check only covers rows that are present, so this catches a row missing from the
    // end.
    if (rows.size() != std::size_t(Key::Count))
        throw std::logic_error("preference key table incomplete");
    return rows;
}

// Throws when the row's default is of another form. For example, `readText(Key::FontSize)` throws
// because that default is the int 36, and so does any plain read of a computed row.
template <class T> T fixedDefault(const Entry& e) {
    if (const T* value = std::get_if<T>(&e.fallback))
        return *value;
    throw std::logic_error("preference key has no default of that form");
}

} // namespace

const std::vector<Entry>& table() {
    // If the table fails its checks, the exception leaves the static uninitialized, so the next
    // call builds and checks it again.
    static const std::vector<Entry> rows = buildTable();
    return rows;
}

const Entry& entry(Key key) {
    // `at` throws `std::out_of_range` for `Key::Count`.
    return table().at(std::size_t(key));
}

QString name(Key key) {
    return entry(key).text;
}

QString name(Key key, int monitor) {
    // The number is appended with nothing between: `name(Key::IdealWidth, 2)` gives "Ideal
    // Width2".
    return entry(key).text + QString::number(monitor);
}

QString writtenName(Key key) {
    const Entry& e = entry(key);
    // For example, MySqlServerIp is read as "MySQL Server IP" but written as "MYSQL SERVER IP".
    return e.written.isEmpty() ? e.text : e.written;
}

QString textDefault(Key key) {
    return fixedDefault<QString>(entry(key));
}

int numberDefault(Key key) {
    return fixedDefault<int>(entry(key));
}

QString readText(Key key) {
    const Entry& e = entry(key);
    // Reads use the key text, never the written text.
    return EasyPrefs::GetPrefString(e.text, fixedDefault<QString>(e));
}

int readNumber(Key key) {
    const Entry& e = entry(key);
    return EasyPrefs::GetPrefNumber(e.text, fixedDefault<int>(e));
}

bool readBoolean(Key key) {
    const Entry& e = entry(key);
    return EasyPrefs::GetPrefBoolean(e.text, fixedDefault<bool>(e));
}

// Uses the bare key text with no monitor number and the caller's fallback; the table's default is
// not looked at, so this works for computed rows.
int readNumber(Key key, int fallback) {
    return EasyPrefs::GetPrefNumber(name(key), fallback);
}

Color readColor(Key key, Color fallback) {
    return EasyPrefs::GetPrefColor(name(key), fallback);
}

FolderItem readFolder(Key key, const FolderItem& fallback) {
    return EasyPrefs::GetPrefFolderItem(name(key), fallback);
}

} // namespace prefkeys
