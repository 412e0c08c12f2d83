// The preferences window as the operator uses it: opened with Ctrl+, from
// the control window, its tabs, OK and Cancel, and what reaches the file.
#include "e2efixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

// The height of the tallest run of rows holding anything other than the
// area's background colour: one line of capitals is one run as tall as the
// letters.
int tallestInkedBand(const QImage& shot, const QRect& area) {
    const QRect r = area.intersected(shot.rect());
    const QRgb background = backgroundColour(shot, r, 1);
    int tallest = 0;
    int band = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        bool inked = false;
        for (int x = r.left(); x <= r.right() && !inked; ++x)
            inked = (shot.pixel(x, y) & 0xFFFFFF) != background;
        band = inked ? band + 1 : 0;
        tallest = std::max(tallest, band);
    }
    return tallest;
}

// Window coordinates of the form's controls.
const QPoint kCancel{558 + 40, 538 + 16};
const QPoint kOK{643 + 52, 538 + 16};
const QPoint kSizePop{100 + 35, 239 + 10};
const QPoint kCalibrate{117 + 22, 191 + 7};
// The position fields of the Display tab: Left, Width, Top, Height.
const QPoint kPositionField[] = {
    {515 + 25, 213 + 10}, {515 + 25, 234 + 10}, {515 + 25, 258 + 10}, {515 + 25, 282 + 10}};
const QPoint kClockLeftField{516 + 25, 455 + 10};
const QPoint kMonitor1Resolution{94 + 80, 474 + 10};
// The "Move" cell of speed 0 in the speed list of the Controls tab.
const QPoint kFirstMove{60, 251};
// The tab bar runs along the top of the tab panel (Left 7, Top 142).
QPoint tabAt(int tab) {
    const int widths[] = {0, 62, 124, 190};
    return {7 + 30 + widths[tab], 142 + 12};
}

class Preferences : public E2ETest {
protected:
    QString prefsPath() const { return QDir(m_dir.path()).filePath("config/ZIRPrompter.ini"); }

