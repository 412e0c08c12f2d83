#include "app/app.h"
#include "app/filetypes.h"
#include "app/globals.h"
#include "control/controlwin.h"
#include "platform/appevents.h"
#include "platform/coop.h"
#include "prefs/prefswin.h"
#include "program/shutdown.h"
#include "program/splashwin.h"
#include "program/startup.h"
#include "program/windowhooks.h"
#include "program/zirapplication.h"
#include "widgets/menubar.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

// zirprompter --send-event CLASS ID: hands an application event to the
// running program and exits; 0 when it was delivered.
int sendEvent(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s --send-event CLASS ID\n", argv[0]);
        return 2;
    }
    QCoreApplication core(argc, argv);
    if (platform::sendAppEvent(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])))
        return 0;
    std::fprintf(stderr, "%s: no running ZIR Prompter received the event\n", argv[0]);
    return 1;
}

// The application object reaches the windows through these, so its own code
// builds and is tested without them.
void wireHooks(App::Hooks& hooks) {
    hooks.startup = [] { Globals::startup(); };
    hooks.scriptfromclip = [] {
        if (Controlwin::exists())
            Controlwin::instance()->scriptfromclip();
    };
    hooks.showAbout = [] {
        Splashwin::instance()->show();
        Splashwin::instance()->raise();
    };
    hooks.jumpnextnrsscript = [] { Controlwin::instance()->jumpnextnrsscript(); };
    hooks.jumppreviousnrsscript = [] { Controlwin::instance()->jumppreviousnrsscript(); };
    hooks.startprompting = [] { Controlwin::instance()->startprompting(); };
    hooks.pageup = [] { Controlwin::instance()->pageup(); };
    hooks.pagedown = [] { Controlwin::instance()->pagedown(); };
    hooks.showPrefs = [] {
        Prefswin::instance()->show();
        Prefswin::instance()->raise();
    };
    program::wireWindowHooks();
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--send-event") == 0)
        return sendEvent(argc, argv);

    ZirApplication qapp(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ZIR Prompter"));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(ZIR_VERSION_MAJOR).arg(ZIR_VERSION_MINOR).arg(ZIR_VERSION_PATCH));

    FileTypes::_Initialize();
    App& app = App::instance();
    wireHooks(app.hooks);
    platform::setUnhandledErrorHandler(
        [&app](std::exception_ptr error) { app.Event_UnhandledException(error); });
    Menu::instance();
    app.AddMenuHandlers();
    QTimer::singleShot(0, &qapp, [&app] { app.Event_Open(); });
    const int code = qapp.exec();
    // Before the application object and the static objects go: nothing that
    // talks to a peer or to the database driver may outlive them.
    program::closeLinks();
    return code;
}
