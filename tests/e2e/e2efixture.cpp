/*
 * Implements the end-to-end fixture. A single Xvfb server per suite is shared by every case
 * through s_xvfb and s_display. Each case gets fresh folders under m_dir, which launch() hands to
 * the program through environment variables. Helpers drive windows with xdotool and read outcomes
 * from the program's log file and from root-window screenshots taken with ImageMagick's import.
 * SetUp must run before launch(), because the program needs the folders it makes, and TearDown
 * quits the program and prints its log and output when a case failed.
 */
#include "e2efixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

// After the Qt headers: Xlib defines names Qt uses.
#include <X11/Xlib.h>

namespace {

// How long a helper tool (xdotool, the screenshot) may take: a screenshot of
// three monitors takes over 10 s on a loaded machine, and one cut short
// reads as an empty screen.
constexpr int kToolTime = 60000;

} // namespace

// Stays null, and s_display stays empty, when a tool is missing or Xvfb does not report a display;
// SetUp turns an empty s_display into a failure of each case.
QProcess* E2ETest::s_xvfb = nullptr;
QString E2ETest::s_display;

// Runs once before the suite's first case: one 1280x1024 screen at 24 bits per pixel.
void E2ETest::SetUpTestSuite() {
    startXvfb("1280x1024x24");
}

// Returns without starting a server when Xvfb, xdotool or import is not on the PATH, so all three
// are checked before anything is started.
void E2ETest::startXvfb(const QString& screen) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() ||
        QStandardPaths::findExecutable("xdotool").isEmpty() ||
        QStandardPaths::findExecutable("import").isEmpty())
        return;
    s_xvfb = new QProcess;
    // The server picks a free display number and writes it to fd 1.
    s_xvfb->start(QStandardPaths::findExecutable("Xvfb"),
                  {"-displayfd", "1", "-screen", "0", screen, "-noreset", "-nolisten", "tcp"});
    // With -displayfd, Xvfb prints the display number it chose once it accepts clients, so the one
    // line read both waits for readiness and yields the number, e.g. "1" becomes ":1"; a timeout
    // in either wait leaves s_display empty.
    if (s_xvfb->waitForStarted(5000) && s_xvfb->waitForReadyRead(10000))
        s_display = ":" + QString::fromLatin1(s_xvfb->readLine()).trimmed();
}

// The 3840-wide screen is cut into three 1280-wide monitors at x offsets 0, 1280 and 2560.
void E2ETest::startXvfbOnThreeMonitors() {
    startXvfb(QStringLiteral("3840x1024x24"));
    // The first monitor takes over the server's one output, so that no
    // fourth monitor covers all three.
    const QStringList monitors[] = {{"--setmonitor", "m1", "1280/338x1024/270+0+0", "screen"},
                                    {"--setmonitor", "m2", "1280/338x1024/270+1280+0", "none"},
                                    {"--setmonitor", "m3", "1280/338x1024/270+2560+0", "none"}};
    for (const QStringList& args : monitors)
        if (runOnDisplay(QStringLiteral("xrandr"), args) != 0)
            s_display.clear(); // SetUp then fails the test
}

// The program gets the suite's DISPLAY; -1 when the program is not on the PATH, no display was
// started, or the run did not end with a normal exit.
int E2ETest::runOnDisplay(const QString& program, const QStringList& args) {
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty() || s_display.isEmpty())
        return -1;
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", s_display);
    p.setProcessEnvironment(env);
    p.start(path, args);
    p.waitForFinished(10000);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Kill rather than terminate, then a bounded wait so the process is reaped before the QProcess is
// deleted.
void E2ETest::TearDownTestSuite() {
    if (s_xvfb) {
        s_xvfb->kill();
        s_xvfb->waitForFinished(5000);
        delete s_xvfb;
        s_xvfb = nullptr;
    }
    s_display.clear();
}