    QByteArray prefsFile() const {
        QFile file(prefsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Every key the window writes, with the values the running program holds
    // after reading them, plus keys it must leave alone.
    QList<QPair<QString, QString>> everyKey() const {
        QList<QPair<QString, QString>> keys = {
            {"Folder Mode Root", scriptFolder()},
            {"MySQL Password", "not-shown-anywhere"},
            {"Prompt Window Left", "20"},
            {"Prompt Window Width", "540"},
            {"Prompt Window Top", "50"},
            {"Prompt Window Height", "430"},
            {"Minimum Monitors", "1"},
            {"Thread Priority", "5"},
            {"My Speed Moves", "0,1,1,1,1,2,3,4,5,6,7"},
            {"My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0"},
            {"Remove CRs", "true"},
            {"ClockONOFF", "true"},
            {"Make All Caps", "false"},
            {"Show Block Page Numbers", "true"},
            {"Clock Top", "3"},
            {"Clock Left", "20"},
            {"System Type", "Standard"},
            {"Scripts Root Folder", scriptFolder()},
            {"FontType", "DejaVu Sans"},
            {"FontSize", "36"},
            {"Usenamedividers", "false"},
            {"DivFontType", "DejaVu Sans"},
            {"DivFontSize", "18"},
            {"autorefresh", "true"},
        };
        for (int n = 1; n <= 3; ++n) {
            const QString d = QString::number(n);
            keys += {{"ScreenControl" + d, n == 1 ? "1" : "0"},
                     {"ScreenPrompt" + d, n == 1 ? "1" : "0"},
                     {"ScreenMirror" + d, "0"},
                     {"ScreenMode" + d, "0"},
                     {"Ideal Width" + d, "1024"},
                     {"Ideal Height" + d, "768"},
                     {"Ideal Depth" + d, "32"}};
        }
        keys += {{"Anchor Name Only", "true"},
                 {"Use Anchor Name From Roles", "true"},
                 {"Use Quickdraw", "false"},
                 {"Hide Bracketed Text", "true"},
                 {"Hide SuperClip Text", "true"},
                 {"Show Progressbar", "true"},
                 {"Divider Background", "255,255,255"},
                 {"Divider Text Color", "0,0,0"},
                 {"Zero is pause", "false"},
                 {"Force NumLock", "true"},
                 {"Warn On Startup", "false"},
                 {"Force Screen Resolutions", "false"},
                 {"System ID", "1"}};
        return keys;
    }

    // Starts the program and opens the preferences window with Ctrl+, in
    // the control window; the window's id.
    QString openPreferences() {
        if (!launch())
            return {};
        const QString control = window("ZIRPrompter Control v[0-9.]*");
        if (control.isEmpty() || !waitForLog("ZIR Prompter 8"))
            return {};
        key(control, "ctrl+comma");
        const QString prefs = window("Preferences");
        if (!prefs.isEmpty()) {
            xdotool({"windowmove", "--sync", prefs, "0", "0"});
            pause(400);
        }
        return prefs;
    }

    // Saves a screenshot of the window under ZIR_E2E_SHOTS when set, for a
    // person to look at.
    QImage shotOf(const QString& win, const QString& name) {
        const QImage shot = screenshot().copy(geometry(win));
        keepShot(shot, name);
        return shot;
    }

    // Opens the size list (at "36"); End and Return pick "100".
    void pickLargestFontSize(const QString& prefs) {
        click(prefs, kSizePop.x(), kSizePop.y());
        pause(400);
        xdotool({"key", "End"});
        xdotool({"key", "Return"});
        pause(300);
    }

    QString reopenPreferences() {
        key(control, "ctrl+comma");
        const QString prefs = window("Preferences");
        if (!prefs.isEmpty()) {
            xdotool({"windowmove", "--sync", prefs, "0", "0"});
            pause(400);
        }
        return prefs;
    }

    QString control;
    QString prompt;

    // The prompter window uncovered at the top left: the control window
    // beside it, the preferences window below the control window.
    void uncoverPrompter(const QString& prefs) {
        prompt = window("ZIR Prompt");
        control = window("ZIRPrompter Control v[0-9.]*");
        xdotool({"windowmove", "--sync", control, "660", "0"});
        xdotool({"windowmove", "--sync", prefs, "520", "440"});
        focus(prefs);
        pause(400);
    }
};

TEST_F(Preferences, CtrlCommaOpensTheWindowWithFourReadableTabs) {
    writePrefs(everyKey());
    const QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty()) << "Ctrl+, showed no Preferences window";
    const QRect g = geometry(prefs);
    EXPECT_EQ(g.size(), QSize(758, 580));
    QList<QImage> tabs;
    const char* names[] = {"startup", "display", "controls", "options"};
    for (int tab = 0; tab < 4; ++tab) {
        click(prefs, tabAt(tab).x(), tabAt(tab).y());
        pause(300);
        tabs << shotOf(prefs, QStringLiteral("prefs-") + names[tab]);
    }
    // Each tab shows its own controls in the tab panel's page area.
    const QRect page(20, 180, 700, 330);
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_NE(tabs[a].copy(page), tabs[b].copy(page)) << names[a] << " and " << names[b];
}

TEST_F(Preferences, OpenAndCancelOrOkWithoutEditsLeavesTheFileByteForByte) {
    writePrefs(everyKey());
    const QByteArray before = prefsFile();
    QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, kCancel.x(), kCancel.y());
    ASSERT_TRUE(waitGone("Preferences"));
    EXPECT_EQ(prefsFile(), before);

    const QString control = window("ZIRPrompter Control v[0-9.]*");
    key(control, "ctrl+comma");
    prefs = window("Preferences");
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(300);
    EXPECT_EQ(prefsFile(), before);
}

