// The helpers that drive the program's windows while it opens and closes
// them as it pleases: a request about a window that has gone meanwhile is
// refused by the display, and the refusal is the helper's answer, never the
// end of the test program.
#include "e2efixture.h"

namespace {

class GoneWindow : public E2ETest {};

TEST_F(GoneWindow, ClosingAWindowOfAProgramThatHasEndedIsRefusedAndTheTestGoesOn) {
    ASSERT_TRUE(launch());
    const QString prompt = window("ZIR Prompt");
    const QString control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(prompt.isEmpty());
    ASSERT_FALSE(control.isEmpty());
    ASSERT_TRUE(waitForLog("ZIR Prompter 8"));
    ASSERT_EQ(quit(), 0);
    // Every window the program had is gone with it.
    EXPECT_FALSE(closeWindow(prompt));
    EXPECT_FALSE(closeWindow(control));
    // The display connection the helper used is not left broken for the
    // next request either.
    EXPECT_FALSE(closeWindow(prompt));
}

} // namespace
