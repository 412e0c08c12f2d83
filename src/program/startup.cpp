// The start-up sequence: settings into the shared state, monitors, window
// placement, prompt-field geometry, speed table, colours and endpoints, then
// the control window shows the system type and lists the scripts.
#include "program/startup.h"
#include "app/easyprefs.h"
#include "app/globals.h"
#include "app/prefkeys.h"
#include "app/settingbounds.h"
#include "control/controlwin.h"
#include "control/fn.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "platform/modifierkeys.h"
#include "platform/systemlog.h"
#include "program/placewindows.h"
#include "prompter/promptwin.h"
#include "prompter/promptwin2.h"
#include "prompter/promptwin3.h"
#include "prompter/setupspeeds.h"
#include "prompter/speedtable.h"
#include "screens/ascreen.h"
#include "screens/initscreens.h"
#include "screens/monitorsettings.h"
#include "screens/resolutions.h"
#include "widgets/label.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMetaObject>
#include <QStandardPaths>
#include <stdexcept>

namespace {

using prefkeys::Key;
using prefkeys::readBoolean;
using prefkeys::readColor;
using prefkeys::readNumber;
using prefkeys::readText;

void progress(int n) {
    platform::systemLog(QStringLiteral("ZIR Prompter %1").arg(n));
}

FolderItem standardFolder(QStandardPaths::StandardLocation where) {
    return QDir(QStandardPaths::writableLocation(where)).absolutePath();
}

// An empty stored folder counts as missing: the default folder is used
// rather than leaving the program without a script folder.
FolderItem folderSetting(Key key, QStandardPaths::StandardLocation fallback) {
    const FolderItem folder = prefkeys::readFolder(key, standardFolder(fallback));
    return folder.isEmpty() ? standardFolder(fallback) : folder;
}

int attachedMonitors() {
    return int(QGuiApplication::screens().size());
}

// Every setting whose row names the member it fills, each read with the
// row's default; the rest are read with rules of their own below.
void readGeneralSettings() {
    using namespace Globals;
    usequickdraw = false;
    rootfolder = folderSetting(Key::ScriptsRootFolder, QStandardPaths::DocumentsLocation);
    for (const prefkeys::Entry& e : prefkeys::table()) {
        if (bool* const* flag = std::get_if<bool*>(&e.setting))
            **flag = readBoolean(e.key);
        else if (int* const* number = std::get_if<int*>(&e.setting))
            **number = readNumber(e.key);
        else if (QString* const* text = std::get_if<QString*>(&e.setting))
            **text = readText(e.key);
    }
}

void readMonitorSettings() {
    screens::readMonitorSettings(
        [](const QString& key, int fallback) { return EasyPrefs::GetPrefNumber(key, fallback); });
    progress(6);
    screens::applyStartupRule();
}

// True when the operator chose to quit.
bool warnAboutMonitors() {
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
int fieldSide(Key key, int current) {
    return settings::bounded(prefkeys::name(key), readNumber(key, current), settings::kFieldSide, current);
}

// A place of the field or the clock read from its key; one off every
// display keeps the current value.
int fieldPlace(Key key, int current) {
    return settings::bounded(prefkeys::name(key), readNumber(key, current), settings::kFieldPlace, current);
}

// Left, width, top and height, in that order, each defaulting to `fallback`.
QRect readFieldGeometry(const QRect& fallback) {
    QRect r = fallback;
    r.moveLeft(fieldPlace(Key::PromptWindowLeft, r.left()));
    r.setWidth(fieldSide(Key::PromptWindowWidth, r.width()));
    r.moveTop(fieldPlace(Key::PromptWindowTop, r.top()));
    r.setHeight(fieldSide(Key::PromptWindowHeight, r.height()));
    return r;
}

int fontSize(Key key) {
    const int fallback = prefkeys::numberDefault(key);
    return settings::bounded(prefkeys::name(key), readNumber(key), settings::kFontSize, fallback);
}

// A table in which no step above 0 moves would start runs that never
// advance: the default table takes its place. Any other table is kept as
// stored, also with fields the preferences window would not store (letters,
// empty fields, missing delays, fractions, as hand-edited files and earlier
// versions hold them): the speed arrays read those as they always have,
// and the operator's speeds stay what they were.
void readSpeedTable() {
    using namespace Globals;
    mymoves = readText(Key::SpeedMoves);
    mydelays = readText(Key::SpeedDelays);
    if (speeds::anyForwardMove(mymoves))
        return;
    platform::systemLog(QStringLiteral("ZIR Prompter: Setting \"") + prefkeys::name(Key::SpeedMoves) +
                        QStringLiteral("\" = \"") + mymoves +
                        QStringLiteral("\" has no step that moves; using the default speed table"));
    mymoves = prefkeys::textDefault(Key::SpeedMoves);
    mydelays = prefkeys::textDefault(Key::SpeedDelays);
}

void placeFieldsAndClock() {
    PromptWin* main = PromptWin::instance();
    const QRect field = readFieldGeometry(main->Canvas1->geometry());
    main->Canvas1->setGeometry(field);
    QWidget* clock = main->timefield;
    clock->move(clock->x(), fieldPlace(Key::ClockTop, clock->y()));
    clock->move(fieldPlace(Key::ClockLeft, clock->x()), clock->y());
    if (Promptwin2::instance()->isVisible())
        Promptwin2::instance()->Canvas1->setGeometry(readFieldGeometry(field));
    if (Promptwin3::instance()->isVisible())
        Promptwin3::instance()->Canvas1->setGeometry(readFieldGeometry(field));
}

void readFontsAndColours() {
    using namespace Globals;
    myfontname = readText(Key::FontType);
    myfontsize = fontSize(Key::FontSize);
    mydivfontname = readText(Key::DivFontType);
    mydivfontsize = fontSize(Key::DivFontSize);
    const bool blackOnWhite = PromptWin::instance()->mymode == 1;
    mybackcolor = blackOnWhite ? 0xFFFFFF : 0x000000;
    mytextcolor = blackOnWhite ? 0x000000 : 0xFFFFFF;
}

void layOutHeader() {
    PromptWin* main = PromptWin::instance();
    QWidget* name = main->curfile_dis;
    QWidget* clock = main->timefield;
    name->move(name->x(), clock->y());
    main->Rectangle1->resize(main->Rectangle1->width(), name->y() + name->height() + 5);
    name->move(clock->x() + clock->width() + 10, name->y());
    if (Globals::curdir.isEmpty())
        throw std::runtime_error("no script folder");
    Controlwin::instance()->curdirdis->setText(QDir(Globals::curdir).absolutePath());
    Globals::readbarheight = main->readbar->height();
    Globals::readbarinc = Globals::readbarheight / 100.0;
}

// Blanks around an address (a trailing blank typed into the file by hand)
// are no part of it. One with a blank inside is used as it stands: its
// connection fails with the usual message, and no other server is tried.
QString serverAddress(Key key) {
    return readText(key).trimmed();
}

int port(Key key) {
    return settings::bounded(prefkeys::name(key), readNumber(key), settings::kPort,
                             prefkeys::numberDefault(key));
}

void readEndpoints() {
    using namespace Globals;
    // The Option key of the original platform is Alt here.
    if (platform::altKeyHeld()) {
        mysqlip = prefkeys::textDefault(Key::MySqlServerIp);
        myrelayip = prefkeys::textDefault(Key::RelayServerIp);
        mysqlport = prefkeys::numberDefault(Key::MySqlPort);
        myrelayport = prefkeys::numberDefault(Key::RelayPort);
        return;
    }
    mysqlip = serverAddress(Key::MySqlServerIp);
    mysqlport = port(Key::MySqlPort);
    myrelayip = serverAddress(Key::RelayServerIp);
    myrelayport = port(Key::RelayPort);
}

// Whether the windows have been placed: a start that fails before leaves a
// process with nothing on screen.
bool windowsPlaced = false;

void runSteps() {
    using namespace Globals;
    progress(1);
    EasyPrefs::InitPrefFile(QStringLiteral("ZIRPrompter.ini"));
    progress(2);
    sharedfolder = folderSetting(Key::FolderModeRoot, QStandardPaths::DesktopLocation);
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
    if (warnAboutMonitors()) {
        quitProgram();
        return;
    }
    if (g_enforcescreens)
        checkscreens();
    setupscreens();
    windowsPlaced = true;
    progress(8);
    placeFieldsAndClock();
    readSpeedTable();
    progress(8);
    setupspeeds();
    readFontsAndColours();
    layOutHeader();
    readEndpoints();
    mydivbkgndcolor = readColor(Key::DividerBackground, mytextcolor);
    mydivfontcolor = readColor(Key::DividerTextColor, mybackcolor);
    Controlwin::instance()->syscntrl_cb->setChecked(allowsyscntrl);
    Controlwin::instance()->setsystemdisplay();
    Controlwin::instance()->refreshdir();
}

} // namespace

namespace Globals {

void startup() {
    bool failed = false;
    QString reason;
    windowsPlaced = false;
    try {
        runSteps();
    } catch (const std::exception& e) {
        failed = true;
        reason = QString::fromLocal8Bit(e.what());
    }
    // Logged and shown outside the handler: the modal box runs an event
    // loop, and a cooperative thread must never be resumed inside a catch
    // block.
    if (!failed)
        return;
    platform::systemLog(QStringLiteral("Start-up failed: ") + reason);
    platform::Dialogs::instance().messageBox(QStringLiteral("Exception in App.Open"));
    // Without a window there is nothing to work with, yet the process would
    // hold the single-instance lock and turn every later start away.
    if (!windowsPlaced) {
        platform::systemLog(QStringLiteral("ZIR Prompter: No window was placed; quitting"));
        quitProgram(1);
    }
}

} // namespace Globals