TEST_F(Preferences, FontSizeChangeAndOkRewritesTheFile) {
    writePrefs(everyKey());
    const QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, tabAt(1).x(), tabAt(1).y());
    pause(300);
    pickLargestFontSize(prefs);
    shotOf(prefs, "prefs-display-size100");
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(300);
    const QByteArray after = prefsFile();
    EXPECT_TRUE(after.contains("\nFontSize\n100\n")) << after.constData();
    EXPECT_TRUE(after.contains("\nMySQL Password\nnot-shown-anywhere\n"));
}

TEST_F(Preferences, NewFontSizeShowsOnTheNextScript) {
    writePrefs(everyKey());
    QByteArray lines;
    for (int i = 0; i < 30; ++i)
        lines += "MMMM MMMM\n";
    writeScript("a.txt", lines);
    startFolderRun(control, prompt);
    if (HasFatalFailure())
        return;
    // The middle of the prompt field (20, 50, 540 x 430 in the window).
    const auto fieldArea = [this] {
        const QRect g = geometry(prompt);
        return QRect(g.x() + 30, g.y() + 60, 400, 400);
    };
    pause(800);
    QImage shot = screenshot();
    keepShot(shot.copy(geometry(prompt)), "prefs-prompt-size36");
    const int before = tallestInkedBand(shot, fieldArea());

    const QString prefs = reopenPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, tabAt(1).x(), tabAt(1).y());
    pause(300);
    pickLargestFontSize(prefs);
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    EXPECT_TRUE(prefsFile().contains("\nFontSize\n100\n"));
    // OK places the windows again: the control window back beside the
    // prompter.
    xdotool({"windowmove", "--sync", control, "660", "0"});

    // Starting again renders the script anew.
    key(control, "ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run", 2));
    // Taller rows start further down: scroll them into view.
    key(prompt, "5");
    int after = 0;
    for (int i = 0; i < 50 && after <= 2 * before; ++i) {
        pause(300);
        shot = screenshot();
        after = tallestInkedBand(shot, fieldArea());
    }
    keepShot(shot.copy(geometry(prompt)), "prefs-prompt-size100");
    // Capitals of 36 pixels stand about 26 rows tall, of 100 pixels about 73.
    EXPECT_GT(before, 18);
    EXPECT_LT(before, 40);
    EXPECT_GT(after, 2 * before);
}

// OK with the first monitor's mirror and colours toggled: the clock, the
// name, the speed label and the script on air all turn, at once.
TEST_F(Preferences, OkWithMirrorAndColoursToggledTurnsEveryPartOfThePrompter) {
    writePrefs(everyKey());
    QByteArray lines;
    for (int i = 0; i < 30; ++i)
        lines += "MM\n";
    writeScript("a.txt", lines);
    startFolderRun(control, prompt);
    if (HasFatalFailure())
        return;
    struct Part {
        const char* what;
        QRect at; // in the prompter window
    };
    const Part parts[] = {{"clock", {20, 3, 176, 34}},
                          {"name", {206, 3, 329, 32}},
                          {"speed label", {564, 50, 41, 47}},
                          {"field", {20, 50, 540, 430}}};
    pause(1500);
    QImage shot = screenshot();
    keepShot(shot.copy(geometry(prompt)), "prefs-before-mirror");
    QRect g = geometry(prompt);
    for (const Part& p : parts) {
        const double at = inkAcross(shot, p.at.translated(g.topLeft()));
        EXPECT_GE(at, 0) << p.what << " shows nothing";
        EXPECT_LT(at, 0.5) << p.what << " reads from the left before";
    }
    EXPECT_EQ(backgroundColour(shot, QRect(20, 50, 540, 430).translated(g.topLeft()), 2) & 0xFFFFFF,
              0x000000u);

    const QString prefs = reopenPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, 176 + 39, 447 + 11); // monitor 1: "Mirror Off" becomes "Mirror On"
    click(prefs, 94 + 39, 447 + 11);  // and black on white
    pause(300);
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    EXPECT_TRUE(prefsFile().contains("\nScreenMirror1\n1\n"));
    EXPECT_TRUE(prefsFile().contains("\nScreenMode1\n1\n"));
    xdotool({"windowmove", "--sync", control, "660", "0"});
    pause(1500);
    shot = screenshot();
    g = geometry(prompt);
    keepShot(shot.copy(g), "prefs-after-mirror");
    for (const Part& p : parts)
        EXPECT_GT(inkAcross(shot, p.at.translated(g.topLeft())), 0.5) << p.what << " is not mirrored";
    EXPECT_EQ(shot.pixel(g.topLeft() + QPoint(8, 300)) & 0xFFFFFF, 0xFFFFFFu) << "the window is not white";
    EXPECT_EQ(backgroundColour(shot, QRect(20, 50, 540, 430).translated(g.topLeft()), 2) & 0xFFFFFF,
              0xFFFFFFu)
        << "the script on air is not black on white";
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

