// Captions and texts as the operator reads them in the real program: none is
// cut off at this platform's default font.
#include "e2efixture.h"

namespace {

// Pixels lighter than the About box's black background in the area.
int lightPixels(const QImage& shot, const QRect& area) {
    int n = 0;
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            n += lightness(shot.pixel(x, y)) > 90 ? 1 : 0;
    return n;
}

class Captions : public E2ETest {
protected:
    void start() {
        writePrefs({{"Folder Mode Root", scriptFolder()}, {"Warn On Startup", "false"}});
        ASSERT_TRUE(launch());
        control = window("ZIRPrompter Control v[0-9.]*");
        ASSERT_FALSE(control.isEmpty());
        ASSERT_TRUE(waitForLog("ZIR Prompter 8"));
        xdotool({"windowmove", "--sync", control, "660", "0"});
        focus(control);
        pause(300);
    }
    QString control;
};

// The About box from the File menu: the picture, the notice, the date and
// the trademark lines show whole; a click closes it.
TEST_F(Captions, TheAboutBoxShowsEveryTextAndThePictureWhole) {
    start();
    click(control, 20, 10); // "File" in the menu bar
    pause(400);
    xdotool({"key", "Down"});
    xdotool({"key", "Return"});
    const QString about = window("ZIR Prompter V[0-9.]*");
    ASSERT_FALSE(about.isEmpty());
    xdotool({"windowmove", "--sync", about, "0", "0"});
    pause(500);
    const QImage shot = screenshot().copy(geometry(about));
    keepShot(shot, "about-box");
    ASSERT_EQ(shot.size(), QSize(409, 353));

    // The picture fits its 135 x 200 well: the black of the window shows
    // around it on no side but its own dark gradient, and its lettering
    // keeps clear of the well's left edge.
    const QRect well(24, 15, 135, 200);
    EXPECT_EQ(lightPixels(shot, QRect(well.left(), well.top(), 6, well.height())), 0)
        << "the picture's lettering runs into the well's edge";
    EXPECT_GT(lightPixels(shot, QRect(well.left(), well.top(), 60, 100)), 50) << "no picture";

    // Each text ends inside its label: nothing light in a label's last
    // columns (a cut line runs up to them), and the wrapped texts leave
    // their last rows clear (a cut line shows there).
    struct Text {
        const char* what;
        QRect label;
        bool wraps;
    };
    const Text texts[] = {{"notice", QRect(196, 77, 211, 85), true},
                          {"date", QRect(196, 165, 174, 20), false},
                          {"trademark", QRect(155, 281, 234, 39), true}};
    for (const Text& t : texts) {
        SCOPED_TRACE(t.what);
        EXPECT_GT(lightPixels(shot, t.label), 40) << "the text is missing";
        EXPECT_EQ(lightPixels(shot, QRect(t.label.right() - 1, t.label.top(), 2, t.label.height())), 0);
        if (t.wraps) {
            EXPECT_EQ(lightPixels(shot, QRect(t.label.left(), t.label.bottom() - 1, t.label.width(), 2)), 0);
        }
    }

    click(about, 200, 300);
    QString gone = about;
    for (int i = 0; i < 50 && !gone.isEmpty(); ++i) {
        pause(100);
        gone = xdotool({"search", "--onlyvisible", "--name", "^ZIR Prompter V[0-9.]*$"});
    }
    EXPECT_TRUE(gone.isEmpty()) << "a click did not close the About box";
    key(control, "ctrl+q");
    EXPECT_EQ(waitForExit(20000), 0);
}

} // namespace
