/*
 * Either hands one application event to a running instance and exits with the result
 * (--send-event), or starts the full GUI application and opens it once the event loop runs.
 */
#include "app/app.h"
#include "app/filetypes.h"
#include "app/menubar.h"
#include "app/zirapplication.h"
#include "platform/appevents.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {

// zirprompter --send-event CLASS ID: hands an application event to the
// running program and exits; 0 when it was delivered.
int sendEvent(int argc, char** argv) {
    // Exit codes: 2 for a wrong argument count, 1 when no running instance took the event, 0 when
    // it was delivered.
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
    Menu::instance();
    app.AddMenuHandlers();
    // A zero timer defers Event_Open until exec() has started the event loop.
    QTimer::singleShot(0, &qapp, [&app] { app.Event_Open(); });
    return qapp.exec();
}