// A number typed into a position field that still has the focus is
// applied by neither Cancel nor Return (which presses Cancel): the prompter
// keeps its field, the file its value, and the next OK stores the old place.
TEST_F(Preferences, CancelAndReturnApplyNothingTyped) {
    writePrefs(everyKey());
    const QByteArray before = prefsFile();
    QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    uncoverPrompter(prefs);
    // The prompter's field below its header with the reading pointer, down
    // to the top of the preferences window.
    const auto fieldShot = [this] {
        const QRect g = geometry(prompt);
        return screenshot().copy(QRect(g.x(), g.y() + 60, g.width(), 440 - g.y() - 60));
    };
    const QImage field = fieldShot();
    keepShot(field, "prefs-typed-field-before");

    const struct {
        const char* how;
        const char* typed;
    } ways[] = {{"Cancel", "77"}, {"Return", "66"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        if (prefs.isEmpty()) {
            prefs = reopenPreferences();
            ASSERT_FALSE(prefs.isEmpty());
            uncoverPrompter(prefs);
        }
        click(prefs, tabAt(1).x(), tabAt(1).y());
        pause(300);
        click(prefs, kPositionField[0].x(), kPositionField[0].y());
        xdotool({"key", "ctrl+a"});
        xdotool({"type", way.typed});
        pause(300);
        shotOf(prefs, QString("prefs-typed-left-") + way.how);
        if (QString(way.how) == "Cancel")
            click(prefs, kCancel.x(), kCancel.y());
        else
            xdotool({"key", "Return"});
        ASSERT_TRUE(waitGone("Preferences")) << "the window stayed open";
        prefs.clear();
        pause(500);
        const QImage after = fieldShot();
        keepShot(after, QString("prefs-typed-field-after-") + way.how);
        EXPECT_EQ(after, field) << "the prompt field moved";
        EXPECT_EQ(prefsFile(), before);
    }
    prefs = reopenPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(300);
    EXPECT_TRUE(prefsFile().contains("\nPrompt Window Left\n20\n")) << prefsFile().constData();
}

// The colour most pixels of a button's left edge have, a few pixels in from
// its corners: the frame the style draws around it, which marks a default
// button.
QRgb frameColour(const QImage& shot, const QRect& button) {
    QHash<QRgb, int> seen;
    for (int x = button.left(); x <= button.left() + 3; ++x)
        for (int y = button.top() + 8; y <= button.bottom() - 8; ++y)
            ++seen[shot.pixel(x, y) & 0xFFFFFF];
    QRgb most = 0;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > seen.value(most))
            most = it.key();
    return most;
}

