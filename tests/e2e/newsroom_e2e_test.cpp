// The newsroom page and the database source of the real program against the
// sample newsroom on the test server.
#include "e2efixture.h"

#include <QDeadlineTimer>
#include <QDir>

namespace {

class Newsroom : public E2ETest {
protected:
    void SetUp() override {
        E2ETest::SetUp();
        ASSERT_NE(qEnvironmentVariableIntValue("ZIR_TEST_MYSQL_PORT"), 0)
            << "ZIR_TEST_MYSQL_PORT is not set: run the tests through tools/test";
    }
    void start(const QString& systemType, const QList<QPair<QString, QString>>& more = {}) {
        QList<QPair<QString, QString>> prefs{{"Warn On Startup", "false"},
                                             {"System Type", systemType},
                                             {"MySQL Server IP", "127.0.0.1"},
                                             {"MYSQL Port", qEnvironmentVariable("ZIR_TEST_MYSQL_PORT")},
                                             {"Relay Server IP", ""},
                                             {"Folder Mode Root", scriptFolder()},
                                             {"Scripts Root Folder", scriptFolder()}};
        writePrefs(prefs + more);
        ASSERT_TRUE(launch());
        control = window("ZIRPrompter Control v[0-9.]*");
        ASSERT_FALSE(control.isEmpty());
        ASSERT_TRUE(waitForLog("ZIR Prompter 8"));
        // Out from under the prompter window, so the screenshot shows it whole.
        xdotool({"windowmove", "--sync", control, "600", "0"});
        pause(300);
    }
    // Keeps a screenshot for a person to look at when ZIR_KEEP_SHOTS names a folder.
    QImage shot(const QString& name) const {
        const QImage image = screenshot();
        const QString keep = qEnvironmentVariable("ZIR_KEEP_SHOTS");
        if (!keep.isEmpty())
            image.save(QDir(keep).filePath("newsroom-" + name + ".png"));
        return image;
    }
    // Pixels of exactly this colour inside the control window.
    int pixels(const QImage& image, QRgb colour) const {
        const QRect area = geometry(control).intersected(image.rect());
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) == colour ? 1 : 0;
        return n;
    }
    // Clicks a point of the form, given in the form's own coordinates (below
    // the menu bar, whose height is found from the yellow "Now Showing" field,
    // 21 pixels below the form's top).
    void clickForm(int x, int y) {
        // A loaded machine may show the moved window a while before it
        // has painted it there.
        for (QDeadlineTimer deadline(15000); formTop < 0 && !deadline.hasExpired(); pause(200)) {
            const QImage image = screenshot();
            const QRect g = geometry(control);
            for (int row = g.y(); row < g.y() + 150 && formTop < 0; ++row)
                if ((image.pixel(g.x() + 244 + 5, row) & 0xFFFFFF) == 0xF6FF00)
                    formTop = row - g.y() - 21;
        }
        ASSERT_GE(formTop, 0) << "no yellow field below the menu bar";
        click(control, x, formTop + y);
        pause(300);
    }
    // Opens a popup with a click and picks the row `downs` rows below the chosen one.
    void choose(int x, int y, int downs) {
        clickForm(x, y);
        for (int i = 0; i < downs; ++i)
            xdotool({"key", "Down"});
        xdotool({"key", "Return"});
        pause(500);
    }
    QString control;
    int formTop = -1;
};

TEST_F(Newsroom, ShowsTheFirstRundownWithStatesAndPageColours) {
    start("ZIR NCS");
    EXPECT_EQ(logCount("Dialog: Startup Connect Error"), 0);
    for (const QString& line : logLines())
        EXPECT_FALSE(line.contains("Dialog:")) << line.toStdString();
    // The rundown fills in after the start; a slow build takes a while.
    for (int i = 0; i < 100 && pixels(screenshot(), 0x00FF00) <= 500; ++i)
        pause(200);
    const QImage image = shot("zir-ncs");
    // Page cells: green for items with a script, red for those without.
    EXPECT_GT(pixels(image, 0x00FF00), 500);
    EXPECT_GT(pixels(image, 0xFF0000), 500);
    // The break row shows as a band in the break colour.
    EXPECT_GT(pixels(image, 0xAAAAC8), 2000);

    // The operator picks the second master folder: its rundown's items all have scripts.
    choose(9 + 113, 101 + 11, 1);
    const QImage sport = shot("zir-ncs-sport");
    EXPECT_GT(pixels(sport, 0x00FF00), 500);
    EXPECT_EQ(pixels(sport, 0xFF0000), 0);
    EXPECT_EQ(pixels(sport, 0xAAAAC8), 0);
}

