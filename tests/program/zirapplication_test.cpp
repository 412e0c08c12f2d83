// Errors escaping an event handler of the application object are reported
// as the application's unhandled errors are; a killed thread's unwind is not
// an error.
#include "app/errors.h"
#include "capturedlog.h"
#include "platform/coop.h"
#include "platform/dialogs.h"
#include "program/zirapplication.h"

#include <gtest/gtest.h>

namespace {

class DeliveryTest : public testing::Test {
protected:
    void SetUp() override { platform::Dialogs::install(&dialogs); }
    void TearDown() override { platform::Dialogs::install(nullptr); }

    zirtest::CapturedLog log;
    platform::ScriptedDialogs dialogs;
};

// An error escaping an event handler is reported and the event loop goes on.
TEST_F(DeliveryTest, ErrorEscapingADeliveryIsReported) {
    const bool result =
        ZirApplication::deliverReportingErrors([]() -> bool { throw NilObjectException("gone"); });
    EXPECT_FALSE(result);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{"Unhandled Error0gone"});
    EXPECT_EQ(log.text(), "ZIR Prompter: Error: NilObject Exeception gone\n");

    EXPECT_TRUE(ZirApplication::deliverReportingErrors([] { return true; }));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(DeliveryTest, AKilledThreadsUnwindPassesThroughUnreported) {
    EXPECT_THROW(ZirApplication::deliverReportingErrors([]() -> bool { throw platform::ThreadUnwind{}; }),
                 platform::ThreadUnwind);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(log.text(), "");
}

} // namespace
