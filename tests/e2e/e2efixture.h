#pragma once
// Runs the real program under an Xvfb display of its own, with its own
// preferences folder, runtime folder, script folder and log file, and drives
// it the way an operator would: xdotool for keys and clicks, screenshots for
// what the prompter shows.
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class E2ETest : public testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    // Starts the suite's Xvfb with one screen of the given size ("WxHxD").
    static void startXvfb(const QString& screen);
    // Starts the suite's Xvfb split into three monitors of 1280x1024 side by
    // side, so all three prompter windows can be up.
    static void startXvfbOnThreeMonitors();
    // A command run against the suite's display; its exit code, or -1.
    static int runOnDisplay(const QString& program, const QStringList& args);
    void SetUp() override;
    void TearDown() override;

    // Writes ZIRPrompter.ini as name line / value line pairs.
    void writePrefs(const QList<QPair<QString, QString>>& settings);
    // Writes the settings of a newsroom system (station "Studio1", remote
    // control allowed) whose database and relay server listen on 127.0.0.1,
    // followed by `more`.
    void writeNewsroomPrefs(int databasePort, int relayPort, const QList<QPair<QString, QString>>& more = {});
    // A script file in the script folder; returns its path.
    QString writeScript(const QString& name, const QByteArray& text);
    QString scriptFolder() const;
    // How many regular files the script folder holds.
    int scriptFiles() const;
    // The documents folder of the program's own home folder.
    QString documentsFolder() const;

    // Starts the program; false when it did not start.
    bool launch();
    // Waits for the program to end by itself; its exit code, or -1.
    int waitForExit(int ms);
    // Ends the program as an operator does, with Ctrl+Q in one of its
    // windows; its exit code, or -1 when it crashed or did not end in time.
    // Every case that leaves the program running ends this way in TearDown,
    // which expects 0.
    int quit(int ms = 60000);

    QStringList logLines() const;
    // How many log lines end with the text (the time of day may stand before it).
    int logCount(const QString& text) const;
    // Waits until the text has been logged at least `times` times.
    bool waitForLog(const QString& text, int times = 1, int ms = 15000) const;
    // Waits until one of the texts has been logged; the one that was, or "".
    QString waitForAnyLog(const QStringList& texts, int ms = 15000) const;
    // Waits for a log line that holds the text anywhere (its tail may be a
    // server's own message); that line, or "" when none came in time.
    QString waitForLogHolding(const QString& text, int ms = 20000) const;
    // How often the prompter's key map has set a speed (it logs each), and a
    // wait until it has `count` times.
    int speedLines() const;
    bool waitForSpeedLines(int count, int ms = 5000) const;

    // xdotool with the display set; its standard output.
    QString xdotool(const QStringList& args) const;
    // The first visible window whose whole name matches; "" when none appears in time.
    QString window(const QString& name, int ms = 10000) const;
    // Waits until no visible window has that whole name; false when one
    // still has after `ms`.
    bool waitGone(const QString& name, int ms = 5000) const;
    // Every visible window of the program, top-level or not, as xdotool
    // lists them.
    QStringList programWindows() const;
    // Asks the window to close the way a window manager passes on a click
    // on its close button (WM_DELETE_WINDOW). False when the display refused
    // the request, as it does when the window has gone meanwhile: the
    // program closes and opens its windows while a case runs, and a window
    // found a moment ago may be gone by the time the request arrives.
    bool closeWindow(const QString& win) const;
    void focus(const QString& win) const;
    void key(const QString& win, const QString& keys) const;
    void click(const QString& win, int x, int y) const;
    QRect geometry(const QString& win) const;
    QImage screenshot() const;
    // Saves the picture under ZIR_E2E_SHOTS when that is set, for a person
    // to look at.
    static void keepShot(const QImage& shot, const QString& name);

    static void pause(int ms);

    // Starts the program and places the control window beside the
    // prompter, so neither covers the other in a screenshot.
    void openSideBySide(QString& control, QString& prompt);
    // Starts the program, waits for the end of its start-up, and places the
    // control window beside the prompter with the keyboard focus.
    void startBesidePrompter(QString& control);
    // Starts the program, waits for the end of its start-up, places the
    // control window beside the prompter and waits until its source list
    // shows every script of the folder.
    void startWithFolderListed(QString& control, QString& prompt);
    // As startWithFolderListed, then puts the whole folder in the prompting
    // order and starts a run.
    void startFolderRun(QString& control, QString& prompt);
    // Opens the preferences window with Ctrl+, in the control window and
    // places it at `at` with the keyboard focus; its id, or "" when it did
    // not open.
    QString openPreferencesAt(const QString& control, const QPoint& at);

    // Waits until the control window's source list shows at least `rows`
    // lines: the folder is listed a few files at a time after the start.
    bool waitForSourceRows(const QString& control, int rows, int ms = 30000) const;

    static QProcess* s_xvfb;
    static QString s_display;

    QTemporaryDir m_dir;
    QProcess m_program;
    // False shows the real dialogs, for tests that drive them with keys.
    bool m_autoDialogs = true;
};

// How light a pixel looks, 0 (black) to 255 (white).
int lightness(QRgb p);

// Pixels of the area darker than `below` (0 to 255).
int darkPixels(const QImage& shot, const QRect& area, int below = 100);

// The control window's yellow "Now Showing" field, looked for inside `area`
// of the screenshot; an empty rectangle when it is not there.
QRect nowShowingField(const QImage& shot, const QRect& area);

// Bands of rows that hold anything dark: one per line of text in a list
// (a selection bar counts as one too).
int darkBands(const QImage& shot, const QRect& area);

// The colour most of the area's pixels have (every `step`th row and column
// looked at), taken as its background.
QRgb backgroundColour(const QImage& shot, const QRect& area, int step);

// Share of the area's columns that hold anything other than its background
// colour: long lines of wide letters fill most columns, single narrow letters
// at the left margin very few.
double inkedColumns(const QImage& shot, const QRect& area);

// Where the ink of an area lies across it, 0 (left edge) to 1 (right edge):
// the mean column of the pixels other than the area's background colour;
// -1 when it holds none. A mirrored line of text moves it to the other side.
double inkAcross(const QImage& shot, const QRect& area);

// Pixels in the bright green of a "Running" status.
int greenPixels(const QImage& shot, const QRect& area);
