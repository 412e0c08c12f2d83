#include "prompter/fieldstrips.h"
#include "prompter/stripcopy.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <vector>

using namespace scroll;

namespace {

constexpr Color kBackground = 0x102030;

// Row y of picture `tag` is painted (tag, y, y), so a field pixel tells
// which picture and row it came from.
QImage rowNumbered(int tag, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(y)), width, qRgb(tag, y & 0xFF, y >> 8));
    return img;
}

struct Strip {
    int picture; // index into the pictures below; -1 for a null picture
    RowCopy copy;
    int width;
};

struct Sequence {
    const char* name;
    QSize field;
    std::vector<Strip> strips;
};

const QImage& pictureOf(int i) {
    static const std::vector<QImage> pictures = {rowNumbered(10, 8, 300), rowNumbered(20, 8, 300),
                                                 rowNumbered(30, 4, 300), QImage()};
    return pictures[i < 0 ? 3 : i];
}

class FieldStripsMatchTheCopier : public testing::TestWithParam<Sequence> {};

// The field painted from strips must look exactly like a surface that had
// the same strips copied into it, starting black.
TEST_P(FieldStripsMatchTheCopier, PixelForPixel) {
    const Sequence& s = GetParam();
    QImage copied(s.field, QImage::Format_RGB32);
    copied.fill(Qt::black);
    FieldStrips strips;
    for (const Strip& st : s.strips) {
        copyStrip(pictureOf(st.picture), copied, st.copy, st.width, kBackground);
        strips.show(pictureOf(st.picture), st.copy, st.width, kBackground, s.field);
        ASSERT_EQ(strips.toImage(), copied) << s.name << " after the strip at row " << st.copy.dstY;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldStripsMatchTheCopier,
    testing::Values(Sequence{"plain steps", {8, 30}, {{0, {0, 0, 0, 30}, 8}, {0, {0, 3, 0, 30}, 8}}},
                    Sequence{"tail step with both halves",
                             {8, 30},
                             {{0, {0, 250, 0, 30}, 8}, {0, {0, 280, 0, 20}, 8}, {1, {1, 0, 20, 10}, 8}}},
                    Sequence{"upper half alone leaves the old rows below",
                             {8, 30},
                             {{0, {0, 0, 0, 30}, 8}, {1, {1, 290, 0, 10}, 8}}},
                    Sequence{"above the picture's top", {8, 10}, {{0, {0, -5, 0, 10}, 8}}},
                    Sequence{"past the picture's end", {8, 10}, {{0, {0, 295, 0, 10}, 8}}},
                    Sequence{"picture narrower than the strip", {8, 10}, {{2, {2, 0, 0, 10}, 8}}},
                    Sequence{"strip narrower than the field", {8, 10}, {{0, {0, 0, 0, 10}, 5}}},
                    Sequence{"strip reaching below the field", {8, 10}, {{0, {0, 0, 5, 50}, 8}}},
                    Sequence{"strip wider than the field", {6, 10}, {{0, {0, 7, 0, 10}, 8}}},
                    Sequence{"an empty buffer shows background", {8, 10}, {{-1, {0, 0, 0, 10}, 8}}},
                    Sequence{"nothing to show", {8, 10}, {{0, {0, 0, 12, 5}, 8}, {0, {0, 0, 0, 0}, 8}}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(FieldStrips, KeepsShowingAPictureThatWasReplacedMeanwhile) {
    QImage picture = rowNumbered(10, 8, 100);
    FieldStrips strips;
    strips.show(picture, RowCopy{0, 40, 0, 10}, 8, kBackground, QSize(8, 10));
    picture = rowNumbered(20, 8, 5); // a new render takes the buffer's place
    EXPECT_EQ(strips.toImage().pixel(0, 9), qRgb(10, 49, 0));
}

TEST(FieldStrips, AFieldOfAnotherSizeStartsOverBlack) {
    const QImage picture = rowNumbered(10, 8, 100);
    FieldStrips strips;
    strips.show(picture, RowCopy{0, 0, 0, 10}, 8, kBackground, QSize(8, 10));
    strips.show(picture, RowCopy{0, 0, 0, 10}, 8, kBackground, QSize(8, 20));
    const QImage shown = strips.toImage();
    EXPECT_EQ(shown.size(), QSize(8, 20));
    EXPECT_EQ(shown.pixel(0, 9), qRgb(10, 9, 0));
    EXPECT_EQ(shown.pixel(0, 10), qRgb(0, 0, 0));
    EXPECT_EQ(strips.covered(), QRegion(0, 0, 8, 20));
}

TEST(FieldStrips, PaintsOnlyTheAskedRegion) {
    const QImage picture = rowNumbered(10, 8, 100);
    FieldStrips strips;
    strips.show(picture, RowCopy{0, 0, 0, 10}, 8, kBackground, QSize(8, 10));
    QImage target(8, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    strips.paint(p, QRegion(0, 2, 8, 3));
    p.end();
    EXPECT_EQ(target.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(0, 2), qRgb(10, 2, 0));
    EXPECT_EQ(target.pixel(0, 5), qRgb(255, 255, 255));
}

} // namespace
