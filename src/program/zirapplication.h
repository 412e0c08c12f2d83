#pragma once
#include <QApplication>
#include <functional>

// The toolkit's application object for the program. Every event handler runs
// inside notify(), so an error that escapes one ends here and goes to
// App::Event_UnhandledException; the program then runs on.
class ZirApplication : public QApplication {
    Q_OBJECT
public:
    ZirApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // Runs one delivery; an error escaping it is reported and the result is
    // false. The unwind of a cooperative thread being killed passes through.
    static bool deliverReportingErrors(const std::function<bool()>& deliver);
};
