/*
 * Tests the header canvases myclockcanvas and mynamecanvas by drawing text with update and then
 * checking, pixel by pixel, the picture each keeps (clockpict, namepict). Two helpers build a
 * canvas at a set size and measure colour shares, so each test compares stored pictures rather
 * than screen output, except where it grabs the widget to check painting. The canvas fields mode,
 * mirror and Globals::showblockpage are set before update, since update is what draws them into
 * the picture.
 */
#include "prompterfixture.h"

namespace {

// The caller owns the returned canvas and wraps it in a unique_ptr. The size is set before the
// first update, which matters because the picture keeps the size it was first drawn at.
template <class Canvas> Canvas* sized(QSize size) {
    auto* canvas = new Canvas;
    canvas->resize(size);
    return canvas;
}

// Share of pixels of the given colour.
double share(const QImage& image, QRgb colour) {
    // Alpha is masked off on both sides so that an opaque ARGB pixel still matches a plain qRgb
    // colour.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return double(n) / (image.width() * image.height());
}

} // namespace

using Canvases = PrompterTest;

TEST_F(Canvases, ColourModes) {
    struct Case {
        int clockMode;
        QRgb background;
        QRgb text;
    } clockCases[] = {{0, qRgb(0, 0, 0), qRgb(255, 255, 255)}, {1, qRgb(255, 255, 255), qRgb(0, 0, 0)}};
    for (const Case& c : clockCases) {
        std::unique_ptr<myclockcanvas> clockCanvas(sized<myclockcanvas>({176, 34}));
        clockCanvas->mode = c.clockMode;
        clockCanvas->update("12:34:56");
        // The background must cover most of the picture, and the text at least 2% of it, so the
        // digits were really drawn in the other colour.
        EXPECT_GT(share(clockCanvas->clockpict, c.background), 0.5);
        EXPECT_GT(share(clockCanvas->clockpict, c.text), 0.02);
    }
    std::unique_ptr<mynamecanvas> name(sized<mynamecanvas>({329, 32}));
    name->update("Weather", "");
    EXPECT_GT(share(name->namepict, qRgb(0, 0, 0)), 0.5); // initial mode: white on black
    name->mode = 0;
    name->update("Weather", "");
    EXPECT_GT(share(name->namepict, qRgb(255, 255, 255)), 0.5);
}

