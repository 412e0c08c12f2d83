// Program start with and without a preferences file.
#include "e2efixture.h"

namespace {

// Launches the program and reads its start-up from the log: with no preferences written, each
// numbered step from 1 to 8 appears and the prompt window opens; with a startup warning and a
// minimum of two monitors, it exits with code 0 before reaching step 8.
class Startup : public E2ETest {};

TEST_F(Startup, EmptyConfigurationRunsEveryStepAndShowsThePrompter) {
    ASSERT_TRUE(launch());
    EXPECT_FALSE(window("ZIR Prompt").isEmpty());
    ASSERT_TRUE(waitForLog("ZIR Prompter 8"));
    QStringList steps;
    // Only 14-character lines ("ZIR Prompter " and one digit) count, and each only once, so the
    // steps stay in the order they first appear.
    for (const QString& line : logLines())
        if (line.startsWith("ZIR Prompter ") && line.size() == 14 && !steps.contains(line))
            steps << line;
    EXPECT_EQ(steps, (QStringList{"ZIR Prompter 1", "ZIR Prompter 2", "ZIR Prompter 3", "ZIR Prompter 4",
                                  "ZIR Prompter 5", "ZIR Prompter 6", "ZIR Prompter 7", "ZIR Prompter 8"}));
}

TEST_F(Startup, TooFewMonitorsWarnsAndTheDefaultAnswerQuits) {
    writePrefs({{"Warn On Startup", "true"}, {"Minimum Monitors", "2"}});
    ASSERT_TRUE(launch());
    EXPECT_EQ(waitForExit(15000), 0);
    bool warned = false;
    for (const QString& line : logLines())
        warned = warned || line.startsWith("Dialog: Startup Warning");
    EXPECT_TRUE(warned);
    // The program quit at the warning, so start-up never reached its last step.
    EXPECT_EQ(logCount("ZIR Prompter 8"), 0);
}

} // namespace
