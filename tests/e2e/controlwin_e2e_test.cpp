// The control window as the operator first sees it.
#include "e2efixture.h"

namespace {

class ControlWindow : public E2ETest {};

// Length of the run of `colour` through `from`, walking in `step`.
int runLength(const QImage& shot, QPoint from, QPoint step, QRgb colour) {
    auto same = [&](QPoint p) { return shot.rect().contains(p) && (shot.pixel(p) & 0xFFFFFF) == colour; };
    int length = 0;
    for (QPoint p = from; same(p); p += step)
        ++length;
    for (QPoint p = from - step; same(p); p -= step)
        ++length;
    return length;
}

TEST_F(ControlWindow, FreshWindowShowsTheNowShowingFieldAtItsPlace) {
    writePrefs({{"Warn On Startup", "false"}});
    ASSERT_TRUE(launch());
    const QString control = window("ZIRPrompter Control v[0-9.]*");
    ASSERT_FALSE(control.isEmpty());
    ASSERT_TRUE(waitForLog("ZIR Prompter 8"));
    // Out from under the prompter window, so the screenshot shows it whole.
    xdotool({"windowmove", "--sync", control, "700", "0"});
    pause(300);
    const QRect g = geometry(control);
    // Built 587 wide; a window manager's first resize locks it to 582.
    EXPECT_TRUE(g.width() == 587 || g.width() == 582) << g.width();

    // The yellow "Now Showing" field: 331 x 61 at (244, 21) below the menu bar.
    const QImage shot = screenshot();
    const QRgb yellow = 0xF6FF00;
    QPoint inside;
    for (int y = g.y(); y < g.y() + 150 && inside.isNull(); ++y)
        if ((shot.pixel(g.x() + 244 + 5, y) & 0xFFFFFF) == yellow)
            inside = QPoint(g.x() + 244 + 5, y + 30);
    ASSERT_FALSE(inside.isNull()) << "no yellow field below the menu bar";
    EXPECT_NEAR(runLength(shot, inside, {1, 0}, yellow), 331, 4);
    EXPECT_NEAR(runLength(shot, inside, {0, 1}, yellow), 61, 4);
}

} // namespace
