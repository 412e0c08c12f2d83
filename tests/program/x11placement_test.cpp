// End to end under a real X server: Xvfb split into three monitors with
// `xrandr --setmonitor`. The test program runs itself a second time on that
// display (the application of this process is already bound to its own
// platform); the child places the windows and holds them while the parent
// takes a screenshot.
#include "monitorlayout.h"
#include "platform/displaymodes.h"
#include "program/placewindows.h"
#include "screensfixture.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

namespace {

using zirtest::Monitor;

bool isChild() {
    return qEnvironmentVariableIsSet("ZIR_X11_CHILD");
}

QString describe(const char* name, const QWidget& w, int mode, int mirror) {
    const QRect g = w.geometry();
    return QStringLiteral("%1 %2,%3 %4x%5 visible%6 fullscreen%7 mode%8 mirror%9")
        .arg(name)
        .arg(g.x())
        .arg(g.y())
        .arg(g.width())
        .arg(g.height())
        .arg(int(w.isVisible()))
        .arg(int(w.isFullScreen()))
        .arg(mode)
        .arg(mirror);
}

// Runs only as the child, on the Xvfb display.
class X11Child : public zirtest::PlacementTest {};

TEST_F(X11Child, PlaceAndHold) {
    if (!isChild())
        GTEST_SKIP() << "runs only inside X11Placement";
    configure({Monitor{1, 0, 1, 0}, Monitor{2, 0, 1, 1}, Monitor{1, 0, 1, 1}});
    Globals::setupscreens();
    PromptWin& w1 = *PromptWin::instance();
    Promptwin2& w2 = *Promptwin2::instance();
    Promptwin3& w3 = *Promptwin3::instance();
    for (QWidget* w : {static_cast<QWidget*>(&w1), static_cast<QWidget*>(&w2), static_cast<QWidget*>(&w3)})
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Let the full-screen geometry and the first paints arrive.
    QTest::qWait(300);
    std::printf("%s\n%s\n%s\n", qPrintable(describe("PromptWin", w1, w1.mymode, w1.mymirror)),
                qPrintable(describe("Promptwin2", w2, w2.mymode, w2.mymirror)),
                qPrintable(describe("Promptwin3", w3, w3.mymode, w3.mymirror)));
    platform::DisplayModes& modes = platform::DisplayModes::instance();
    const platform::DisplayMode m = modes.currentMode(0);
    std::printf("mode0 %dx%dx%d\n", m.width, m.height, m.depth);
    // X keeps one depth for the whole desktop; the mode it runs is always
    // accepted, any other depth never.
    std::printf("switch same %d, other depth %d, unknown size %d\nplaced\n",
                int(modes.switchTo(0, m.width, m.height, m.depth, true)),
                int(modes.switchTo(0, m.width, m.height, 16, false)),
                int(modes.switchTo(0, 1234, 567, m.depth, false)));
    std::fflush(stdout);
    // Hold the windows until the parent closes our input.
    while (std::getchar() != EOF) {
    }
}

class X11Placement : public ::testing::Test {
protected:
    void TearDown() override {
        if (xvfb.state() != QProcess::NotRunning) {
            xvfb.kill();
            xvfb.waitForFinished(5000);
        }
    }

    // Starts Xvfb on a display number it picks itself; "" when it cannot.
    QString startXvfb() {
        xvfb.setProgram(QStandardPaths::findExecutable("Xvfb"));
        xvfb.setArguments(
            {"-displayfd", "1", "-screen", "0", "5760x1080x24", "-noreset", "-br", "-nolisten", "tcp"});
        xvfb.start();
        if (!xvfb.waitForStarted(5000) || !xvfb.waitForReadyRead(10000))
            return {};
        return ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
    }

    int run(const QString& display, const QString& program, const QStringList& args) {
        QProcess p;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        p.setProcessEnvironment(env);
        p.start(program, args);
        // A root-window shot of three monitors takes seconds on a loaded machine.
        p.waitForFinished(60000);
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QProcess xvfb;
};

TEST_F(X11Placement, WindowsLandOnTheirMonitors) {
    if (isChild())
        GTEST_SKIP();
    const QString xrandr = QStandardPaths::findExecutable("xrandr");
    const QString import = QStandardPaths::findExecutable("import");
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || xrandr.isEmpty() || import.isEmpty())
        GTEST_FAIL() << "Xvfb, xrandr or ImageMagick missing: tools/setup installs them";
    const QString display = startXvfb();
    ASSERT_FALSE(display.isEmpty()) << "Xvfb did not start";

    // Three monitors of different sizes side by side; the first takes over
    // the server's one output so that no fourth monitor covers them all.
    ASSERT_EQ(run(display, xrandr, {"--setmonitor", "m1", "1920/508x1080/286+0+0", "screen"}), 0);
    ASSERT_EQ(run(display, xrandr, {"--setmonitor", "m2", "1280/338x720/190+1920+0", "none"}), 0);
    ASSERT_EQ(run(display, xrandr, {"--setmonitor", "m3", "1024/270x768/203+3200+0", "none"}), 0);

    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("ZIR_X11_CHILD", "1");
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=X11Child.PlaceAndHold"});
    QByteArray out;
    while (!out.contains("placed\n") && child.waitForReadyRead(20000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("placed\n")) << out.toStdString();

    QTemporaryDir dir;
    const QString shot = dir.filePath("screens.png");
    const int taken = run(display, import, {"-window", "root", shot});
    child.closeWriteChannel();
    child.waitForFinished(10000);
    ASSERT_EQ(taken, 0);

    const QString report = QString::fromLatin1(out);
    EXPECT_TRUE(report.contains("PromptWin 0,50 640x480 visible1 fullscreen0 mode1 mirror0"))
        << out.toStdString();
    EXPECT_TRUE(report.contains("Promptwin2 1920,0 1280x720 visible1 fullscreen1 mode1 mirror1"))
        << out.toStdString();
    EXPECT_TRUE(report.contains("Promptwin3 3200,50 640x480 visible1 fullscreen0 mode1 mirror1"))
        << out.toStdString();
    EXPECT_TRUE(report.contains("mode0 5760x1080x24")) << out.toStdString();
    EXPECT_TRUE(report.contains("switch same 1, other depth 0, unknown size 0")) << out.toStdString();

    // Black desktop; every prompter is in black-on-white, so white shows
    // where a window is.
    const QImage img(shot);
    ASSERT_EQ(img.size(), QSize(5760, 1080));
    struct Probe {
        const char* what;
        QPoint at;
        bool white;
    };
    const Probe probes[] = {
        {"PromptWin on monitor 1, 50 down", {310, 280}, true},
        {"above PromptWin", {310, 20}, false},
        {"beside PromptWin", {1000, 280}, false},
        {"Promptwin2 on monitor 2", {2500, 400}, true},
        {"Promptwin2 bottom-right corner of monitor 2", {3197, 717}, true},
        {"below monitor 2", {2500, 900}, false},
        {"Promptwin3 on monitor 3, 50 down", {3500, 300}, true},
        {"above Promptwin3", {3500, 20}, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(img.pixelColor(p.at) == QColor(Qt::white), p.white) << p.what;
}

} // namespace
