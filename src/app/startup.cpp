// The start-up sequence: settings into the shared state, monitors, window
// placement, prompt-field geometry, speed table, colours and endpoints, then
// the control window shows the system type and lists the scripts.
#include "app/easyprefs.h"
#include "app/globals.h"
#include "app/settingbounds.h"
#include "control/controlwin.h"
#include "control/label.h"
#include "order/fn.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "platform/modifierkeys.h"
#include "platform/systemlog.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "prompter/speedtable.h"
#include "screens/ascreen.h"
#include "screens/monitorsettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMetaObject>
#include <QStandardPaths>
#include <stdexcept>

namespace {

using EasyPrefs::GetPrefBoolean;
using EasyPrefs::GetPrefNumber;
using EasyPrefs::GetPrefString;

const QString kLocalMachine = QStringLiteral("localhost");
constexpr int kMySqlPort = 3306;
constexpr int kRelayPort = 2115;

// Logs the number of each start-up step, so the system log shows the last step a failed start
// reached.
void progress(int n) {
    platform::systemLog(QStringLiteral("ZIR Prompter %1").arg(n));
}

FolderItem standardFolder(QStandardPaths::StandardLocation where) {
    return QDir(QStandardPaths::writableLocation(where)).absolutePath();
}

// An empty stored folder counts as missing: the default folder is used
// rather than leaving the program without a script folder.
FolderItem folderSetting(const QString& key, QStandardPaths::StandardLocation fallback) {
    const FolderItem folder = EasyPrefs::GetPrefFolderItem(key, standardFolder(fallback));
    return folder.isEmpty() ? standardFolder(fallback) : folder;
}

int attachedMonitors() {
    return int(QGuiApplication::screens().size());
}

// Values are stored as read, with no bounds applied.
void readGeneralSettings() {
    using namespace Globals;
    g_threadpriority = GetPrefNumber(QStringLiteral("Thread Priority"), 5);
    usequickdraw = false;
    rootfolder = folderSetting(QStringLiteral("Scripts Root Folder"), QStandardPaths::DocumentsLocation);
    systemtype = GetPrefString(QStringLiteral("System Type"), QStringLiteral("STANDARD"));
    anchornameonly = GetPrefBoolean(QStringLiteral("Anchor Name Only"), true);
    useanchornamesfromroles = GetPrefBoolean(QStringLiteral("Use Anchor Name From Roles"), true);
    removecrs = GetPrefBoolean(QStringLiteral("Remove CRs"), true);
    ClockOnOFF = GetPrefBoolean(QStringLiteral("ClockONOFF"), true);
    showprogress = GetPrefBoolean(QStringLiteral("Show Progressbar"), true);
    zeroispause = GetPrefBoolean(QStringLiteral("Zero is pause"), false);
    forcenumlock = GetPrefBoolean(QStringLiteral("Force NumLock"), true);
    hidesctext = GetPrefBoolean(QStringLiteral("Hide SuperClip Text"), true);
    g_threadpriority = GetPrefNumber(QStringLiteral("Thread Priority"), 5);
    g_warnonstartup = GetPrefBoolean(QStringLiteral("Warn On Startup"), true);
    g_enforcescreens = GetPrefBoolean(QStringLiteral("Force Screen Resolutions"), false);
    // Compared with the attached screen count in warnAboutMonitors.
    g_minmons = GetPrefNumber(QStringLiteral("Minimum Monitors"), 1);
}

void readMonitorSettings() {
    // The lambda lets the screens code read preference numbers through EasyPrefs; applyStartupRule
    // runs only after they are all read.
    screens::readMonitorSettings(
        [](const QString& key, int fallback) { return GetPrefNumber(key, fallback); });
    progress(6);
    screens::applyStartupRule();
}

// True when the operator chose to quit.
bool warnAboutMonitors() {
    // Asks only when the warning is on and fewer screens are attached than required: a minimum of
    // 2 with one screen asks, a minimum of 1 with one screen does not.
    const int attached = attachedMonitors();
    if (!Globals::g_warnonstartup || attached >= Globals::g_minmons)
        return false;
    platform::DialogSpec dialog;
    dialog.title = QStringLiteral("Startup Warning");
    dialog.message = QStringLiteral("System does not match preferences.");
    dialog.explanation =
        QStringLiteral("The prompter preferences are set for ") + QString::number(Globals::g_minmons) +
        QStringLiteral(" minimum monitors but only ") + QString::number(attached) +
        QStringLiteral(" disreet monitors can be detected. Do you wish to quit the prompter to "
                       "investigate?");
    dialog.buttons = {QStringLiteral("Yes, quit"), QStringLiteral("No, continue")};
    dialog.defaultButton = 0;
    dialog.cancelButton = 1;
    // Only the first button, "Yes, quit", counts as choosing to quit.
    return platform::Dialogs::instance().ask(dialog) == 0;
}

void quitProgram(int code = 0) {
    // Works whether or not the event loop is already running.
    QCoreApplication::exit(code);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

// A side of the field read from its key; one that no field can have keeps
// the current value.
int fieldSide(const QString& key, int current) {
    // A missing key also keeps the current value, since that value is GetPrefNumber's default; a
    // stored width of 0 or 20000 is logged and replaced by the current value.
    return settings::bounded(key, GetPrefNumber(key, current), settings::kFieldSide, current);
}

// Left, width, top and height, in that order, each defaulting to `fallback`.
QRect readFieldGeometry(const QRect& fallback) {
    // Each side is applied after its position: moveLeft keeps the width, then setWidth keeps the
    // left, so both land as stored.
    QRect r = fallback;
    r.moveLeft(GetPrefNumber(QStringLiteral("Prompt Window Left"), r.left()));
    r.setWidth(fieldSide(QStringLiteral("Prompt Window Width"), r.width()));
    r.moveTop(GetPrefNumber(QStringLiteral("Prompt Window Top"), r.top()));
    r.setHeight(fieldSide(QStringLiteral("Prompt Window Height"), r.height()));
    return r;
}

int fontSize(const QString& key, int fallback) {
    return settings::bounded(key, GetPrefNumber(key, fallback), settings::kFontSize, fallback);
}

const QString kDefaultMoves = QStringLiteral("0,1,1,1,1,2,3,4,5,6,7");
const QString kDefaultDelays = QStringLiteral("0,10000,5000,2500,0,0,0,0,0,0,0");

// A speed table in which no forward step moves would start runs that never
// advance; the default table takes its place.
void readSpeedTable() {
    using namespace Globals;
    mymoves = GetPrefString(QStringLiteral("My Speed Moves"), kDefaultMoves);
    mydelays = GetPrefString(QStringLiteral("My Speed Delays"), kDefaultDelays);
    if (speeds::anyForwardMove(mymoves))
        return;
    platform::systemLog(QStringLiteral("ZIR Prompter: Setting \"My Speed Moves\" = \"") + mymoves +
                        QStringLiteral("\" has no step that moves; using the default speed table"));
    mymoves = kDefaultMoves;
    mydelays = kDefaultDelays;
}

void placeFieldsAndClock() {
    PromptWin* main = PromptWin::instance();
    // The main canvas's own geometry is the fallback.
    const QRect field = readFieldGeometry(main->Canvas1->geometry());
    main->Canvas1->setGeometry(field);
    QWidget* clock = main->timefield;
    // Top is applied before left; each move keeps the other coordinate.
    clock->move(clock->x(), GetPrefNumber(QStringLiteral("Clock Top"), clock->y()));
    clock->move(GetPrefNumber(QStringLiteral("Clock Left"), clock->x()), clock->y());
    // Windows 2 and 3 read the same keys with the main field as fallback, so a visible one gets
    // exactly the main field's geometry.
    if (Promptwin2::instance()->isVisible())
        Promptwin2::instance()->Canvas1->setGeometry(readFieldGeometry(field));
    if (Promptwin3::instance()->isVisible())
        Promptwin3::instance()->Canvas1->setGeometry(readFieldGeometry(field));
}

void readFontsAndColours() {
    using namespace Globals;
    myfontname = GetPrefString(QStringLiteral("FontType"), QStringLiteral("Geneva"));
    myfontsize = fontSize(QStringLiteral("FontSize"), 36);
    usenamedivider = GetPrefBoolean(QStringLiteral("Usenamedividers"), true);
    mydivfontname = GetPrefString(QStringLiteral("DivFontType"), QStringLiteral("Arial"));
    mydivfontsize = fontSize(QStringLiteral("DivFontSize"), 18);
    // Mode 1 is black text on white; every other mode is white on black.
    const bool blackOnWhite = PromptWin::instance()->mymode == 1;
    mybackcolor = blackOnWhite ? 0xFFFFFF : 0x000000;
    mytextcolor = blackOnWhite ? 0x000000 : 0xFFFFFF;
    makeallcaps = GetPrefBoolean(QStringLiteral("Make All Caps"), false);
    showblockpage = GetPrefBoolean(QStringLiteral("Show Block Page Numbers"), true);
    autorefresh = GetPrefBoolean(QStringLiteral("autorefresh"), true);
    setfontparams();
}

void layOutHeader() {
    PromptWin* main = PromptWin::instance();
    QWidget* name = main->curfile_dis;
    QWidget* clock = main->timefield;
    // The name first takes the clock's top, the header band is sized to end 5 pixels below the
    // name, then the name moves to 10 pixels right of the clock: a clock at x 20, 80 wide, puts
    // the name at x 110.
    name->move(name->x(), clock->y());
    main->Rectangle1->resize(main->Rectangle1->width(), name->y() + name->height() + 5);
    name->move(clock->x() + clock->width() + 10, name->y());
    // This throw reaches startup()'s handler after windowsPlaced is already set, so the failure is
    // logged and shown but the program does not quit.
    if (Globals::curdir.isEmpty())
        throw std::runtime_error("no script folder");
    Controlwin::instance()->curdirdis->setText(QDir(Globals::curdir).absolutePath());
    Globals::readbarheight = main->readbar->height();
    // The bar height per percent: a 300-pixel bar gives 3.0.
    Globals::readbarinc = Globals::readbarheight / 100.0;
}

void readEndpoints() {
    using namespace Globals;
    // The Option key of the original platform is Alt here.
    if (platform::altKeyHeld()) {
        mysqlip = kLocalMachine;
        myrelayip = kLocalMachine;
        mysqlport = kMySqlPort;
        myrelayport = kRelayPort;
        return;
    }
    mysqlip = GetPrefString(QStringLiteral("MySQL Server IP"), kLocalMachine);
    mysqlport = GetPrefNumber(QStringLiteral("MYSQL Port"), kMySqlPort);
    myrelayip = GetPrefString(QStringLiteral("Relay Server IP"), kLocalMachine);
    myrelayport = GetPrefNumber(QStringLiteral("Relay Port"), kRelayPort);
}

// Whether the windows have been placed: a start that fails before leaves a
// process with nothing on screen.
bool windowsPlaced = false;

void runSteps() {
    using namespace Globals;
    progress(1);
    // Every setting below is read after the preference file is opened.
    EasyPrefs::InitPrefFile(QStringLiteral("ZIRPrompter.ini"));
    progress(2);
    sharedfolder = folderSetting(QStringLiteral("Folder Mode Root"), QStandardPaths::DesktopLocation);
    // Browsing starts in the shared folder, the folder the watcher subscribes to.
    curdir = sharedfolder;
    filelist = std::make_shared<Dictionary>();
    fwatch = std::make_shared<fn>();
    fwatch->Subscribe(sharedfolder);
    progress(3);
    readGeneralSettings();
    progress(4);
    initscreens();
    progress(5);
    readMonitorSettings();
    progress(7);
    // A quit chosen here returns before any window is placed; the queued exit in quitProgram ends
    // the loop once it runs.
    if (warnAboutMonitors()) {
        quitProgram();
        return;
    }
    if (g_enforcescreens)
        checkscreens();
    setupscreens();
    // Set as soon as setupscreens returns, so a throw from any later step leaves the program
    // running with its windows.
    windowsPlaced = true;
    progress(8);
    placeFieldsAndClock();
    readSpeedTable();
    progress(8);
    setupspeeds();
    readFontsAndColours();
    layOutHeader();
    readEndpoints();
    // Each divider default is the opposite of the main colours, so dividers show inverted unless
    // set.
    mydivbkgndcolor = EasyPrefs::GetPrefColor(QStringLiteral("Divider Background"), mytextcolor);
    mydivfontcolor = EasyPrefs::GetPrefColor(QStringLiteral("Divider Text Color"), mybackcolor);
    SysID = GetPrefString(QStringLiteral("System ID"), QStringLiteral("1"));
    allowsyscntrl = GetPrefBoolean(QStringLiteral("Allow System Control"), true);
    Controlwin::instance()->syscntrl_cb->setChecked(allowsyscntrl);
    hidebracketedtext = GetPrefBoolean(QStringLiteral("Hide Bracketed Text"), true);
    Controlwin::instance()->setsystemdisplay();
    Controlwin::instance()->refreshdir();
}

} // namespace

namespace Globals {

void setfontparams() {}

// Runs the steps once and turns any std::exception into a logged reason and a message box;
// exceptions of other types are not caught here. windowsPlaced is reset first so that each call
// judges only its own run.
void startup() {
    bool failed = false;
    QString reason;
    windowsPlaced = false;
    try {
        runSteps();
    } catch (const std::exception& e) {
        failed = true;
        // what() is read as UTF-8.
        reason = QString::fromUtf8(e.what());
    }
    // Shown outside the handler: the modal box runs an event loop, and a
    // cooperative thread must never be resumed inside a catch block.
    if (!failed)
        return;
    platform::systemLog(QStringLiteral("ZIR Prompter: Start-up failed: ") + reason);
    platform::Dialogs::instance().messageBox(QStringLiteral("Exception in App.Open"));
    // Without a window there is nothing to work with, yet the process would
    // hold the single-instance lock and turn every later start away.
    if (!windowsPlaced) {
        platform::systemLog(QStringLiteral("ZIR Prompter: No window was placed; quitting"));
        // Exit code 1 marks the failed start.
        quitProgram(1);
    }
}

} // namespace Globals