// OK and Cancel are both drawn as default buttons. Return is answered by
// Cancel also while OK holds the focus (after a click that OK refused), and
// OK still works by click.
TEST_F(Preferences, BothButtonsAreDefaultAndReturnOnOkCancels) {
    writePrefs(everyKey());
    const QByteArray before = prefsFile();
    QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    const QImage opened = shotOf(prefs, "prefs-buttons-opened");
    const QRect ok(643, 538, 104, 33);
    const QRect cancel(558, 538, 79, 33);
    EXPECT_EQ(frameColour(opened, ok), frameColour(opened, cancel)) << "OK is not drawn as a default button";

    // The width typed over on the Display tab, then OK clicked.
    const auto typeWidthAndOk = [this](const QString& win, const QString& width) {
        click(win, tabAt(1).x(), tabAt(1).y());
        pause(300);
        click(win, kPositionField[1].x(), kPositionField[1].y());
        xdotool({"key", "ctrl+a"});
        xdotool({"type", width});
        click(win, kOK.x(), kOK.y());
    };
    typeWidthAndOk(prefs, "99999");
    ASSERT_TRUE(
        waitForLog("Dialog: \"Prompt Field Position Width\" must be a whole number from 1 to 16384."));
    pause(500);
    shotOf(prefs, "prefs-buttons-refused");
    ASSERT_FALSE(window("Preferences", 2000).isEmpty()) << "the window closed";
    xdotool({"key", "Return"});
    ASSERT_TRUE(waitGone("Preferences")) << "Return did not close the window";
    pause(500);
    EXPECT_EQ(prefsFile(), before) << "Return stored the settings";

    control = window("ZIRPrompter Control v[0-9.]*");
    prefs = reopenPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    typeWidthAndOk(prefs, "480");
    ASSERT_TRUE(waitGone("Preferences")) << "OK did not close the window";
    pause(500);
    EXPECT_TRUE(prefsFile().contains("\nPrompt Window Width\n480\n")) << prefsFile().constData();
}

// The operator selects the width's text, types 99999 over it and presses
// OK: the window says which field and which range, stays open, and neither
// the prompter nor the file takes the value; a width in range then goes
// through. Home, End and the arrows edit the field; letters do not.
TEST_F(Preferences, OkRefusesAWidthOutsideTheRangeAndTheWindowStays) {
    writePrefs(everyKey());
    const QByteArray before = prefsFile();
    const QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    prompt = window("ZIR Prompt");
    const QRect promptAt = geometry(prompt);
    click(prefs, tabAt(1).x(), tabAt(1).y());
    pause(300);
    click(prefs, kPositionField[1].x(), kPositionField[1].y());
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "99999"});
    click(prefs, kOK.x(), kOK.y());
    const QString refused = "Dialog: \"Prompt Field Position Width\" must be a whole number from 1 to 16384.";
    ASSERT_TRUE(waitForLog(refused)) << logLines().join('\n').toStdString();
    pause(500);
    shotOf(prefs, "prefs-width-refused");
    EXPECT_FALSE(window("Preferences", 2000).isEmpty()) << "the window closed";
    EXPECT_EQ(prefsFile(), before);
    EXPECT_EQ(geometry(prompt), promptAt);

    // "99999" becomes "480" through Home, Delete, End, Left and Backspace,
    // past letters that the field refuses.
    click(prefs, kPositionField[1].x(), kPositionField[1].y());
    for (const char* keys : {"Home", "Delete", "Delete", "Delete", "Delete", "x", "Home", "4", "End",
                             "BackSpace", "0", "Left", "8", "Q"})
        xdotool({"key", keys});
    pause(300);
    shotOf(prefs, "prefs-width-480");
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(300);
    EXPECT_TRUE(prefsFile().contains("\nPrompt Window Width\n480\n")) << prefsFile().constData();
}