// GTEST_FAIL returns from SetUp before any folder is made, and Google Test then skips the case's
// body.
void E2ETest::SetUp() {
    if (s_display.isEmpty())
        GTEST_FAIL() << "Xvfb, xdotool or ImageMagick missing: tools/setup installs them";
    // m_dir belongs to the test object, so each case gets its own empty tree.
    QDir root(m_dir.path());
    root.mkpath("config");
    root.mkpath("runtime");
    root.mkpath("scripts");
    root.mkpath("home/Documents");
    // Owner-only access, as the XDG base directory rules require of a runtime folder.
    QFile::setPermissions(root.filePath("runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Ending goes from gentle to forced: Ctrl+Q via quit(), then a terminate signal, then kill, each
// with a bounded wait.
void E2ETest::TearDown() {
    // Whatever the case did, quitting must end the program cleanly.
    if (m_program.state() != QProcess::NotRunning) {
        EXPECT_EQ(quit(), 0) << "Ctrl+Q did not end the program with status 0";
    }
    if (m_program.state() != QProcess::NotRunning) {
        m_program.terminate();
        if (!m_program.waitForFinished(3000)) {
            m_program.kill();
            m_program.waitForFinished(3000);
        }
    }
    // What the program logged and printed tells why a case failed.
    if (HasFailure()) {
        // The file launch() names in ZIR_LOG_FILE.
        QFile log(QDir(m_dir.path()).filePath("log.txt"));
        if (log.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "--- the program's log ---\n%s\n", log.readAll().constData());
        // Standard output and error arrive together here because launch() merges the channels.
        std::fprintf(stderr, "--- the program's output ---\n%s\n", m_program.readAll().constData());
    }
}

// Replaces any earlier file, since WriteOnly truncates; call before launch(). A failed open
// records a fatal failure and returns from this helper only.
void E2ETest::writePrefs(const QList<QPair<QString, QString>>& settings) {
    QFile file(QDir(m_dir.path()).filePath("config/ZIRPrompter.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const auto& [name, value] : settings)
        file.write((name + '\n' + value + '\n').toUtf8());
}

// The entries of `more` are written after the newsroom ones, in their own order.
void E2ETest::writeNewsroomPrefs(int databasePort, int relayPort,
                                 const QList<QPair<QString, QString>>& more) {
    const QList<QPair<QString, QString>> newsroom = {{"System Type", "ZIR NCS"},
                                                     {"Warn On Startup", "false"},
                                                     {"Folder Mode Root", scriptFolder()},
                                                     {"MySQL Server IP", "127.0.0.1"},
                                                     {"MYSQL Port", QString::number(databasePort)},
                                                     {"Relay Server IP", "127.0.0.1"},
                                                     {"Relay Port", QString::number(relayPort)},
                                                     {"System ID", "Studio1"},
                                                     {"Allow System Control", "true"}};
    writePrefs(newsroom + more);
}

QString E2ETest::scriptFolder() const {
    return QDir(m_dir.path()).filePath("scripts");
}

// Counts regular, non-hidden files only; subfolders are left out.
int E2ETest::scriptFiles() const {
    return int(QDir(scriptFolder()).entryList(QDir::Files).size());
}

QString E2ETest::documentsFolder() const {
    return QDir(m_dir.path()).filePath("home/Documents");
}

// A file that cannot be opened is skipped without a failure; the path is returned either way.
QString E2ETest::writeScript(const QString& name, const QByteArray& text) {
    const QString path = QDir(scriptFolder()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// Points the program's config, runtime, home and log paths into m_dir, so cases share no files
// with each other or with the user.
bool E2ETest::launch() {
    QDir root(m_dir.path());
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", s_display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", root.filePath("config"));
    env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
    env.insert("ZIR_LOG_FILE", root.filePath("log.txt"));
    env.insert("HOME", root.filePath("home"));
    // Without the variable removed, a value inherited from the test's own environment would reach
    // the program.
    if (m_autoDialogs)
        env.insert("ZIR_DIALOGS", "auto");
    else
        env.remove("ZIR_DIALOGS");
    m_program.setProcessEnvironment(env);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(ZIR_PROGRAM, {});
    // True only means the process started; its windows may not be up yet.
    return m_program.waitForStarted(10000);
}

// -1 both on a timeout and on a crash.
int E2ETest::waitForExit(int ms) {
    if (!m_program.waitForFinished(ms) || m_program.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_program.exitCode();
}

// When the program has already ended, reports that earlier end, e.g. -1 after a crash, without
// sending any key.
int E2ETest::quit(int ms) {
    if (m_program.state() == QProcess::NotRunning)
        return m_program.exitStatus() == QProcess::NormalExit ? m_program.exitCode() : -1;
    // The shortcut works in any of the program's windows: the control
    // window when there is one, otherwise whichever is up.
    QString win = window("ZIRPrompter Control v[0-9.]*", 2000);
    // The control window is looked for for only 2 s; failing that, the first window xdotool lists
    // for the program's pid.
    if (win.isEmpty())
        win = programWindows().value(0);
    if (!win.isEmpty())
        key(win, "ctrl+q");
    return waitForExit(ms);
}

// Re-reads the whole file on each call; a missing file gives an empty list and blank lines are
// dropped.
QStringList E2ETest::logLines() const {
    QFile file(QDir(m_dir.path()).filePath("log.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

namespace {
// "12:00:01 ZIR Prompter 8" matches "ZIR Prompter 8" through the space before it, while "XZIR
// Prompter 8" does not.
bool lineIs(const QString& line, const QString& text) {
    return line == text || line.endsWith(' ' + text);
}
} // namespace

int E2ETest::logCount(const QString& text) const {
    int n = 0;
    for (const QString& line : logLines())
        n += lineIs(line, text) ? 1 : 0;
    return n;
}

// Polls every 20 ms; `times` counts matching lines, so times = 2 needs two separate lines.
bool E2ETest::waitForLog(const QString& text, int times, int ms) const {
    QDeadlineTimer deadline(ms);
    while (logCount(text) < times) {
        if (deadline.hasExpired())
            return false;
        pause(20);
    }
    return true;
}

// Texts are tried in list order, so the first listed one that appears wins even if another was
// logged earlier.
QString E2ETest::waitForAnyLog(const QStringList& texts, int ms) const {
    QDeadlineTimer deadline(ms);
    for (;;) {
        for (const QString& text : texts)
            if (logCount(text) > 0)
                return text;
        if (deadline.hasExpired())
            return {};
        pause(20);
    }
}

// Unlike logCount, matches the text anywhere in a line; returns the first such line in file order,
// polling every 100 ms.
QString E2ETest::waitForLogHolding(const QString& text, int ms) const {
    QDeadlineTimer deadline(ms);
    for (;;) {
        for (const QString& line : logLines())
            if (line.contains(text))
                return line;
        if (deadline.hasExpired())
            return {};
        pause(100);
    }
}

// Counts lines holding the marker exactly as the program spells it.
int E2ETest::speedLines() const {
    int n = 0;
    for (const QString& line : logLines())
        n += line.contains(QStringLiteral("ZIR Promptdelay Dubug ")) ? 1 : 0;
    return n;
}

bool E2ETest::waitForSpeedLines(int count, int ms) const {
    QDeadlineTimer deadline(ms);
    while (speedLines() < count && !deadline.hasExpired())
        pause(20);
    // Recounts after the loop, so a line that arrives just as the deadline passes still counts.
    return speedLines() >= count;
}

QString E2ETest::xdotool(const QStringList& args) const {
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", s_display);
    p.setProcessEnvironment(env);
    p.start(QStandardPaths::findExecutable("xdotool"), args);
    p.waitForFinished(kToolTime);
    // Output is trimmed, so a tool that failed or printed nothing gives "".
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString E2ETest::window(const QString& name, int ms) const {
    QDeadlineTimer deadline(ms);
    for (;;) {
        // The ^ and $ make the name match the whole title as a pattern, so "ZIR Prompt" does not
        // match a longer title that begins with it; the search runs at least once even for ms = 0.
        const QString ids = xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"});
        if (!ids.isEmpty())
            return ids.split('\n').first();
        if (deadline.hasExpired())
            return {};
        pause(50);
    }
}

bool E2ETest::waitGone(const QString& name, int ms) const {
    QDeadlineTimer deadline(ms);
    // Same whole-title pattern as window().
    while (!xdotool({"search", "--onlyvisible", "--name", "^" + name + "$"}).trimmed().isEmpty()) {
        if (deadline.hasExpired())
            return false;
        pause(100);
    }
    return true;
}

QStringList E2ETest::programWindows() const {
    // Empty once the program has ended, since there is no pid to search for.
    if (m_program.state() == QProcess::NotRunning)
        return {};
    return xdotool({"search", "--onlyvisible", "--pid", QString::number(m_program.processId())})
        .split('\n', Qt::SkipEmptyParts);
}

namespace {

// Xlib's own error handler ends the whole process; a request about a window
// the program has just closed would end the test program with it. This one
// only counts the refusals, so the request's caller can tell.
int s_xErrors = 0;

int countXError(Display*, XErrorEvent*) {
    ++s_xErrors;
    // Returning lets Xlib carry on instead of exiting.
    return 0;
}

} // namespace

bool E2ETest::closeWindow(const QString& win) const {
    // A connection of its own for each request, so the error handler and the sync below cover this
    // request alone.
    Display* dpy = XOpenDisplay(s_display.toLatin1().constData());
    if (dpy == nullptr) {
        ADD_FAILURE() << "cannot open " << s_display.toStdString();
        return false;
    }
    XErrorHandler previous = XSetErrorHandler(countXError);
    const int errorsBefore = s_xErrors;
    XEvent event{};
    event.xclient.type = ClientMessage;
    // win is the decimal id xdotool prints.
    event.xclient.window = Window(win.toULong());
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // A WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, the form the ICCCM gives a window
    // manager's close request.
    event.xclient.data.l[0] = long(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, event.xclient.window, False, NoEventMask, &event);
    // The server's answer (a refusal among them) arrives while the handler
    // above is in place.
    XSync(dpy, False);
    // Any error counted since the send, such as one for a window already gone, means not
    // delivered.
    const bool delivered = s_xErrors == errorsBefore;
    XCloseDisplay(dpy);
    // The previous handler returns only after the connection is closed, so errors raised while
    // closing are still counted.
    XSetErrorHandler(previous);
    return delivered;
}

void E2ETest::focus(const QString& win) const {
    xdotool({"windowfocus", "--sync", win});
}

void E2ETest::key(const QString& win, const QString& keys) const {
    // xdotool key without --window types into whichever window has focus, so focus comes first.
    focus(win);
    xdotool({"key", keys});
}

void E2ETest::click(const QString& win, int x, int y) const {
    // x and y are relative to the window's top-left corner.
    xdotool({"mousemove", "--window", win, QString::number(x), QString::number(y)});
    xdotool({"click", "1"});
}

QRect E2ETest::geometry(const QString& win) const {
    // --shell prints X=, Y=, WIDTH=, HEIGHT= lines.
    QHash<QString, int> v;
    for (const QString& line : xdotool({"getwindowgeometry", "--shell", win}).split('\n')) {
        const auto parts = line.split('=');
        if (parts.size() == 2)
            v[parts[0]] = parts[1].toInt();
    }
    // A key missing from the output reads as 0, so a failed call gives QRect(0, 0, 0, 0).
    return QRect(v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]);
}

QImage E2ETest::screenshot() const {
    const QString path = QDir(m_dir.path()).filePath("shot.png");
    // Removing the old picture first makes a failed capture give a null image, not the previous
    // shot.
    QFile::remove(path);
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", s_display);
    p.setProcessEnvironment(env);
    // Captures the whole root window, e.g. 3840x1024 on three monitors, so callers crop with
    // geometry().
    p.start(QStandardPaths::findExecutable("import"), {"-window", "root", path});
    p.waitForFinished(kToolTime);
    return QImage(path);
}

void E2ETest::keepShot(const QImage& shot, const QString& name) {
    const QByteArray folder = qgetenv("ZIR_E2E_SHOTS");
    // The folder is not created here; the picture is saved as `name`.png inside it.
    if (!folder.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + ".png"));
}

void E2ETest::pause(int ms) {
    QThread::msleep(ms);
}

void E2ETest::openSideBySide(QString& control, QString& prompt) {
    // A failed ASSERT returns from this helper only; the caller's case carries on unless it
    // checks.
    ASSERT_TRUE(launch());
    ASSERT_FALSE(window("ZIR Prompt").isEmpty());
    control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    // Side by side, so neither window covers the other in a screenshot.
    xdotool({"windowmove", "--sync", control, "660", "0"});
    prompt = window("ZIR Prompt");
}

void E2ETest::startBesidePrompter(QString& control) {
    ASSERT_TRUE(launch());
    control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    ASSERT_TRUE(waitForLog("ZIR Prompter 8"));
    // Beside the prompter window, so neither covers the other.
    xdotool({"windowmove", "--sync", control, "660", "0"});
    focus(control);
    // Gives the move and focus time to settle before the case's first key or screenshot.
    pause(300);
}

void E2ETest::startWithFolderListed(QString& control, QString& prompt) {
    ASSERT_TRUE(launch());
    prompt = window("ZIR Prompt");
    ASSERT_FALSE(prompt.isEmpty());
    control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    ASSERT_TRUE(waitForLog("ZIR Prompter 8"));
    xdotool({"windowmove", "--sync", control, "660", "0"});
    // Add All takes what is listed so far: wait for the whole folder.
    ASSERT_TRUE(waitForSourceRows(control, scriptFiles()));
}

void E2ETest::startFolderRun(QString& control, QString& prompt) {
    startWithFolderListed(control, prompt);
    // The ASSERTs inside startWithFolderListed return only from that helper, so the fatal failure
    // is checked here before any keys are sent.
    if (HasFatalFailure())
        return;
    key(control, "ctrl+t");
    key(control, "ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
}

QString E2ETest::openPreferencesAt(const QString& control, const QPoint& at) {
    key(control, "ctrl+comma");
    const QString prefs = window("Preferences");
    if (!prefs.isEmpty()) {
        xdotool({"windowmove", "--sync", prefs, QString::number(at.x()), QString::number(at.y())});
        focus(prefs);
        // Time for the window to settle after the move and focus.
        pause(400);
    }
    return prefs;
}

bool E2ETest::waitForSourceRows(const QString& control, int rows, int ms) const {
    // Where the source list sits in the control window.
    const QRect sourceList(354, 243, 224, 233);
    QDeadlineTimer deadline(ms);
    // Each pass takes a full screenshot, which may itself take up to kToolTime.
    while (darkBands(screenshot().copy(geometry(control)), sourceList) < rows) {
        if (deadline.hasExpired())
            return false;
        pause(100);
    }
    return true;
}

int lightness(QRgb p) {
    // Weights red, green and blue 30, 59 and 11 percent; e.g. yellow 0xF6FF00 gives (246*30 +
    // 255*59 + 0)/100 = 244, white 255, black 0.
    return (qRed(p) * 30 + qGreen(p) * 59 + qBlue(p) * 11) / 100;
}

int darkPixels(const QImage& shot, const QRect& area, int below) {
    int n = 0;
    // Clipped to the image, so an area reaching past it counts only what lies inside.
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += lightness(shot.pixel(x, y)) < below ? 1 : 0;
    return n;
}

QRect nowShowingField(const QImage& shot, const QRect& area) {
    const QRgb yellow = 0xF6FF00;
    QRect found;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) == yellow)
                found |= QRect(x, y, 1, 1);
    return found;
}

int darkBands(const QImage& shot, const QRect& area) {
    int bands = 0;
    bool inBand = false;
    // A band is a run of consecutive rows each with a pixel lighter than nothing below 128,
    // counted at its first row: rows dark, dark, light, dark give 2. The area is not clipped to
    // the image.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool dark = false;
        for (int x = area.left(); x <= area.right() && !dark; ++x)
            dark = lightness(shot.pixel(x, y)) < 128;
        bands += dark && !inBand ? 1 : 0;
        inBand = dark;
    }
    return bands;
}

QRgb backgroundColour(const QImage& shot, const QRect& area, int step) {
    QHash<QRgb, int> counts;
    // With step 3 only one pixel in nine is sampled; alpha is masked off so colours compare as
    // RGB.
    for (int y = area.top(); y <= area.bottom(); y += step)
        for (int x = area.left(); x <= area.right(); x += step)
            ++counts[shot.pixel(x, y) & 0xFFFFFF];
    QRgb background = 0;
    int most = -1;
    // A tie between counts goes to whichever colour the hash yields first, which is not a fixed
    // order.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    return background;
}

double inkedColumns(const QImage& shot, const QRect& area) {
    const QRect r = area.intersected(shot.rect());
    // An empty area gives 0, not -1 as inkAcross does.
    if (r.isEmpty())
        return 0;
    const QRgb background = backgroundColour(shot, r, 3);
    int inked = 0;
    for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
            if ((shot.pixel(x, y) & 0xFFFFFF) != background) {
                ++inked;
                // A column counts once, at its first pixel off the background.
                break;
            }
    return double(inked) / r.width();
}

double inkAcross(const QImage& shot, const QRect& area) {
    const QRect r = area.intersected(shot.rect());
    const QRgb background = backgroundColour(shot, r, 1);
    double sum = 0;
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFF) != background) {
                sum += x - r.left();
                ++n;
            }
    // E.g. width 100 with ink at columns 10 and 30: sum 40, n 2, giving 20/100 = 0.2; an area with
    // no ink, empty ones included, gives -1.
    return n ? sum / n / r.width() : -1;
}

int greenPixels(const QImage& shot, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            // Strong green with little red or blue; the area is not clipped to the image.
            n += qGreen(p) > 200 && qRed(p) < 80 && qBlue(p) < 80 ? 1 : 0;
        }
    return n;
}