// Rows from the first to the last that hold any text colour.
int inkedHeight(const QImage& image, QRgb text) {
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (text & 0xFFFFFF)) {
                // Each row stops at its first inked pixel: top is set once and bottom moves to the
                // last inked row, so ink in rows 5 through 20 gives 16.
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// Equal inked heights at 32 and 80 pixels high show that the 32-high canvas clips none of the
// descenders.
TEST_F(Canvases, TheHeaderNameKeepsItsDescenders) {
    // The header's name canvas is 32 high; a tall one cuts nothing off.
    std::unique_ptr<mynamecanvas> header(sized<mynamecanvas>({329, 32}));
    std::unique_ptr<mynamecanvas> tall(sized<mynamecanvas>({329, 80}));
    header->update("gypsy.txt", "");
    tall->update("gypsy.txt", "");
    EXPECT_EQ(inkedHeight(header->namepict, qRgb(255, 255, 255)),
              inkedHeight(tall->namepict, qRgb(255, 255, 255)));
}

TEST_F(Canvases, MirrorOneMirrorsPixelForPixel) {
    for (int mode : {0, 1}) {
        std::unique_ptr<myclockcanvas> plain(sized<myclockcanvas>({176, 34}));
        std::unique_ptr<myclockcanvas> mirrored(sized<myclockcanvas>({176, 34}));
        plain->mode = mirrored->mode = mode;
        mirrored->mirror = 1;
        plain->update("9:05:07");
        mirrored->update("9:05:07");
        EXPECT_NE(plain->clockpict, mirrored->clockpict);
        // mirrored(true, false) flips left to right only, so the mirrored canvas must be the exact
        // horizontal flip of the plain one.
        EXPECT_EQ(plain->clockpict.mirrored(true, false), mirrored->clockpict);
        // What is painted on screen is the picture itself.
        EXPECT_EQ(mirrored->grab().toImage().convertToFormat(QImage::Format_RGB32), mirrored->clockpict);

        std::unique_ptr<mynamecanvas> name(sized<mynamecanvas>({329, 32}));
        std::unique_ptr<mynamecanvas> flipped(sized<mynamecanvas>({329, 32}));
        name->mode = flipped->mode = mode;
        flipped->mirror = 1;
        name->update("Weather", "");
        flipped->update("Weather", "");
        EXPECT_EQ(name->namepict.mirrored(true, false), flipped->namepict);
        // Drawing again over a mirrored picture leaves no trace of the old text.
        flipped->update("Sport", "");
        name->update("Sport", "");
        EXPECT_EQ(name->namepict.mirrored(true, false), flipped->namepict);
    }
}

TEST_F(Canvases, OnlyOneMirrors) {
    std::unique_ptr<myclockcanvas> plain(sized<myclockcanvas>({176, 34}));
    std::unique_ptr<myclockcanvas> two(sized<myclockcanvas>({176, 34}));
    // Only mirror value 1 flips; 2 draws the same picture as 0.
    two->mirror = 2;
    plain->update("9:05:07");
    two->update("9:05:07");
    EXPECT_EQ(plain->clockpict, two->clockpict);
}

TEST_F(Canvases, BlockPageNumbersLeadTheName) {
    std::unique_ptr<mynamecanvas> a(sized<mynamecanvas>({329, 32}));
    std::unique_ptr<mynamecanvas> b(sized<mynamecanvas>({329, 32}));
    Globals::showblockpage = true;
    a->update("Weather", "A12");
    Globals::showblockpage = false;
    // With showblockpage off, the second argument is not drawn. Writing "A12:" into the name by
    // hand matches the prefix that showblockpage adds.
    b->update("A12:Weather", "IGNORED");
    EXPECT_EQ(a->namepict, b->namepict);
    // showblockpage is still false here, so "A12" is dropped and both canvases draw the bare name.
    a->update("Weather", "A12");
    b->update("Weather", "");
    EXPECT_EQ(a->namepict, b->namepict);
}

TEST_F(Canvases, PictureKeepsItsFirstSize) {
    std::unique_ptr<myclockcanvas> canvas(sized<myclockcanvas>({200, 34}));
    canvas->update("a");
    canvas->resize(300, 34);
    // The picture stays 200 by 34 after the resize, and the long text is drawn into it at that
    // size.
    canvas->update("a very long text that is wider than the canvas");
    EXPECT_EQ(canvas->clockpict.size(), QSize(200, 34));
}

TEST_F(Canvases, NothingBeforeTheFirstUpdate) {
    std::unique_ptr<mynamecanvas> canvas(sized<mynamecanvas>({100, 32}));
    // Before any update there is no picture to paint, so the palette's green fill shows on every
    // pixel of the grab.
    EXPECT_TRUE(canvas->namepict.isNull());
    canvas->setAutoFillBackground(true);
    QPalette p = canvas->palette();
    p.setColor(QPalette::Window, Qt::green);
    canvas->setPalette(p);
    EXPECT_EQ(share(canvas->grab().toImage(), qRgb(0, 255, 0)), 1.0);
}

TEST_F(Canvases, LongTextWrapsAtTheCanvasWidth) {
    std::unique_ptr<mynamecanvas> one(sized<mynamecanvas>({120, 80}));
    std::unique_ptr<mynamecanvas> two(sized<mynamecanvas>({120, 80}));
    one->update("Weather", "");
    two->update("Weather Weather", "");
    // The second word goes onto a line of its own below the first.
    const QImage lower1 = one->namepict.copy(0, 34, 120, 46);
    const QImage lower2 = two->namepict.copy(0, 34, 120, 46);
    EXPECT_EQ(share(lower1, qRgb(0, 0, 0)), 1.0);
    EXPECT_LT(share(lower2, qRgb(0, 0, 0)), 1.0);
}