// The speed table typed into the list: every Move 0 is refused (no run
// could advance), so is "1.5"; a whole Move then goes through.
TEST_F(Preferences, OkRefusesAStandingSpeedTableAndAFractionOfAMove) {
    writePrefs(everyKey());
    const QByteArray before = prefsFile();
    const QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, tabAt(2).x(), tabAt(2).y());
    pause(300);
    // Each cell is edited from the keyboard: F2, select all, the text, Return.
    const auto typeMove = [this](const QString& text) {
        for (const QString& keys : {QString("F2"), QString("ctrl+a")})
            xdotool({"key", keys});
        xdotool({"type", text});
        xdotool({"key", "Return"});
    };
    click(prefs, kFirstMove.x(), kFirstMove.y());
    for (int row = 0; row < 11; ++row) {
        typeMove("0");
        xdotool({"key", "Down"});
    }
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitForLog("Dialog: At least one speed from 1 up must have a \"Move\" above 0, or no run can "
                           "advance."))
        << logLines().join('\n').toStdString();
    pause(300);
    shotOf(prefs, "prefs-speeds-all-zero");
    EXPECT_FALSE(window("Preferences", 2000).isEmpty()) << "the window closed";
    EXPECT_EQ(prefsFile(), before);

    // The list has scrolled to its end: Ctrl+Home goes back to speed 0.
    click(prefs, kFirstMove.x(), kFirstMove.y());
    xdotool({"key", "ctrl+Home"});
    xdotool({"key", "Down"});
    typeMove("1.5");
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(
        waitForLog("Dialog: The \"Move\" of speed 1 must be a whole number from 0 to 16384 (digits only)."))
        << logLines().join('\n').toStdString();
    EXPECT_EQ(prefsFile(), before);

    // The list has scrolled to its end: Ctrl+Home goes back to speed 0.
    click(prefs, kFirstMove.x(), kFirstMove.y());
    xdotool({"key", "ctrl+Home"});
    xdotool({"key", "Down"});
    typeMove("2");
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(300);
    EXPECT_TRUE(prefsFile().contains("\nMy Speed Moves\n0,2,0,0,0,0,0,0,0,0,0\n")) << prefsFile().constData();
}

// Space on "ON" (reached with Tab from the clock's Left field) blanks the
// clocks as a click does, and OK stores the switch as the box shows it.
TEST_F(Preferences, ClockSwitchFromTheKeyboardActsAsTheClick) {
    writePrefs(everyKey());
    const QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    uncoverPrompter(prefs);
    click(prefs, tabAt(1).x(), tabAt(1).y());
    pause(300);
    const auto clock = [this] {
        const QRect g = geometry(prompt);
        return screenshot().copy(QRect(g.x() + 20, g.y() + 3, 150, 34));
    };
    const QImage shown = clock();
    keepShot(shown, "prefs-clock-shown");
    EXPECT_GT(inkedColumns(shown, shown.rect()), 0.2) << "no time in the clock to begin with";
    click(prefs, kClockLeftField.x(), kClockLeftField.y());
    xdotool({"key", "Tab"});
    xdotool({"key", "space"});
    pause(1500);
    shotOf(prefs, "prefs-clock-off-by-key");
    const QImage blank = clock();
    keepShot(blank, "prefs-clock-blank");
    EXPECT_LT(inkedColumns(blank, blank.rect()), 0.02) << "the clock still shows the time";
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(300);
    EXPECT_TRUE(prefsFile().contains("\nClockONOFF\nfalse\n")) << prefsFile().constData();
}

// The stored ideal resolution (1024 x 768, 32 bits) is not a mode of this
// display: the popup shows the mode in use, and picking that row stores it.
TEST_F(Preferences, PickedResolutionReachesTheFile) {
    writePrefs(everyKey());
    const QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    const QStringList size = xdotool({"getdisplaygeometry"}).split(' ');
    ASSERT_EQ(size.size(), 2);
    shotOf(prefs, "prefs-resolution-shown");
    click(prefs, kMonitor1Resolution.x(), kMonitor1Resolution.y());
    pause(500);
    shotOf(prefs, "prefs-resolution-open");
    xdotool({"key", "Return"});
    pause(300);
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(300);
    const QByteArray file = prefsFile();
    EXPECT_TRUE(file.contains("\nIdeal Width1\n" + size[0].toUtf8() + "\n")) << file.constData();
    EXPECT_TRUE(file.contains("\nIdeal Height1\n" + size[1].toUtf8() + "\n")) << file.constData();
    EXPECT_TRUE(file.contains("\nIdeal Depth1\n24\n")) << file.constData();
}

