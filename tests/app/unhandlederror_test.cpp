/*
 * Checks describeUnhandledError, which turns a captured exception into log lines and a message box
 * text. It also checks App's unhandled-exception event, which shows and logs that report. Each
 * known kind gives one log line that names the kind and ends with the message. std::out_of_range
 * is reported as OutOfBoundsException and std::bad_alloc as OutOfMemoryException; any other kind
 * logs nothing. ReportTest installs scripted dialogs and a captured log so the box and the log can
 * be read back.
 */
#include "app/app.h"
#include "app/errors.h"
#include "app/unhandlederror.h"
#include "capturedlog.h"
#include "platform/dialogs.h"

#include <gtest/gtest.h>

namespace {

// Wraps a fresh E built from the message, just as if it had been thrown and caught.
template <class E> std::exception_ptr raise(const char* message) {
    return std::make_exception_ptr(E(message));
}

struct KindCase {
    const char* label;
    std::exception_ptr error;
    const char* logLine; // nullptr: no line
};

TEST(UnhandledError, EachKindLogsItsLineFollowedByTheMessage) {
    const KindCase cases[] = {
        {"nil object", raise<NilObjectException>("m"), "ZIR Prompter: Error: NilObject Exeception m"},
        {"illegal cast", raise<IllegalCastException>("m"),
         "ZIR Prompter: Error: IllegalCastException Exeception in processxmli m"},
        {"out of memory", raise<OutOfMemoryException>("m"),
         "ZIR Prompter: Error: OutOfMemoryException Exeception in processxmli m"},
        {"stack overflow", raise<StackOverflowException>("m"),
         "ZIR Prompter: Error: StackOverflowException Exeception in processxmli m"},
        {"type mismatch", raise<TypeMismatchException>("m"),
         "ZIR Prompter: Error: TypeMismatchException Exeception in processxmli m"},
        {"unsupported format", raise<UnsupportedFormatException>("m"),
         "ZIR Prompter: Error: UnsupportedFormatException Exeception in processxmli m"},
        {"unsupported operation", raise<UnsupportedOperationException>("m"),
         "ZIR Prompter: Error: UnsupportedOperationException Exeception in processxmli m"},
        {"out of bounds", raise<OutOfBoundsException>("m"),
         "ZIR Prompter: Error: OutOfBoundsException Exeception in processxmli m"},
        {"std::out_of_range", raise<std::out_of_range>("m"),
         "ZIR Prompter: Error: OutOfBoundsException Exeception in processxmli m"},
        {"other kind", raise<std::runtime_error>("m"), nullptr},
        {"not a std::exception", std::make_exception_ptr(42), nullptr},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.label);
        const UnhandledErrorReport report = describeUnhandledError(c.error);
        if (c.logLine)
            EXPECT_EQ(report.logLines, QStringList{c.logLine});
        else
            EXPECT_TRUE(report.logLines.isEmpty());
    }

    // The message of bad_alloc comes from the library, so only the line's prefix is compared.
    const UnhandledErrorReport oom = describeUnhandledError(std::make_exception_ptr(std::bad_alloc()));
    ASSERT_EQ(oom.logLines.size(), 1);
    EXPECT_TRUE(
        oom.logLines[0].startsWith("ZIR Prompter: Error: OutOfMemoryException Exeception in processxmli "));
}

TEST(UnhandledError, BoxTextRunsNumberAndMessageTogether) {
    // The box text runs the fixed title, the error number and the message together. Kinds without
    // a number use 0, and a thrown non-exception adds no message at all.
    EXPECT_EQ(describeUnhandledError(std::make_exception_ptr(OutOfBoundsException("Index 7", 40))).boxText,
              "Unhandled Error40Index 7");
    EXPECT_EQ(describeUnhandledError(std::make_exception_ptr(std::runtime_error("x"))).boxText,
              "Unhandled Error0x");
    EXPECT_EQ(describeUnhandledError(std::make_exception_ptr(3)).boxText, "Unhandled Error0");
}

class ReportTest : public testing::Test {
protected:
    // The installed dialogs collect box texts in dialogs.messages. TearDown uninstalls them so no
    // later test writes into this fixture.
    void SetUp() override { platform::Dialogs::install(&dialogs); }
    void TearDown() override { platform::Dialogs::install(nullptr); }

    zirtest::CapturedLog log;
    platform::ScriptedDialogs dialogs;
};

TEST_F(ReportTest, OutOfBoundsShowsTheBoxLogsAndCountsAsHandled) {
    // A true return means the error counts as handled.
    EXPECT_TRUE(App::instance().Event_UnhandledException(
        std::make_exception_ptr(OutOfBoundsException("Index 7 out of range", 8))));
    EXPECT_EQ(dialogs.messages, std::vector<QString>{"Unhandled Error8Index 7 out of range"});
    EXPECT_EQ(log.text(),
              "ZIR Prompter: Error: OutOfBoundsException Exeception in processxmli Index 7 out of range\n");
}

} // namespace
