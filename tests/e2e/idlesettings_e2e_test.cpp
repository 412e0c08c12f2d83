// New settings while no run is going: the run has been stopped and its last
// picture stands in the prompter. OK in the preferences window turns that
// picture, not only the windows around it, into the new colours and mirror,
// in the main prompter and in one a further monitor gets.
#include "e2efixture.h"

namespace {

// In the control window: the folder page's run button.
const QPoint kRunButton{8 + 80, 164 + 11};
// In the preferences window: OK, and the monitor panel's buttons of column i.
const QPoint kOK{643 + 52, 538 + 16};
constexpr int kColumn[3] = {94, 297, 521};
QPoint mirrorButton(int i) {
    return {kColumn[i] + 82 + 39, 447 + 11};
}
QPoint promptButton(int i) {
    return {kColumn[i] + 82 + 39, 423 + 11};
}
QPoint colourButton(int i) {
    return {kColumn[i] + 39, 447 + 11};
}
// The prompt field inside a prompter window, away from its edges.
const QRect kField(30, 60, 500, 400);

class IdleSettings : public E2ETest {
protected:
    // Two monitors of 1280x1024 side by side: a prompter turned on for
    // the second one opens a further prompter window there.
    static void SetUpTestSuite() {
        startXvfb(QStringLiteral("2560x1024x24"));
        const QStringList monitors[] = {{"--setmonitor", "m1", "1280/338x1024/270+0+0", "screen"},
                                        {"--setmonitor", "m2", "1280/338x1024/270+1280+0", "none"}};
        for (const QStringList& args : monitors)
            if (runOnDisplay(QStringLiteral("xrandr"), args) != 0)
                s_display.clear(); // SetUp then fails the test
    }

    void writeSetup() {
        // Lines that start at the left margin and end well before the right
        // one, so a mirrored picture shows its ink on the other side.
        QByteArray lines;
        for (int i = 0; i < 60; ++i)
            lines += "MMMM MMMM\n";
        writeScript("a.txt", lines);
        QList<QPair<QString, QString>> keys = {
            {"Folder Mode Root", scriptFolder()}, {"Warn On Startup", "false"},
            {"Usenamedividers", "false"},         {"FontSize", "36"},
            {"Prompt Window Left", "20"},         {"Prompt Window Width", "540"},
            {"Prompt Window Top", "50"},          {"Prompt Window Height", "430"}};
        for (int n = 1; n <= 2; ++n) {
            const QString d = QString::number(n);
            keys += {{"ScreenControl" + d, n == 1 ? "1" : "0"},
                     {"ScreenPrompt" + d, n == 1 ? "1" : "0"},
                     {"ScreenMirror" + d, "0"},
                     {"ScreenMode" + d, "1"}};
        }
        writePrefs(keys);
    }

    // The prompter window on monitor 2, once it is up.
    QRect secondPrompter() const {
        for (const QString& win : programWindows()) {
            const QRect g = geometry(win);
            if (g.x() >= 1280 && g.width() > 500 && g.height() > 400)
                return g;
        }
        return {};
    }
};

TEST_F(IdleSettings, OkAfterTheRunStoppedDrawsItsPictureInTheNewColoursAndMirror) {
    writeSetup();
    QString control;
    QString prompt;
    startFolderRun(control, prompt);
    if (HasFatalFailure())
        return;
    pause(1500);
    click(control, kRunButton.x(), kRunButton.y()); // Stop Prompting
    ASSERT_TRUE(waitForLog("End Tread"));
    pause(500);

    QImage shot = screenshot();
    QRect g = geometry(prompt);
    keepShot(shot.copy(g), "idle-settings-before");
    const QRect field = kField.translated(g.topLeft());
    ASSERT_EQ(backgroundColour(shot, field, 2) & 0xFFFFFF, 0xFFFFFFu)
        << "the run did not show black on white";
    const double before = inkAcross(shot, field);
    ASSERT_GE(before, 0) << "the stopped run shows no text";
    ASSERT_LT(before, 0.5);

    const QString prefs = openPreferencesAt(control, {1300, 400});
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, promptButton(1).x(), promptButton(1).y()); // monitor 2: "Prompt Win"
    click(prefs, colourButton(0).x(), colourButton(0).y()); // "White on Black" everywhere
    click(prefs, mirrorButton(0).x(), mirrorButton(0).y()); // monitor 1: "Mirror On"
    pause(300);
    keepShot(screenshot().copy(geometry(prefs)), "idle-settings-preferences");
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences")) << "OK left the preferences window open";
    // The placement puts the control window back over the prompter.
    xdotool({"windowmove", "--sync", control, "660", "0"});
    pause(1500);

    shot = screenshot();
    keepShot(shot, "idle-settings-desk");
    g = geometry(prompt);
    keepShot(shot.copy(g), "idle-settings-after");
    EXPECT_EQ(shot.pixel(g.topLeft() + QPoint(8, 300)) & 0xFFFFFF, 0x000000u) << "the window is not black";
    const QRect mainField = kField.translated(g.topLeft());
    EXPECT_EQ(backgroundColour(shot, mainField, 2) & 0xFFFFFF, 0x000000u)
        << "the picture on the field is not white on black";
    EXPECT_GT(inkAcross(shot, mainField), 0.5) << "the picture on the field is not mirrored";

    const QRect second = secondPrompter();
    ASSERT_FALSE(second.isEmpty()) << "no prompter window on monitor 2";
    keepShot(shot.copy(second), "idle-settings-monitor-2");
    const QRect secondField = kField.translated(second.topLeft());
    EXPECT_EQ(backgroundColour(shot, secondField, 2) & 0xFFFFFF, 0x000000u);
    const double across = inkAcross(shot, secondField);
    EXPECT_GE(across, 0) << "monitor 2's prompter shows no text";
    EXPECT_LT(across, 0.5) << "monitor 2's prompter is mirrored";
    EXPECT_EQ(logCount("Starting Thread Run"), 1) << "OK started a run";
}

} // namespace
