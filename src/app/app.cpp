/*
 * App is a process-wide singleton, a function-local static, that starts the program and routes
 * outside requests. Event_Open logs, takes a named mutex so that only one copy runs, and only then
 * starts an event server whose class and id pairs reach Event_HandleAppleEvent. AddMenuHandlers
 * binds menu names to the action methods. Most actions forward to optional std::function members
 * of `hooks` through run, which skips any that are empty, so an unset hook makes its action do
 * nothing. Only the quit hook gets a value of its own, in the constructor.
 */
#include "app/app.h"

#include "app/globals.h"
#include "app/menumodel.h"
#include "app/systemtype.h"
#include "app/unhandlederror.h"
#include "platform/appevents.h"
#include "platform/dialogs.h"
#include "platform/runtimefolder.h"
#include "platform/singleinstance.h"
#include "platform/systemlog.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// Every copy of the program must use this same name, or the single-instance check in Event_Open
// cannot see another copy.
const QString kMutexName = QStringLiteral("mmcp tohs");

bool isNewsroomSystem() {
    return systemtypes::isNewsroom(systemtypes::current());
}

} // namespace

App& App::instance() {
    static App app;
    return app;
}

App::App() {
    // By default quitting ends the Qt event loop with the given exit code.
    hooks.quit = [](int code) { QCoreApplication::exit(code); };
}

App::~App() = default;

// An empty std::function is skipped rather than called, which would throw.
void App::run(const std::function<void()>& hook) {
    if (hook)
        hook();
}

void App::Event_Open() {
    platform::systemLog(QStringLiteral("ZIR Prompter: Starting"));
    // The lock lives in a folder of the user's own; one that others could
    // write to is passed over, and the log says which and why.
    QString refused;
    // Only the reason for a refused folder is used here; the folder's path is discarded.
    platform::privateRuntimeFolder(&refused);
    if (!refused.isEmpty())
        platform::systemLog(QStringLiteral("ZIR Prompter: Runtime folder refused: ") + refused);
    // Globals keeps the mutex for the life of the process. If tryLock fails, another copy holds
    // it, so this copy quits with code 0 before it listens or runs the startup hook.
    Globals::mymutex = std::make_shared<platform::NamedMutex>(kMutexName);
    platform::systemLog(QStringLiteral("ZIR Prompter: New Check"));
    if (!Globals::mymutex->tryLock()) {
        platform::systemLog(QStringLiteral("ZIR Prompter: Check Failed"));
        hooks.quit(0);
        return;
    }
    platform::systemLog(QStringLiteral("ZIR Prompter: Check Passed"));
    // Only the copy holding the lock listens, so a second copy never takes
    // the socket from the first.
    m_events =
        std::make_unique<platform::AppEventServer>([this](const QString& eventClass, const QString& eventId) {
            Event_HandleAppleEvent(eventClass, eventId);
        });
    m_events->listen();
    run(hooks.startup);
}

void App::stopListening() {
    m_events.reset();
}

// Only a case-insensitive match of "misc" and "fmps" runs the scriptfromclip hook. Any event,
// matched or not, returns false.
bool App::Event_HandleAppleEvent(const QString& eventClass, const QString& eventId) {
    if (eventClass.compare(QLatin1String("misc"), Qt::CaseInsensitive) == 0 &&
        eventId.compare(QLatin1String("fmps"), Qt::CaseInsensitive) == 0)
        run(hooks.scriptfromclip);
    return false;
}

// The box text is shown first, then each log line is written, and the error is reported as
// handled.
bool App::Event_UnhandledException(std::exception_ptr error) {
    const UnhandledErrorReport report = describeUnhandledError(error);
    platform::Dialogs::instance().messageBox(report.boxText);
    for (const QString& line : report.logLines)
        platform::systemLog(line);
    return true;
}

// The lambdas capture `this`. That holds up because App is a static that lives until the process
// exits.
void App::AddMenuHandlers() {
    MenuHandlers& handlers = MenuHandlers::instance();
    handlers.bind(QStringLiteral("Menuabout"), [this] { return _Menuabout_Action(); });
    handlers.bind(QStringLiteral("MenuItemDwn"), [this] { return _MenuItemDwn_Action(); });
    handlers.bind(QStringLiteral("MenuRestartItem"), [this] { return _MenuRestartItem_Action(); });
    handlers.bind(QStringLiteral("MenuStartPrompt"), [this] { return _MenuStartPrompt_Action(); });
    handlers.bind(QStringLiteral("MENUPGup"), [this] { return _MENUPGup_Action(); });
    handlers.bind(QStringLiteral("menupgdwn"), [this] { return _menupgdwn_Action(); });
    handlers.bind(QStringLiteral("MenuItemUp"), [this] { return _MenuItemUp_Action(); });
    handlers.bind(QStringLiteral("MenuPrefs"), [this] { return _MenuPrefs_Action(); });
}

bool App::_Menuabout_Action() {
    run(hooks.showAbout);
    return false;
}

bool App::_MenuItemDwn_Action() {
    // On any system type other than newsroom, the menu item does nothing.
    if (isNewsroomSystem())
        run(hooks.jumpnextnrsscript);
    return false;
}

bool App::_MenuRestartItem_Action() {
    // The scroll thread picks the new position up at its next step; the run
    // state stays as it is.
    Globals::curpos = 0;
    return true;
}

bool App::_MenuStartPrompt_Action() {
    run(hooks.startprompting);
    return false;
}

bool App::_MENUPGup_Action() {
    run(hooks.pageup);
    return false;
}

bool App::_menupgdwn_Action() {
    run(hooks.pagedown);
    return false;
}

bool App::_MenuItemUp_Action() {
    if (isNewsroomSystem())
        run(hooks.jumppreviousnrsscript);
    return true;
}

bool App::_MenuPrefs_Action() {
    run(hooks.showPrefs);
    return false;
}

int App::MajorVersion() const {
    return ZIR_VERSION_MAJOR;
}
int App::MinorVersion() const {
    return ZIR_VERSION_MINOR;
}
int App::BugVersion() const {
    return ZIR_VERSION_PATCH;
}

// simplified() collapses the double blank, so the single "d" parses one- and two-digit days alike.
// The C locale makes English month abbreviations match whatever the user's locale is.
QDate App::BuildDate() const {
    // __DATE__ is "Mmm dd yyyy", with a blank before a one-digit day.
    return QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
}

// Handles the events already pending once and returns without waiting for more.
void App::DoEvents() {
    QCoreApplication::processEvents();
}
