/*
 * Checks copyStrip, which copies the picture rows a RowCopy names into the field's rows, clipped
 * to both images, and paintReadBar, which paints the read bar's dark part. Each picture row is
 * painted the grey of its own row number, and each field starts in a fixed grey. A sampled pixel
 * therefore shows which picture row landed there, whether background was written, or whether it
 * was left untouched. Every RowCopy here uses 0 as its first value.
 */
#include "prompter/stripcopy.h"

#include <gtest/gtest.h>

using namespace scroll;

namespace {

constexpr Color kBackground = 0x102030;
// The kBackground colour as QImage::pixel reports it on an RGB32 image, with the alpha byte set to
// 0xFF.
constexpr QRgb kBg = 0xFF102030;

// Each picture row y is painted the grey value y, so a field row tells
// which picture row it came from.
QImage rowNumbered(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    // The rows are painted in RGB32 and converted only at the end, so a picture in another format
    // keeps the same row values.
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(y)), width, qRgb(y, y, y));
    return img.convertToFormat(format);
}

QImage blankField(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    // This grey marks pixels copyStrip must not write; the clipping cases read it back as -2.
    img.fill(0xFFAAAAAA);
    return img;
}

} // namespace

// Two strips fill one field: picture rows 50..69 go to field rows 0..19, then picture rows 0..9 go
// to field rows 20..29. So field row 19 holds picture row 50 + 19 = 69.
TEST(StripCopy, CopiesRowsToTheirFieldRows) {
    const QImage picture = rowNumbered(8, 100);
    QImage field = blankField(8, 30);
    copyStrip(picture, field, RowCopy{0, 50, 0, 20}, 8, kBackground);
    copyStrip(picture, field, RowCopy{0, 0, 20, 10}, 8, kBackground);
    EXPECT_EQ(field.pixel(3, 0), qRgb(50, 50, 50));
    EXPECT_EQ(field.pixel(7, 19), qRgb(69, 69, 69));
    EXPECT_EQ(field.pixel(0, 20), qRgb(0, 0, 0));
    EXPECT_EQ(field.pixel(0, 29), qRgb(9, 9, 9));
}

// A picture height of 0 stands for an empty buffer, given as a null QImage. stripWidth is the
// width passed to copyStrip and may differ from the field's width.
struct ClipCase {
    const char* name;
    RowCopy copy;
    int pictureWidth, pictureHeight;
    int fieldWidth, fieldHeight, stripWidth;
    // (x, y, expected pixel) samples; -1 as the value means "background",
    // -2 "untouched".
    std::vector<std::tuple<int, int, int>> samples;
};

class StripCopyClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(StripCopyClipping, NothingOutsideIsReadOrWritten) {
    const ClipCase& c = GetParam();
    const QImage picture = c.pictureHeight ? rowNumbered(c.pictureWidth, c.pictureHeight) : QImage();
    QImage field = blankField(c.fieldWidth, c.fieldHeight);
    copyStrip(picture, field, c.copy, c.stripWidth, kBackground);
    for (const auto& [x, y, v] : c.samples) {
        SCOPED_TRACE(testing::Message() << c.name << " at " << x << "," << y);
        // Turns the sample's code into the pixel value expected: -1 is kBg, -2 is the untouched
        // grey, and any other value is that row's grey.
        const QRgb want = v == -1 ? kBg : v == -2 ? 0xFFAAAAAA : qRgb(v, v, v);
        EXPECT_EQ(field.pixel(x, y), want);
    }
}

// Example, "above the picture's top": picture rows -5..-1 do not exist, so field rows 0..4 get
// background and field rows 5..9 get picture rows 0..4. In "strip reaching below the field" only
// field rows 5..9 exist for the 50-row strip, and rows 0..4 stay untouched.
INSTANTIATE_TEST_SUITE_P(
    Cases, StripCopyClipping,
    testing::Values(
        ClipCase{"above the picture's top",
                 {0, -5, 0, 10},
                 8,
                 100,
                 8,
                 10,
                 8,
                 {{0, 0, -1}, {0, 4, -1}, {0, 5, 0}, {7, 9, 4}}},
        ClipCase{
            "past the picture's end", {0, 95, 0, 10}, 8, 100, 8, 10, 8, {{0, 4, 99}, {0, 5, -1}, {7, 9, -1}}},
        ClipCase{"picture narrower than the strip",
                 {0, 0, 0, 10},
                 4,
                 100,
                 8,
                 10,
                 8,
                 {{3, 2, 2}, {4, 2, -1}, {7, 9, -1}}},
        ClipCase{"strip narrower than the field", {0, 0, 0, 10}, 8, 100, 8, 10, 5, {{4, 1, 1}, {5, 1, -2}}},
        ClipCase{"strip reaching below the field",
                 {0, 0, 5, 50},
                 8,
                 100,
                 8,
                 10,
                 8,
                 {{0, 4, -2}, {0, 5, 0}, {0, 9, 4}}},
        ClipCase{
            "an empty buffer shows background", {0, 0, 0, 10}, 0, 0, 8, 10, 8, {{0, 0, -1}, {7, 9, -1}}}),
    [](const auto& info) {
        // Test parameter names may hold only letters, digits and underscores, so every other
        // character of the case name becomes '_'.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// An RGB888 picture still lands row for row: field row 0 gets picture row 5, and field row 9 gets
// picture row 14.
TEST(StripCopy, OtherPictureFormatsAreConverted) {
    const QImage picture = rowNumbered(8, 20, QImage::Format_RGB888);
    QImage field = blankField(8, 10);
    copyStrip(picture, field, RowCopy{0, 5, 0, 10}, 8, kBackground);
    EXPECT_EQ(field.pixel(2, 0), qRgb(5, 5, 5));
    EXPECT_EQ(field.pixel(2, 9), qRgb(14, 14, 14));
}

// With a value of 92 on a 185-row bar, rows 0..91 of the first 32 columns turn dark and row 92
// onward turns light. Column 32 keeps the field's grey.
TEST(ReadBarPaint, DarkPartHangsFromTheTop) {
    QImage bar = blankField(37, 185);
    paintReadBar(bar, 185, 92);
    EXPECT_EQ(bar.pixel(0, 0), qRgb(60, 60, 60));
    EXPECT_EQ(bar.pixel(31, 91), qRgb(60, 60, 60));
    EXPECT_EQ(bar.pixel(31, 92), qRgb(205, 205, 205));
    EXPECT_EQ(bar.pixel(32, 0), 0xFFAAAAAAu) << "only 32 columns are painted";

    // A value of 400 exceeds the bar's 185 rows, so the painting stops at the bar's last row, 184,
    // which is dark.
    paintReadBar(bar, 185, 400); // reverse past the top: clipped to the bar
    EXPECT_EQ(bar.pixel(0, 184), qRgb(60, 60, 60));
}
