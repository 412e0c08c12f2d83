// The preferences window as the operator uses it: opened with Ctrl+, from
// the control window, its tabs, OK and Cancel, and what reaches the file.
#include "e2efixture.h"

#include <QDir>
#include <QFile>

namespace {

// Window coordinates of the form's controls.
const QPoint kCancel{558 + 40, 538 + 16};
const QPoint kOK{643 + 52, 538 + 16};
const QPoint kSizePop{100 + 35, 239 + 10};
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
        const QByteArray folder = qgetenv("ZIR_E2E_SHOTS");
        if (!folder.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + ".png"));
        return shot;
    }

    bool waitGone(const QString& name, int ms = 5000) {
        for (int waited = 0; waited < ms; waited += 100) {
            if (xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}).trimmed().isEmpty())
                return true;
            pause(100);
        }
        return false;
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
    // Opens the size list at "36"; End and Return pick "100".
    click(prefs, kSizePop.x(), kSizePop.y());
    pause(400);
    xdotool({"key", "End"});
    xdotool({"key", "Return"});
    pause(300);
    shotOf(prefs, "prefs-display-size100");
    click(prefs, kOK.x(), kOK.y());
    ASSERT_TRUE(waitGone("Preferences"));
    pause(300);
    const QByteArray after = prefsFile();
    EXPECT_TRUE(after.contains("\nFontSize\n100\n")) << after.constData();
    EXPECT_TRUE(after.contains("\nMySQL Password\nnot-shown-anywhere\n"));
}

} // namespace
