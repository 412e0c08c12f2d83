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

// What a present does on screen: the old pixels move up by the move, then
// everything outside the kept part is painted from the new strips.
QImage presented(const QImage& before, const FieldStrips& after, const FieldStrips::Reuse& reuse) {
    QImage screen(before.size(), QImage::Format_RGB32);
    screen.fill(Qt::magenta); // rows nothing moved into must be painted
    for (int y = 0; y < screen.height(); ++y)
        if (y + reuse.move >= 0 && y + reuse.move < before.height())
            std::copy_n(reinterpret_cast<const QRgb*>(before.constScanLine(y + reuse.move)), screen.width(),
                        reinterpret_cast<QRgb*>(screen.scanLine(y)));
    QPainter p(&screen);
    after.paint(p, QRegion(screen.rect()) - reuse.kept);
    return screen;
}

struct Steps {
    const char* name;
    std::vector<std::vector<Strip>> steps; // the strips of each step, in order
    std::vector<int> paintedRows;          // rows each step must paint (after the first)
};

class FieldStripsReuse : public testing::TestWithParam<Steps> {};

// Moving what was on screen and painting only the rest gives the same field
// as painting it whole, and a scroll step paints only its new rows.
TEST_P(FieldStripsReuse, MovedAndPaintedEqualsPaintedWhole) {
    const Steps& s = GetParam();
    const QSize field(8, 30);
    FieldStrips shown;
    for (const Strip& st : s.steps.front())
        shown.show(pictureOf(st.picture), st.copy, st.width, kBackground, field);
    for (std::size_t i = 1; i < s.steps.size(); ++i) {
        FieldStrips next = shown;
        for (const Strip& st : s.steps[i])
            next.show(pictureOf(st.picture), st.copy, st.width, kBackground, field);
        const FieldStrips::Reuse reuse = next.reuseFrom(shown);
        ASSERT_EQ(presented(shown.toImage(), next, reuse), next.toImage()) << s.name << ", step " << i;
        const int painted =
            field.height() - reuse.kept.boundingRect().height() * (reuse.kept.isEmpty() ? 0 : 1);
        EXPECT_EQ(painted, s.paintedRows[i - 1]) << s.name << ", step " << i;
        EXPECT_EQ(reuse.same, painted == 0) << s.name << ", step " << i;
        shown = next;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldStripsReuse,
    testing::Values(
        Steps{"plain steps of 6 and of 1",
              {{{0, {0, 0, 0, 30}, 8}}, {{0, {0, 6, 0, 30}, 8}}, {{0, {0, 7, 0, 30}, 8}}},
              {6, 1}},
        Steps{"a move of 0 paints nothing", {{{0, {0, 40, 0, 30}, 8}}, {{0, {0, 40, 0, 30}, 8}}}, {0}},
        Steps{"reverse", {{{0, {0, 40, 0, 30}, 8}}, {{0, {0, 34, 0, 30}, 8}}}, {6}},
        Steps{"tail steps into the other buffer and the switch",
              {{{0, {0, 260, 0, 30}, 8}},
               {{0, {0, 280, 0, 20}, 8}, {1, {1, 0, 20, 10}, 8}},
               {{0, {0, 286, 0, 14}, 8}, {1, {1, 0, 14, 16}, 8}},
               {{0, {0, 292, 0, 8}, 8}, {1, {1, 0, 8, 22}, 8}},
               // the switch step draws nothing, so the next one moves twice
               {{1, {1, 6, 0, 30}, 8}}},
              {20, 6, 6, 14}},
        Steps{"a jump repaints all", {{{0, {0, 0, 0, 30}, 8}}, {{0, {0, 150, 0, 30}, 8}}}, {30}},
        Steps{"above the picture's top", {{{0, {0, -20, 0, 30}, 8}}, {{0, {0, -14, 0, 30}, 8}}}, {6}},
        Steps{
            "another picture in the same buffer", {{{0, {0, 0, 0, 30}, 8}}, {{1, {0, 6, 0, 30}, 8}}}, {30}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

} // namespace
