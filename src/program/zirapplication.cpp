#include "program/zirapplication.h"

#include "app/app.h"
#include "platform/coop.h"

#include <boost/context/fiber.hpp>

ZirApplication::ZirApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZirApplication::notify(QObject* receiver, QEvent* event) {
    return deliverReportingErrors([&] { return QApplication::notify(receiver, event); });
}

bool ZirApplication::deliverReportingErrors(const std::function<bool()>& deliver) {
    std::exception_ptr error;
    try {
        return deliver();
    } catch (const boost::context::detail::forced_unwind&) {
        // A cooperative thread being killed unwinds through here when it was
        // processing events; its unwind must reach the thread's own start.
        throw;
    } catch (const platform::ThreadUnwind&) {
        throw;
    } catch (...) {
        error = std::current_exception();
    }
    // Reported outside the catch block: the message box runs an event loop,
    // and cooperative threads may run inside it.
    App::instance().Event_UnhandledException(error);
    return false;
}
