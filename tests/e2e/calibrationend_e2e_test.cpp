// A speed calibration started from the preferences window while a run is
// paused on a script: once it has finished, the control window and the
// prompter show the run stopped, as the Stop button leaves it, and nothing
// names the script the test picture replaced.
#include "e2efixture.h"

#include <QDeadlineTimer>

namespace {

// Places in the control window, counted from its top-left corner (the menu
// bar included), as the form lays them out.
const QRect kRunButton(8, 164, 160, 22);
const QRect kStatus(11, 18, 129, 28);
// The marker column of the prompting order's second row.
const QRect kSecondMarker(9, 213, 18, 26);
// The script name's canvas in the prompter window's header.
const QRect kHeaderName(206, 0, 329, 40);
// In the preferences window: the Controls tab, its Calibrate button, Cancel.
const QPoint kControlsTab{7 + 30 + 124, 142 + 12};
const QPoint kCalibrate{117 + 22, 191 + 7};
const QPoint kCancel{558 + 40, 538 + 16};

const QString kOnAirName = QStringLiteral("02 Weather.txt");

int pixelsWhere(const QImage& shot, const QRect& area, const std::function<bool(QRgb)>& test) {
    int n = 0;
    const QRect r = area.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(shot.pixel(x, y)) ? 1 : 0;
    return n;
}

int redPixels(const QImage& shot, const QRect& area) {
    return pixelsWhere(shot, area, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; });
}

// How many rows of the area hold anything dark: a "•" is a few rows tall,
// the "-" of a played row one or two.
int darkRows(const QImage& shot, const QRect& area) {
    int rows = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        rows += darkPixels(shot, QRect(area.left(), y, area.width(), 1)) > 0 ? 1 : 0;
    return rows;
}

class CalibrationEnd : public E2ETest {
protected:
    void writeSetup() {
        writeScript("01 Open.txt", "Good evening.\n");
        QByteArray weather;
        for (int i = 0; i < 200; ++i)
            weather += "MMMM Rain later in the day MMMM\n";
        writeScript(kOnAirName, weather);
        writeScript("03 Sport.txt", "The scores.\n");
        // A field short enough that a pass at the longest delay takes about
        // nine seconds; step 9 moves ten pixels a frame.
        writePrefs({{"Folder Mode Root", scriptFolder()},
                    {"Warn On Startup", "false"},
                    {"Usenamedividers", "false"},
                    {"Prompt Window Left", "20"},
                    {"Prompt Window Width", "540"},
                    {"Prompt Window Top", "50"},
                    {"Prompt Window Height", "188"},
                    {"My Speed Moves", "0,1,1,1,1,2,3,4,5,10,10"},
                    {"My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0"}});
    }

    QImage controlShot() const { return screenshot().copy(geometry(control)); }
    QImage promptShot() const { return screenshot().copy(geometry(prompt)); }

    // The yellow "Now Showing" field in a picture of the control window.
    static QRect nowShowing(const QImage& shot) { return nowShowingField(shot, QRect(230, 0, 370, 120)); }

    bool waitForStatusGreen(bool green) const {
        QDeadlineTimer deadline(5000);
        while (!deadline.hasExpired()) {
            if ((greenPixels(controlShot(), kStatus) > 30) == green)
                return true;
            pause(100);
        }
        return false;
    }

    QString control;
    QString prompt;
};

TEST_F(CalibrationEnd, CalibrateDuringAPausedRunLeavesTheRunStoppedAndNamesNoScript) {
    writeSetup();
    startWithFolderListed(control, prompt);
    if (HasFatalFailure())
        return;
    pause(300);
    const QImage startCaption = controlShot().copy(kRunButton);

    // A run through the order, paused on the second script.
    key(control, "ctrl+t");
    key(control, "ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    key(prompt, "9");
    ASSERT_TRUE(waitForLog("Go to next script file"));
    pause(1500); // past the buffer switch, inside the second script
    key(prompt, "1");
    key(prompt, "space");
    ASSERT_TRUE(waitForStatusGreen(false)) << "space did not pause the run";
    pause(500);
    QImage before = controlShot();
    keepShot(before, "calibration-end-control-before");
    const QRect nameField = nowShowing(before);
    ASSERT_GT(nameField.width(), 300) << "no yellow Now Showing field";
    ASSERT_GT(darkPixels(before, nameField), 50) << "Now Showing names no script before";
    ASSERT_GE(darkRows(before, kSecondMarker), 3) << "the second row holds no on-air mark";
    ASSERT_NE(before.copy(kRunButton), startCaption) << "the run button does not read Stop Prompting";
    const QImage promptBefore = promptShot();
    const double headerInk = inkedColumns(promptBefore, kHeaderName);
    ASSERT_GT(headerInk, 0.05) << "the prompter header names no script";

    // Preferences, Controls, Calibrate, and the calibration runs to its end.
    const QString prefs = openPreferencesAt(control, {520, 440});
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, kControlsTab.x(), kControlsTab.y());
    pause(300);
    click(prefs, kCalibrate.x(), kCalibrate.y());
    ASSERT_TRUE(waitForLog("Controlwin Killed Thread"));
    const QString end =
        waitForAnyLog({"Dialog: Calibration Finished.", "Dialog: No more power captain!"}, 240000);
    ASSERT_EQ(end, "Dialog: Calibration Finished.");
    ASSERT_TRUE(waitForLog("End Tread"));
    click(prefs, kCancel.x(), kCancel.y());
    pause(1000);

    const QImage after = controlShot();
    keepShot(after, "calibration-end-control-after");
    keepShot(promptShot(), "calibration-end-prompter-after");
    EXPECT_EQ(after.copy(kRunButton), startCaption) << "the run button does not read Start Prompting";
    EXPECT_LE(greenPixels(after, kStatus), 30) << "the status reads Running";
    EXPECT_GT(redPixels(after, kStatus), 30) << "the status does not read Paused in red";
    EXPECT_LE(darkPixels(after, nowShowing(after)), 5) << "Now Showing still names the script";
    EXPECT_LE(darkRows(after, kSecondMarker), 2) << "the second row still holds the on-air mark";
    // With block page numbers shown, a header that names nothing shows a
    // lone ":".
    EXPECT_LT(inkedColumns(promptShot(), kHeaderName), headerInk / 5)
        << "the prompter header still names the script over the test picture";

    // One start of prompting puts the selected script on air again.
    key(control, "ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run", 3));
    ASSERT_TRUE(waitForStatusGreen(true)) << "the new run is not shown running";
    pause(500);
    const QImage restarted = controlShot();
    EXPECT_GT(darkPixels(restarted, nowShowing(restarted)), 50) << "the new run names no script";
    EXPECT_NE(restarted.copy(kRunButton), startCaption) << "the run button does not read Stop Prompting";
}

} // namespace
