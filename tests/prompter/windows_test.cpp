/*
 * Tests for the three prompter windows: the main PromptWin and the further Promptwin2 and
 * Promptwin3. They check design geometry, how a resize stretches the header and moves the
 * right-hand column, the border outline colours and pen widths, the pause sign, wheel scrolling of
 * the shared position, and the pixel-for-pixel mirroring of the header. Every window is reached
 * through its class's instance(), which hands back the same window while it exists; closing or
 * deleting it makes the next instance() build a new one. The helpers in the anonymous namespace
 * send wheel turns, take RGB grabs of widgets and set a monitor's mode and mirror on a window.
 */
#include "app/pictures.h"
#include "prompter/setupspeeds.h"
#include "prompterfixture.h"
#include "screens/ascreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

// A wheel turn over the target as the window system delivers it, so that a
// turn the target leaves alone travels on to its window.
void turnWheel(QWidget* target, int notches) {
    // The top-level window is shown before the event is built, so the target is on screen when
    // mapToGlobal gives the event's global position.
    target->window()->show();
    const QPoint at(5, 5);
    // One notch is 120 units of vertical angle delta, so notches of -2 sends -240. The pixel delta
    // is empty and the scroll is not inverted.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent() would clear the spontaneous flag, and Qt passes only
    // spontaneous wheel turns on to the parent.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // notify() delivers the event directly and keeps the flag set above; an event the target
    // ignores can then go on to its parent.
    QCoreApplication::instance()->notify(target, &event);
}

QImage grabbed(QWidget* w) {
    // Converting to RGB32 gives every grab the same format, so whole-image comparisons with
    // EXPECT_EQ do not depend on the backing store's pixel format.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb rgb(const QImage& image, int x, int y) {
    // Masking with 0xFFFFFF drops the alpha byte, so a pixel compares directly with plain 0xRRGGBB
    // constants such as 0xFFFFFF or 0xFFCC00.
    return image.pixel(x, y) & 0xFFFFFF;
}

// Applies a monitor's colour mode and mirror flag the way the window
// placement does.
template <class W> void place(W* w, int mode, int mirror) {
    // Mode 1 gives a white background and any other mode black. The speed field's mode is the
    // reverse: 0 for mode 1 and 1 otherwise.
    w->mymode = mode;
    w->mymirror = mirror;
    // The single mirror flag goes to all three header fields at once, so the file name, clock and
    // speed flip together.
    w->curfile_dis->mirror = w->timefield->mirror = w->speedfield->mirror = mirror;
    w->setBackColor(mode == 1 ? 0xFFFFFF : 0x000000);
    w->speedfield->mode = mode == 1 ? 0 : 1;
}

} // namespace

using MainWindow = PrompterTest;

TEST_F(MainWindow, DesignAndLayout) {
    PromptWin* w = PromptWin::instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "ZIR Prompt");
    EXPECT_EQ(w->size(), QSize(640, 480));
    EXPECT_EQ(w->BackColor(), 0x000000u);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    // All the expected rectangles are for the 640 by 480 design size set at construction.
    EXPECT_EQ(w->Rectangle1->geometry(), QRect(0, 0, 640, 46));
    EXPECT_EQ(w->curfile_dis->geometry(), QRect(201, 5, 329, 32));
    EXPECT_EQ(w->timefield->geometry(), QRect(20, 3, 176, 34));
    EXPECT_EQ(w->Canvas1->geometry(), QRect(20, 50, 540, 430));
    EXPECT_EQ(w->Pointer->geometry(), QRect(565, 145, 40, 76));
    EXPECT_EQ(w->Pointer->backdrop(), arrowyel());
    EXPECT_EQ(w->readbar->geometry(), QRect(568, 251, 37, 185));
    EXPECT_EQ(w->barlabel->geometry(), QRect(568, 219, 38, 20));
    EXPECT_EQ(w->speedfield->geometry(), QRect(564, 50, 41, 47));
    EXPECT_EQ(w->PauseCanvas->geometry(), QRect(26, 5, 170, 36));
    EXPECT_TRUE(w->PauseCanvas->isHidden());
    EXPECT_FALSE(w->PauseCanvas->isEnabled());
    EXPECT_TRUE(w->logfield->isHidden());
    EXPECT_EQ(w->Timer1->interval(), 100);
    EXPECT_TRUE(w->Timer1->isActive());
    // The header line slopes by two pixels, from y 43 at x 2 to y 45 at x 640.
    EXPECT_EQ(QPoint(w->Line1->X1(), w->Line1->Y1()), QPoint(2, 43));
    EXPECT_EQ(QPoint(w->Line1->X2(), w->Line1->Y2()), QPoint(640, 45));
    EXPECT_EQ(PromptWin::instance(), w);
}