// A calibration started while a run scrolls: the run stops, the passes run
// on a field short enough to finish in a few passes, the speed list shows
// the measured table and OK stores it.
TEST_F(Preferences, CalibrateStopsTheRunFinishesAndOkStoresTheTable) {
    auto keys = everyKey();
    for (auto& [name, value] : keys)
        if (name == "Prompt Window Height")
            value = "188"; // a pass at the longest delay takes a little over 9 seconds
    writePrefs(keys);
    writeScript("a.txt", "MMMM MMMM\nMMMM MMMM\n");
    startFolderRun(control, prompt);
    if (HasFatalFailure())
        return;
    const QString prefs = reopenPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    click(prefs, tabAt(2).x(), tabAt(2).y());
    pause(300);
    shotOf(prefs, "prefs-speeds-before");
    click(prefs, kCalibrate.x(), kCalibrate.y());
    ASSERT_TRUE(waitForLog("Controlwin Killed Thread")) << "the run went on scrolling";
    ASSERT_TRUE(waitForLog("Starting Thread Run", 2));
    const QString end =
        waitForAnyLog({"Dialog: Calibration Finished.", "Dialog: No more power captain!"}, 240000);
    ASSERT_EQ(end, "Dialog: Calibration Finished.");
    EXPECT_EQ(logCount("File Exists " + scriptFolder() + "/a.txt"), 1) << "a calibration loads no script";

    // The delay of the last pass is the one the table is built from.
    int delay = -1;
    const QRegularExpression trying("Calibration Time \\d+ Trying Calibration Delay (\\d+)$");
    for (const QString& line : logLines())
        if (const auto m = trying.match(line); m.hasMatch())
            delay = m.captured(1).toInt();
    ASSERT_GT(delay, 0);
    const QString half = delay % 2 ? QString::number(delay / 2.0, 'f', 1) : QString::number(delay / 2);
    const QString delays = QString("0,%1,%2,%3,0,0,0,0,0,0,0").arg(2 * delay).arg(delay).arg(half);

    pause(300);
    shotOf(prefs, "prefs-speeds-calibrated");
    EXPECT_FALSE(prefsFile().contains(delays.toUtf8())) << "only OK stores the table";
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    const QByteArray after = prefsFile();
    EXPECT_TRUE(after.contains("\nMy Speed Moves\n0,1,1,1,1,2,3,4,5,6,7\n")) << after.constData();
    EXPECT_TRUE(after.contains("\nMy Speed Delays\n" + delays.toUtf8() + "\n")) << after.constData();
}

// The same window on a screen split into three monitors side by side.
class PreferencesOnThreeMonitors : public Preferences {
protected:
    static void SetUpTestSuite() { startXvfbOnThreeMonitors(); }

    // Window coordinates of monitor column `i`'s controls.
    static QPoint controlButton(int i) { return {kColumn[i] + 39, 423 + 11}; }
    static QPoint promptButton(int i) { return {kColumn[i] + 82 + 39, 423 + 11}; }
    static QPoint colourButton(int i) { return {kColumn[i] + 39, 447 + 11}; }
    static QRect preview(int i) { return {kColumn[i], 301, 160, 120}; }
    static constexpr int kColumn[3] = {94, 297, 521};

    // How many colours a monitor's preview shows: one for an empty preview,
    // many for a picture of prompter text.
    static int coloursIn(const QImage& panel, const QRect& area) {
        QHash<QRgb, int> seen;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++seen[panel.pixel(x, y)];
        return int(seen.size());
    }
    // A picture of prompter text fills the preview: inset for a windowed
    // prompter, to the edge for a full-screen one.
    static bool fillsCorner(const QImage& panel, const QRect& area) {
        return panel.pixel(area.topLeft() + QPoint(5, 5)) != panel.pixel(area.topLeft() + QPoint(-6, 5));
    }
};

