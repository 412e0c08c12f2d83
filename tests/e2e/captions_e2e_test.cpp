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
        startBesidePrompter(control);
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
    // columns, where a line cut off would run up to the edge. (Whether every
    // line fits its label's height is measured in the program's own tests.)
    struct Text {
        const char* what;
        QRect label;
    };
    const Text texts[] = {{"notice", QRect(196, 77, 211, 85)},
                          {"date", QRect(196, 165, 174, 20)},
                          {"trademark", QRect(155, 281, 234, 39)}};
    for (const Text& t : texts) {
        SCOPED_TRACE(t.what);
        EXPECT_GT(lightPixels(shot, t.label), 40) << "the text is missing";
        EXPECT_EQ(lightPixels(shot, QRect(t.label.right() - 1, t.label.top(), 2, t.label.height())), 0);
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

// Pixels as dark as text on a light field.
int textPixels(const QImage& shot, const QRect& area) {
    return darkPixels(shot, area, 80);
}

// The script on air stays centred in "Now Showing"; the Display tab's font
// boxes show the stored fonts ("Geneva" and "Arial" by default) although
// neither is installed here.
TEST_F(Captions, NowShowingStaysCentredAndTheFontBoxesShowTheStoredFonts) {
    writeScript("a.txt", "A story of a few lines.\nAnother line.\n");
    start();
    key(control, "ctrl+t");
    pause(300);
    key(control, "ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    pause(800);
    QImage shot = screenshot().copy(geometry(control));
    keepShot(shot, "now-showing");
    int top = -1;
    for (int y = 0; y < 150 && top < 0; ++y)
        if ((shot.pixel(244 + 5, y) & 0xFFFFFF) == 0xF6FF00)
            top = y;
    ASSERT_GE(top, 0) << "no yellow field";
    const QRect field(244, top, 331, 61);
    int first = -1, last = -1;
    for (int x = field.left(); x <= field.right(); ++x)
        if (textPixels(shot, QRect(x, field.top(), 1, field.height())) > 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    ASSERT_GE(first, 0) << "no name shown";
    const int leftGap = first - field.left();
    const int rightGap = field.right() - last;
    EXPECT_GT(leftGap, 40) << "the name is not centred";
    EXPECT_NEAR(leftGap, rightGap, 12) << "the name is not centred";

    key(control, "ctrl+comma");
    const QString prefs = window("Preferences");
    ASSERT_FALSE(prefs.isEmpty());
    xdotool({"windowmove", "--sync", prefs, "0", "0"});
    pause(400);
    click(prefs, 7 + 30 + 62, 142 + 12); // the "Display" tab
    pause(400);
    shot = screenshot().copy(geometry(prefs));
    keepShot(shot, "prefs-display-stored-fonts");
    // Text in the left part of each font box: before, both stood empty.
    EXPECT_GT(textPixels(shot, QRect(100 + 4, 206 + 4, 120, 26 - 8)), 30) << "the prompt font box is empty";
    EXPECT_GT(textPixels(shot, QRect(100 + 4, 305 + 4, 120, 27 - 8)), 30) << "the divider font box is empty";
    click(prefs, 597, 554); // Cancel
    pause(400);
    key(control, "ctrl+q");
    EXPECT_EQ(waitForExit(20000), 0);
}

} // namespace
