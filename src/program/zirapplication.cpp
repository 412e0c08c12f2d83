#include "program/zirapplication.h"

#include "app/reportfailures.h"
#include "widgets/qtdialogs.h"

ZirApplication::ZirApplication(int& argc, char** argv) : QApplication(argc, argv) {
    widgets::installQtDialogs();
}

bool ZirApplication::notify(QObject* receiver, QEvent* event) {
    return deliverReportingErrors([&] { return QApplication::notify(receiver, event); });
}

bool ZirApplication::deliverReportingErrors(const std::function<bool()>& deliver) {
    // A cooperative thread being killed unwinds through here when it was
    // processing events: its unwind reaches the thread's own start.
    bool delivered = false;
    reportingFailures([&] { delivered = deliver(); });
    return delivered;
}