TEST_F(PreferencesOnThreeMonitors, PanelEditsEachMonitorAndOkStoresAndPlacesThem) {
    writePrefs(everyKey());
    const QString prefs = openPreferences();
    ASSERT_FALSE(prefs.isEmpty());
    control = window("ZIRPrompter Control v[0-9.]*");

    const QImage opened = shotOf(prefs, "prefs-monitors-opened");
    QImage panel = opened;
    // Monitor 1 prompts in a window; 2 and 3 are off.
    EXPECT_GT(coloursIn(panel, preview(0)), 4);
    EXPECT_LE(coloursIn(panel, preview(1)), 2);
    EXPECT_LE(coloursIn(panel, preview(2)), 2);

    // The control window goes to monitor 3, monitor 2 gets a windowed
    // prompter; monitor 1 loses the control window.
    click(prefs, controlButton(2).x(), controlButton(2).y());
    click(prefs, promptButton(1).x(), promptButton(1).y());
    // Monitor 3 cycles through window, full screen and off, then back to
    // full screen.
    const char* states[] = {"window", "fullscreen", "off"};
    QList<QImage> cycle;
    for (const char* state : states) {
        click(prefs, promptButton(2).x(), promptButton(2).y());
        pause(300);
        cycle << shotOf(prefs, QString("prefs-monitors-3-") + state);
    }
    EXPECT_GT(coloursIn(cycle[0], preview(2)), 4);
    EXPECT_FALSE(fillsCorner(cycle[0], preview(2)));
    EXPECT_GT(coloursIn(cycle[1], preview(2)), 4);
    EXPECT_TRUE(fillsCorner(cycle[1], preview(2)));
    // Off: the text is gone; only the control window's sign remains.
    const QRect textOnly(preview(2).left() + 20, preview(2).top() + 62, 40, 18);
    EXPECT_GT(coloursIn(cycle[0], textOnly), 2);
    EXPECT_LE(coloursIn(cycle[2], textOnly), 2);
    click(prefs, promptButton(2).x(), promptButton(2).y());
    click(prefs, promptButton(2).x(), promptButton(2).y());
    // Black on white everywhere, so that every prompter shows white on the
    // black desktop.
    click(prefs, colourButton(0).x(), colourButton(0).y());
    pause(300);
    panel = shotOf(prefs, "prefs-monitors-edited");
    EXPECT_GT(coloursIn(panel, preview(1)), 4);
    EXPECT_NE(opened.copy(preview(0)), cycle[0].copy(preview(0))) << "monitor 1 kept the control window";

    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(1000);
    const QByteArray file = prefsFile();
    const QStringList expected = {"ScreenControl1\n0",  "ScreenPrompt1\n1",   "ScreenMirror1\n0",
                                  "ScreenMode1\n1",     "Ideal Width1\n1024", "Ideal Height1\n768",
                                  "Ideal Depth1\n32",   "ScreenControl2\n0",  "ScreenPrompt2\n1",
                                  "ScreenMirror2\n0",   "ScreenMode2\n1",     "Ideal Width2\n1024",
                                  "Ideal Height2\n768", "Ideal Depth2\n32",   "ScreenControl3\n1",
                                  "ScreenPrompt3\n2",   "ScreenMirror3\n0",   "ScreenMode3\n1",
                                  "Ideal Width3\n1024", "Ideal Height3\n768", "Ideal Depth3\n32"};
    for (const QString& pair : expected)
        EXPECT_TRUE(file.contains("\n" + pair.toUtf8() + "\n")) << pair.toStdString();

    const QImage desk = screenshot();
    keepShot(desk, "prefs-monitors-placed");
    const QRect controlAt = geometry(control);
    EXPECT_EQ(controlAt.topLeft(), QPoint(2560, 30)) << "control window on monitor 3";
    struct Probe {
        const char* what;
        QPoint at;
        bool white;
    };
    const Probe probes[] = {
        {"the prompter window on monitor 1", {300, 300}, true},
        {"full screen on monitor 3, left edge below the control window", {2563, 700}, true},
        {"full screen on monitor 3, bottom right", {3836, 1020}, true},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(desk.pixelColor(p.at) == QColor(Qt::white), p.white) << p.what;
    // The windowed prompter of monitor 2 shows somewhere on it.
    int white = 0;
    for (int y = 0; y < 1024; y += 4)
        for (int x = 1280; x < 2560; x += 4)
            white += desk.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 100 * 100 / 16) << "no prompter window on monitor 2";
}

} // namespace