TEST_F(MainWindow, FullScreenWidthStretchesTheHeaderAndMovesTheRightSide) {
    PromptWin* w = PromptWin::instance();
    // Going from 640 by 480 to 1024 by 768 adds 384 in width and 288 in height. The file name
    // widens by 384 and the right-hand column moves right by 384. The read bar also grows 288
    // taller, while the canvas and clock keep their design geometry.
    w->resize(1024, 768);
    EXPECT_EQ(w->Rectangle1->width(), 1024);
    EXPECT_EQ(w->curfile_dis->width(), 329 + 384);
    EXPECT_EQ(w->Line1->lineWidth(), 1024);
    EXPECT_EQ(w->Pointer->x(), 565 + 384);
    EXPECT_EQ(w->speedfield->x(), 564 + 384);
    EXPECT_EQ(w->readbar->geometry(), QRect(568 + 384, 251, 37, 185 + 288));
    EXPECT_EQ(w->barlabel->geometry(), QRect(568 + 384, 219, 38, 20));
    EXPECT_EQ(w->Canvas1->geometry(), QRect(20, 50, 540, 430));
    EXPECT_EQ(w->timefield->geometry(), QRect(20, 3, 176, 34));
}

TEST_F(MainWindow, BorderOutlineFollowsTheBackground) {
    PromptWin* w = PromptWin::instance();
    // With showborder off, pixel (1,1) is plain black background.
    EXPECT_EQ(rgb(grabbed(w->Canvas1), 1, 1), 0x000000u); // off: nothing drawn
    Globals::showborder = true;
    for (Color back : {0x000000u, 0xFFFFFFu}) {
        w->setBackColor(back);
        const QImage field = grabbed(w->Canvas1);
        // The outline always contrasts with the background: white on black, black on white.
        const QRgb outline = back == 0 ? 0xFFFFFF : 0x000000;
        // (539,429) is the bottom-right pixel of the 540 by 430 canvas and (300,1) lies on the top
        // edge. Together with (0,0) and (2,2) not matching, this pins the outline to a one-pixel
        // ring set one pixel in from the edge.
        EXPECT_EQ(rgb(field, 1, 1), outline);
        EXPECT_EQ(rgb(field, 539, 429), outline);
        EXPECT_EQ(rgb(field, 300, 1), outline);
        EXPECT_NE(rgb(field, 0, 0), outline);
        EXPECT_NE(rgb(field, 2, 2), outline);
    }
}

TEST_F(MainWindow, PauseSignReadsTheDisplayNameInRed) {
    PromptWin* w = PromptWin::instance();
    w->PauseCanvas->show();
    const QImage plain = grabbed(w->PauseCanvas);
    // Pure red pixels are counted across the whole sign; more than 100 shows red text was painted.
    int red = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            red += rgb(plain, x, y) == 0xFF0000;
    EXPECT_GT(red, 100);
    // A dictionary that maps "Paused" to "Halt" changes the painted sign, so the sign's text comes
    // from that dictionary lookup.
    Globals::zirdictionary = std::make_shared<Dictionary>();
    Globals::zirdictionary->setValue("Paused", "Halt");
    EXPECT_NE(grabbed(w->PauseCanvas), plain);
}

TEST_F(MainWindow, ClosingForgetsTheWindow) {
    PromptWin* w = PromptWin::instance();
    // Closing destroys the singleton: exists() turns false and the next instance() builds a new
    // window, which starts with mymirror 0.
    w->close();
    EXPECT_FALSE(PromptWin::exists());
    PromptWin* again = PromptWin::instance();
    EXPECT_EQ(again->mymirror, 0);
    // Pending deleteLater deletions run now, so the closed window is really gone before the
    // fixture tears down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

using FurtherWindows = PrompterTest;

TEST_F(FurtherWindows, CreatedHiddenWithTheSharedLayout) {
    // The further windows are created hidden and untitled, unlike the main window, which shows
    // itself.
    Promptwin2* two = Promptwin2::instance();
    Promptwin3* three = Promptwin3::instance();
    for (AsyncDragWindow* w : {static_cast<AsyncDragWindow*>(two), static_cast<AsyncDragWindow*>(three)}) {
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "");
        EXPECT_EQ(w->size(), QSize(640, 480));
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    }
    // The second window's header bar starts two pixels above the top and is 670 wide, wider than
    // the window itself.
    EXPECT_EQ(two->Rectangle1->geometry(), QRect(0, -2, 670, 46));
    EXPECT_EQ(three->curfile_dis->geometry(), QRect(184, 6, 376, 32));
    EXPECT_EQ(three->timefield->geometry(), QRect(20, 4, 152, 34));
    EXPECT_EQ(two->Pointer1->backdrop(), arrowyel());
    EXPECT_EQ(three->Pointer1->geometry(), QRect(565, 145, 40, 76));
    EXPECT_EQ(three->PauseCanvas->geometry(), QRect(26, 5, 170, 36));
    EXPECT_TRUE(three->PauseCanvas->isHidden());
}

