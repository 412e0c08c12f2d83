/*
 * Turns a captured exception into report texts. Rethrowing the exception_ptr lets a std::exception
 * be caught: its message is taken, along with the ErrorNumber of a RuntimeException, and each
 * entry of kKinds is tested in turn, adding one log line per match. A null pointer or an exception
 * of another type leaves errorNumber and message as the report starts them and adds no log lines.
 */
#include "app/unhandlederror.h"

#include "app/errors.h"

#include <new>
#include <typeinfo>

namespace {

struct ErrorKind {
    bool (*matches)(const std::exception&);
    const char* logText;
};

// A fold over ||: true when the dynamic type of e derives from any listed type, so the
// out-of-bounds entry also matches a std::out_of_range thrown by vector::at.
template <class... Kinds> bool isAnyOf(const std::exception& e) {
    return ((dynamic_cast<const Kinds*>(&e) != nullptr) || ...);
}

// Tested in this order, each on its own: an error that belongs to several
// kinds is logged once for each.
const ErrorKind kKinds[] = {
    {isAnyOf<NilObjectException>, "ZIR Prompter: Error: NilObject Exeception "},
    {isAnyOf<IllegalCastException, std::bad_cast>,
     "ZIR Prompter: Error: IllegalCastException Exeception in processxmli "},
    {isAnyOf<OutOfMemoryException, std::bad_alloc>,
     "ZIR Prompter: Error: OutOfMemoryException Exeception in processxmli "},
    {isAnyOf<StackOverflowException>,
     "ZIR Prompter: Error: StackOverflowException Exeception in processxmli "},
    {isAnyOf<TypeMismatchException>, "ZIR Prompter: Error: TypeMismatchException Exeception in processxmli "},
    {isAnyOf<UnsupportedFormatException>,
     "ZIR Prompter: Error: UnsupportedFormatException Exeception in processxmli "},
    {isAnyOf<UnsupportedOperationException>,
     "ZIR Prompter: Error: UnsupportedOperationException Exeception in processxmli "},
    {isAnyOf<OutOfBoundsException, std::out_of_range>,
     "ZIR Prompter: Error: OutOfBoundsException Exeception in processxmli "},
};

} // namespace

UnhandledErrorReport describeUnhandledError(std::exception_ptr error) {
    UnhandledErrorReport report;
    QStringList kindTexts;
    try {
        // Rethrowing is the only way to reach the object an exception_ptr holds; a null pointer
        // skips both handlers.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (const auto* own = dynamic_cast<const RuntimeException*>(&e))
            report.errorNumber = own->ErrorNumber;
        report.message = QString::fromUtf8(e.what());
        for (const ErrorKind& kind : kKinds)
            if (kind.matches(e))
                kindTexts << QString::fromLatin1(kind.logText);
    } catch (...) {
        // An error of no known kind: the box alone, with nothing to add.
    }
    // The number and the message follow the title with no separator: number 5 and message "bad"
    // give "Unhandled Error5bad".
    report.boxText = QStringLiteral("Unhandled Error") + QString::number(report.errorNumber) + report.message;
    for (const QString& text : kindTexts)
        report.logLines << text + report.message;
    return report;
}
