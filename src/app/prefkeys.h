#pragma once
// Every setting the program keeps in the preferences file, in one table:
// the key text as stored, the form of its value and its default. Start-up
// reads its settings through this table, and the preferences window writes
// through it, so a key is spelled and defaulted in one place only.
//
// A row may name the member of the shared state it fills: start-up reads
// every such row by itself, and the preferences window's plain checkboxes
// and number popups copy to and from it (prefs/prefsbindings.cpp).
//
// To add a setting: add a name to `Key` and a row to the table in
// prefkeys.cpp (the rows are in the order of the enum).

#include "app/basictypes.h"

#include <QString>
#include <variant>
#include <vector>

namespace prefkeys {

enum class Form { Text, Number, Boolean, Color, Folder };

enum class Key {
    // General
    ThreadPriority,
    ScriptsRootFolder,
    FolderModeRoot,
    ScriptFolder,
    SystemType,
    AnchorNameOnly,
    UseAnchorNameFromRoles,
    RemoveCRs,
    ClockOnOff,
    ShowProgressbar,
    ZeroIsPause,
    ForceNumLock,
    HideSuperClipText,
    HideBracketedText,
    WarnOnStartup,
    ForceScreenResolutions,
    MinimumMonitors,
    // Per monitor: the key text is followed by the monitor number 1..3
    ScreenControl,
    IdealWidth,
    IdealHeight,
    IdealDepth,
    ScreenPrompt,
    ScreenMirror,
    ScreenMode,
    // Prompt field and clock placement
    PromptWindowLeft,
    PromptWindowWidth,
    PromptWindowTop,
    PromptWindowHeight,
    ClockTop,
    ClockLeft,
    // Speeds
    SpeedMoves,
    SpeedDelays,
    // Fonts and colours
    FontType,
    FontSize,
    UseNameDividers,
    DivFontType,
    DivFontSize,
    MakeAllCaps,
    ShowBlockPageNumbers,
    AutoRefresh,
    DividerBackground,
    DividerTextColor,
    // Newsroom link
    MySqlServerIp,
    MySqlPort,
    MySqlPassword,
    RelayServerIp,
    RelayPort,
    SystemId,
    AllowSystemControl,
    // Written by the preferences window, never read
    UseQuickdraw,

    Count
};

// A default that start-up works out from the running system (a standard
// folder, a window's own geometry, the text colour) rather than a fixed one.
struct Computed {};

using Value = std::variant<Computed, QString, int, bool, Color>;

// The member of the shared state a row fills, of the row's form; none for a
// row that start-up reads with a rule of its own (bounds, a worked-out
// default, a validation).
using Setting = std::variant<std::monostate, bool*, int*, QString*>;

struct Entry {
    Key key;
    QString text;
    Form form;
    Value fallback;
    Setting setting = {};
    bool perMonitor = false;
    // The key text the preferences window writes when it differs from the
    // read text in letter case only; the store finds either as one entry.
    QString written = {};
};

// Every row, in the order of `Key`.
const std::vector<Entry>& table();
const Entry& entry(Key key);

// The key text as stored; per-monitor keys take the monitor number 1..3.
QString name(Key key);
QString name(Key key, int monitor);
// The key text the preferences window writes.
QString writtenName(Key key);

// The table's fixed defaults.
QString textDefault(Key key);
int numberDefault(Key key);

// Reads from the preferences store, falling back to the table's default.
QString readText(Key key);
int readNumber(Key key);
bool readBoolean(Key key);

// Reads for keys whose default is worked out at start-up.
int readNumber(Key key, int fallback);
Color readColor(Key key, Color fallback);
FolderItem readFolder(Key key, const FolderItem& fallback);

} // namespace prefkeys