TEST_F(Newsroom, WrongPasswordShowsTheConnectErrorAndRunsOn) {
    start("ZIR NCS", {{"MySQL Password", "not-the-password"}});
    // The refused log-in may be told a while after the start has ended.
    bool shown = false;
    for (QDeadlineTimer deadline(15000); !shown && !deadline.hasExpired(); pause(100))
        for (const QString& line : logLines())
            shown = shown || line.contains("Dialog: Startup Connect ErrorAccess denied");
    EXPECT_TRUE(shown);
    for (const QString& line : logLines())
        EXPECT_FALSE(line.contains("not-the-password")) << line.toStdString();
    const QImage image = shot("wrong-password");
    EXPECT_EQ(pixels(image, 0x00FF00), 0);
    EXPECT_EQ(m_program.state(), QProcess::Running);
    key(control, "space");
    pause(300);
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(Newsroom, DatabaseModeListsScriptsAndPlaysThemFromTheDatabase) {
    start("Database");
    for (const QString& line : logLines())
        EXPECT_FALSE(line.contains("Dialog:")) << line.toStdString();
    shot("database");
    // The editorial level "Approved" leaves out the draft "Council vote".
    choose(397 + 91, 194 + 10, 3);
    shot("database-approved");
    clickForm(353 + 50, 222 + 14); // the first script of the source list
    clickForm(232 + 55, 305 + 15); // "<- Add All"
    shot("database-order");
    clickForm(7 + 80, 143 + 11); // "Start Prompting"
    EXPECT_TRUE(waitForLog("Beginning wastetobuffer 0 Fire at the docks"));
    shot("database-running");
    EXPECT_EQ(logCount("Dialog: Error loading script from database"), 0);
}

// The newsroom's own word for "Stopped" ("Stopped & ready") is wider than the
// status label: it shows whole, in smaller type, and keeps clear of the
// label's edges.
TEST_F(Newsroom, TheNewsroomsStatusWordShowsWhole) {
    start("Database");
    clickForm(7 + 80, 143 + 11); // "Start Prompting" with an empty order
    ASSERT_TRUE(
        waitForLog("Dialog: Please add scripts to your Prompting Order list before trying to prompt."));
    pause(500);
    const QImage image = shot("stopped-and-ready");
    const QRect g = geometry(control);
    // The status label: 129 x 26 at (11, 0) of the form.
    const QRect status(g.x() + 11, g.y() + formTop, 129, 26);
    auto red = [&](const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += qRed(p) > 160 && qGreen(p) < 110 && qBlue(p) < 110 ? 1 : 0;
            }
        return n;
    };
    EXPECT_GT(red(status), 100) << "no status word";
    EXPECT_EQ(red(QRect(status.left(), status.top(), 3, status.height())), 0) << "cut at the left";
    EXPECT_EQ(red(QRect(status.right() - 2, status.top(), 3, status.height())), 0) << "cut at the right";
}

// During a run from the script database, a wheel notch over each popup of
// the folder page (master folder, sub folder, editorial level) changes no
// popup and no list: the wheel is the window's, and moves the prompter text.
TEST_F(Newsroom, WheelOverTheFolderPagePopupsChangesNothingDuringARun) {
    start("Database");
    choose(397 + 91, 194 + 10, 3); // the editorial level "Approved", the last
    clickForm(353 + 50, 222 + 14); // the first script of the source list
    clickForm(232 + 55, 305 + 15); // "<- Add All"
    clickForm(7 + 80, 143 + 11);   // "Start Prompting"
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    key(control, "0"); // speed 0: the text stands still
    pause(800);
    // The pointer away from the popups: one it rests on is drawn lit.
    xdotool({"mousemove", "1270", "1010"});
    pause(300);
    const QRect g = geometry(control);
    const QRect popups(g.x() + 353, g.y() + formTop + 139, 226, 75);
    const QRect sources(g.x() + 353, g.y() + formTop + 222, 226, 236);
    const QRect order(g.x() + 8, g.y() + formTop + 166, 219, 208);
    const QImage before = shot("wheel-folder-page-before");
    // Down over the folders, which show their first rows; up over the level,
    // which shows its last.
    const struct {
        QPoint at;
        const char* button;
    } notches[] = {{{353 + 113, 139 + 11}, "5"}, {{353 + 113, 167 + 10}, "5"}, {{397 + 91, 194 + 10}, "4"}};
    for (const auto& n : notches) {
        xdotool({"mousemove", "--window", control, QString::number(n.at.x()),
                 QString::number(formTop + n.at.y())});
        xdotool({"click", n.button});
        pause(500);
    }
    xdotool({"mousemove", "1270", "1010"});
    pause(500);
    const QImage after = shot("wheel-folder-page-after");
    EXPECT_EQ(after.copy(popups), before.copy(popups)) << "a popup changed";
    EXPECT_EQ(after.copy(sources), before.copy(sources)) << "the source list changed";
    EXPECT_EQ(after.copy(order), before.copy(order)) << "the prompting order changed";
    // The prompter window sits left of the control window.
    const QRect text(20, 80, 500, 380);
    EXPECT_NE(after.copy(text), before.copy(text)) << "the wheel did not move the text";
}

} // namespace
