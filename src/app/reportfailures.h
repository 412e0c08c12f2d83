#pragma once
// Runs work whose failure must not unwind through the toolkit (a control's
// change handler inside its own signal, an event being delivered): it is
// reported as one that nothing caught, and the program runs on.
#include "app/app.h"
#include "platform/coop.h"

#include <boost/context/fiber.hpp>
#include <exception>

template <class Work> void reportingFailures(Work work) {
    std::exception_ptr failure;
    try {
        work();
        return;
    } catch (const boost::context::detail::forced_unwind&) {
        throw; // a cooperative thread being killed unwinds to its own start
    } catch (const platform::ThreadUnwind&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    // Reported outside the catch block: the message box runs an event loop.
    App::instance().Event_UnhandledException(failure);
}