TEST_F(FurtherWindows, OnlyTheSecondHasAMinimiseBoxAndAReadBar) {
    EXPECT_TRUE(Promptwin2::instance()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(Promptwin3::instance()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(Promptwin2::instance()->readbar->geometry(), QRect(568, 251, 37, 185));
    EXPECT_EQ(Promptwin2::instance()->barlabel->geometry(), QRect(568, 219, 38, 20));
    // The third window has no QLabel children at all, so it has neither a bar label nor a read-bar
    // label.
    EXPECT_TRUE(Promptwin3::instance()->findChildren<QLabel*>().isEmpty());
}

TEST_F(FurtherWindows, HeaderLineColours) {
    EXPECT_EQ(Promptwin2::instance()->Line1->color(), QColor(226, 226, 226));
    EXPECT_EQ(Promptwin3::instance()->Line1->color(), QColor(255, 255, 255));
}

TEST_F(FurtherWindows, ClockMirrorAtOpen) {
    // With two descriptors, index 1's mirror flag reaches only the second window's clock when that
    // window is built; its file name and speed fields stay unmirrored.
    Globals::myscreens = {std::make_shared<ascreen>(), std::make_shared<ascreen>()};
    Globals::myscreens[1]->mirror = 1;
    EXPECT_EQ(Promptwin2::instance()->timefield->mirror, 1);
    EXPECT_EQ(Promptwin2::instance()->curfile_dis->mirror, 0);
    EXPECT_EQ(Promptwin2::instance()->speedfield->mirror, 0);
    // Deleting the second window makes the next instance() build it again, and the rebuilt clock
    // follows the changed flag.
    delete Promptwin2::instance();
    Globals::myscreens[1]->mirror = 0;
    EXPECT_EQ(Promptwin2::instance()->timefield->mirror, 0);
    EXPECT_EQ(Promptwin3::instance()->timefield->mirror, 1);
    EXPECT_EQ(Promptwin3::instance()->curfile_dis->mirror, 0);
}

TEST_F(FurtherWindows, SecondWindowWithoutMonitorsStartsWithAPlainClock) {
    EXPECT_EQ(Promptwin2::instance()->timefield->mirror, 0);
}

// The second window draws a one-pixel outline at the very edge and the third a two-pixel one
// covering (0,0) and (1,1). On mid grey 0x808080 they disagree: the second draws black and the
// third draws white.
TEST_F(FurtherWindows, OutlineColourAndPen) {
    Globals::showborder = true;
    struct Case {
        bool second;
        Color back;
        QRgb outline;
        int pen;
    } cases[] = {{true, 0x000000, 0xFFFFFF, 1},  {true, 0xFFFFFF, 0x000000, 1},
                 {true, 0x808080, 0x000000, 1},  {false, 0xFFFFFF, 0x000000, 2},
                 {false, 0x000000, 0xFFFFFF, 2}, {false, 0x808080, 0xFFFFFF, 2}};
    for (const Case& c : cases) {
        AsyncDragWindow* w = c.second ? static_cast<AsyncDragWindow*>(Promptwin2::instance())
                                      : static_cast<AsyncDragWindow*>(Promptwin3::instance());
        PromptCanvas* field = c.second ? Promptwin2::instance()->Canvas1 : Promptwin3::instance()->Canvas1;
        w->setBackColor(c.back);
        const QImage image = grabbed(field);
        EXPECT_EQ(rgb(image, 0, 0), c.outline) << c.second << c.back;
        EXPECT_EQ(rgb(image, 539, 429), c.outline);
        // (1,1) carries the outline only when the pen is two pixels wide.
        EXPECT_EQ(rgb(image, 1, 1) == c.outline, c.pen == 2) << c.second << c.back;
        EXPECT_NE(rgb(image, 2, 2), c.outline);
    }
    // With showborder off again, the corner pixel shows the black background.
    Globals::showborder = false;
    Promptwin3::instance()->setBackColor(0x000000);
    EXPECT_EQ(rgb(grabbed(Promptwin3::instance()->Canvas1), 0, 0), 0x000000u);
}

TEST_F(FurtherWindows, WheelOverTheWholeSecondWindowButOnlyTheThirdsField) {
    // A 5000-row frame leaves room to scroll both ways from position 1000.
    Globals::myframe[0] = QImage(10, 5000, QImage::Format_RGB32);
    Globals::curpos = 1000;
    // One notch up moves the position 150 back, and the same happens over the second window's
    // header or its canvas. Two notches down over the third window's canvas add 300, back to 1000.
    // Over the third window's header the turn changes nothing.
    turnWheel(Promptwin2::instance()->Rectangle1, 1);
    EXPECT_EQ(Globals::curpos, 850);
    turnWheel(Promptwin2::instance()->Canvas1, 1);
    EXPECT_EQ(Globals::curpos, 700);
    turnWheel(Promptwin3::instance()->Canvas1, -2);
    EXPECT_EQ(Globals::curpos, 1000);
    turnWheel(Promptwin3::instance()->Rectangle1, 1);
    EXPECT_EQ(Globals::curpos, 1000);
}

TEST_F(FurtherWindows, OnlyTheThirdStretchesItsHeaderLine) {
    Promptwin2* two = Promptwin2::instance();
    Promptwin3* three = Promptwin3::instance();
    two->show();
    three->show();
    two->resize(1024, 768);
    three->resize(1024, 768);
    // After the same resize, the second window's header line stays 659 long. The third window's
    // line stretches to the full 1024 and becomes level at y 43.
    EXPECT_EQ(two->Line1->lineWidth(), 659);
    EXPECT_EQ(three->Line1->lineWidth(), 1024);
    EXPECT_EQ(three->Line1->Y1(), 43);
    EXPECT_EQ(three->Line1->Y2(), 43);
    EXPECT_EQ(two->Rectangle1->width(), 670 + 384);
    EXPECT_EQ(three->Rectangle1->width(), 670 + 384);
}

TEST_F(FurtherWindows, PauseSignPaintsLikeTheMainWindows) {
    Promptwin2* two = Promptwin2::instance();
    two->PauseCanvas->show();
    PromptWin::instance()->PauseCanvas->show();
    const QImage main = grabbed(PromptWin::instance()->PauseCanvas);
    // The comparison is pixel for pixel, with all three signs painted at the same size.
    EXPECT_EQ(grabbed(two->PauseCanvas), main);
    Promptwin3::instance()->PauseCanvas->show();
    EXPECT_EQ(grabbed(Promptwin3::instance()->PauseCanvas), main);
}

// Grabs of the main window in both colour modes, mirrored and not: the
// layout stands and the header canvases are mirrored pixel for pixel. With
// ZIR_SCREENSHOT_DIR set the grabs are saved there to be looked at.
TEST_F(MainWindow, ScreenshotsInBothModesMirroredAndNot) {
    // The fixture clock is pinned to one moment, so the clock text painted in the header is the
    // same on every run.
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)));
    Globals::ClockOnOFF = true;
    // Move and delay lists, 11 entries each, are turned into speeds before changescroll(3) picks
    // one of them.
    Globals::mymoves = "0,1,1,1,1,2,3,4,5,6,7";
    Globals::mydelays = "0,10000,5000,2500,0,0,0,0,0,0,0";
    Globals::setupspeeds();
    const QString dir = qEnvironmentVariable("ZIR_SCREENSHOT_DIR");
    QImage plainHeader[2];
    for (int mode : {0, 1}) {
        for (int mirror : {0, 1}) {
            PromptWin* w = PromptWin::instance();
            place(w, mode, mirror);
            Globals::curtime.clear();
            w->Timer1_Action();
            w->curfile_dis->update("Weather", "A12");
            w->changescroll(3);
            // The canvas surface is filled with the background colour, so the grab depends only on
            // the layout and header and not on any rendered text.
            QImage field(w->Canvas1->size(), QImage::Format_RGB32);
            field.fill(mode == 1 ? Qt::white : Qt::black);
            w->Canvas1->surface() = field;
            const QImage shot = grabbed(w);
            if (!dir.isEmpty())
                shot.save(QDir(dir).filePath(QString("promptwin-mode%1-mirror%2.png").arg(mode).arg(mirror)));

            const QRgb back = mode == 1 ? 0xFFFFFF : 0x000000;
            EXPECT_EQ(rgb(shot, 300, 47), back);       // window background below the header
            EXPECT_EQ(rgb(shot, 630, 10), 0x000000u);  // header bar is black in both modes
            EXPECT_EQ(rgb(shot, 100, 43), 0xFFFFFFu);  // header line
            EXPECT_EQ(rgb(shot, 585, 183), 0xFFCC00u); // the reading pointer's yellow
            EXPECT_EQ(rgb(shot, 566, 183), back);      // white around the arrow is not drawn

            // The clock's rectangle is cut from each shot. The mirrored pass must equal the
            // unmirrored pass of the same mode flipped left to right.
            const QImage header = shot.copy(w->timefield->geometry());
            if (mirror == 0)
                plainHeader[mode] = header;
            else
                EXPECT_EQ(header, plainHeader[mode].mirrored(true, false));
            // Deleting the window makes the next instance() build a fresh one for the next mode
            // and mirror pair.
            delete w;
        }
    }
}
