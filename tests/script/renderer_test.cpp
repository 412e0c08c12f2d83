// Geometry of rendered prompter buffers.
#include "app/settingbounds.h"
#include "script/prompterrenderer.h"
#include "scriptfixture.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr QRgb kBack = 0xFF000000;
constexpr QRgb kBand = 0xFF0000FF;

script::RenderStyle style(bool dividers) {
    script::RenderStyle s;
    s.fontName = QStringLiteral("DejaVu Sans");
    s.fontSize = 40;
    s.textColor = 0xFFFFFF;
    s.backColor = 0x000000;
    s.nameDivider = dividers;
    s.divFontName = QStringLiteral("DejaVu Sans");
    s.divFontSize = 20;
    s.divBackColor = 0x0000FF;
    s.divFontColor = 0xFFFF00;
    return s;
}

int lineSpacing(int pixelSize) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    return QFontMetrics(f).lineSpacing();
}

// Height of n lines: n line spacings, plus what the first baseline at the
// font size lies below the font's ascent.
int textHeight(int lines, int pixelSize = 40) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    return lines * lineSpacing(pixelSize) + qMax(0, pixelSize - QFontMetrics(f).ascent());
}

bool rowIs(const QImage& img, int y, QRgb color) {
    for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != color)
            return false;
    return true;
}

// Lowest and highest rows holding a pixel other than the given background.
std::pair<int, int> inkRows(const QImage& img, QRgb back, int fromRow = 0) {
    int top = -1, bottom = -1;
    for (int y = fromRow; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != back) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

script::RenderedScript render(const QString& text, const QString& name, QSize field, bool dividers) {
    script::RenderedScript out;
    QString error;
    EXPECT_TRUE(script::renderPrompterText(text, name, field, style(dividers), out, error))
        << error.toStdString();
    return out;
}

TEST(Renderer, OneLineWithoutDividersPadsToFieldHeightPlus20) {
    const auto r = render("HHHH", "name", QSize(320, 200), false);
    EXPECT_EQ(r.frame.size(), QSize(320, 220));
    EXPECT_EQ(r.frame.format(), QImage::Format_RGB32);
    EXPECT_EQ(r.textBlockHeight, textHeight(1));
    // The flat bottom of "H" sits on the first baseline, FontSize below the top.
    EXPECT_EQ(inkRows(r.frame, kBack).second, 39);
    for (int y = r.textBlockHeight; y < r.frame.height(); ++y) {
        ASSERT_TRUE(rowIs(r.frame, y, kBack)) << y;
        ASSERT_TRUE(rowIs(r.flipframe, y, kBack)) << y;
    }
}

TEST(Renderer, NameBandAboveTheText) {
    const auto r = render("HHHH", "Story", QSize(320, 200), true);
    EXPECT_EQ(r.textBlockHeight, textHeight(1) + 20 + 10);
    // The band fills rows 0 to DivFontSize + 7 at its right end, beyond its text.
    EXPECT_EQ(r.frame.pixel(319, 0), kBand);
    EXPECT_EQ(r.frame.pixel(319, 27), kBand);
    EXPECT_TRUE(rowIs(r.frame, 28, kBack));
    EXPECT_TRUE(rowIs(r.frame, 29, kBack));
    // First baseline at DivFontSize + 10 + FontSize.
    EXPECT_EQ(inkRows(r.frame, kBack, 28).second, 20 + 10 + 40 - 1);
    // The band text is yellow.
    bool yellow = false;
    for (int x = 0; x < 100 && !yellow; ++x)
        for (int y = 0; y < 28 && !yellow; ++y)
            yellow = r.frame.pixel(x, y) == 0xFFFFFF00;
    EXPECT_TRUE(yellow);
}

TEST(Renderer, EmptyNameStillShowsBandStars) {
    const auto r = render("x", "", QSize(320, 100), true);
    EXPECT_NE(inkRows(r.frame.copy(0, 0, 320, 28), kBand).first, -1);
}

TEST(Renderer, LongNameIsCondensedOntoOneLine) {
    const QString name = QString(200, u'W');
    const auto r = render("x", name, QSize(320, 100), true);
    // Text reaches the right end of the band, and nothing of it wraps below.
    bool nearRight = false;
    for (int x = 300; x < 320 && !nearRight; ++x)
        for (int y = 0; y < 28 && !nearRight; ++y)
            nearRight = r.frame.pixel(x, y) != kBand;
    EXPECT_TRUE(nearRight);
    EXPECT_TRUE(rowIs(r.frame, 28, kBack));
}

TEST(Renderer, MirroredCopyIsThePictureMirrored) {
    const auto r = render("Left words\rand more\nlines\r\nhere", "Mirror", QSize(400, 100), true);
    EXPECT_EQ(r.flipframe, r.frame.mirrored(true, false));
    EXPECT_NE(r.flipframe, r.frame);
}

TEST(Renderer, EveryLineEndBreaksAndLongLinesWrap) {
    const int L = lineSpacing(40);
    EXPECT_EQ(render("a\rb\nc\r\nd", "", QSize(400, 100), false).textBlockHeight, textHeight(4));
    EXPECT_EQ(render("\r\r\r\rx", "", QSize(400, 100), false).textBlockHeight, textHeight(5));
    const QString longLine = QStringLiteral("word ").repeated(60);
    const int wrapped = render(longLine, "", QSize(400, 100), false).textBlockHeight;
    EXPECT_GT(wrapped, textHeight(5));
    EXPECT_EQ((wrapped - textHeight(0)) % L, 0);
    EXPECT_EQ(wrapped, script::measureTextHeight(longLine, "DejaVu Sans", 40, 400));
}

TEST(Renderer, TallTextBlockIsNotPadded) {
    const auto r = render(QStringLiteral("line\r").repeated(20), "", QSize(300, 100), false);
    EXPECT_EQ(r.frame.height(), r.textBlockHeight);
    EXPECT_EQ(r.textBlockHeight, textHeight(21));
}

TEST(Renderer, CachedGlyphsMatchDirectDrawing) {
    script::RenderStyle s = style(false);
    s.fontSize = 90;
    script::RenderedScript out;
    QString error;
    ASSERT_TRUE(script::renderPrompterText("Hgé", "", QSize(400, 100), s, out, error));
    QImage direct(out.frame.size(), QImage::Format_RGB32);
    direct.fill(Qt::black);
    {
        QPainter p(&direct);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(90);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QPointF(0, 90), QStringLiteral("Hgé"));
    }
    auto box = [](const QImage& img) {
        QRect r;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) > 128)
                    r |= QRect(x, y, 1, 1);
        return r;
    };
    const QRect a = box(out.frame), b = box(direct);
    EXPECT_LE(std::abs(a.left() - b.left()), 1);
    EXPECT_LE(std::abs(a.right() - b.right()), 1);
    EXPECT_LE(std::abs(a.top() - b.top()), 1);
    EXPECT_LE(std::abs(a.bottom() - b.bottom()), 1);
}

TEST(Renderer, HugeScriptFailsCleanly) {
    script::RenderStyle s = style(false);
    s.fontSize = 100;
    script::RenderedScript out;
    out.textBlockHeight = 7;
    QString error;
    EXPECT_FALSE(script::renderPrompterText(QStringLiteral("x\r").repeated(20000), "Long", QSize(1920, 1080),
                                            s, out, error));
    EXPECT_TRUE(error.contains("too long")) << error.toStdString();
    EXPECT_TRUE(out.frame.isNull());
    EXPECT_EQ(out.textBlockHeight, 7);
}

class WasteToBuffer : public ScriptFixture {};

TEST_F(WasteToBuffer, FillsBufferAndLogs) {
    window->Canvas1->resize(500, 300);
    Globals::myinbuffer = QStringLiteral("Hello");
    Globals::usenamedivider = true;
    window->wastetobuffer(1, "Story");
    ASSERT_FALSE(Globals::myframe[1].isNull());
    EXPECT_EQ(Globals::myframe[1].size(), QSize(500, 320));
    EXPECT_EQ(Globals::myflipframe[1], Globals::myframe[1].mirrored(true, false));
    EXPECT_EQ(Globals::curheight, textHeight(1) + 30);
    EXPECT_TRUE(Globals::myframe[0].isNull());
    EXPECT_TRUE(logged("Beginning wastetobuffer 1 Story"));
    EXPECT_TRUE(logged("Current Height " + QString::number(Globals::curheight)));

    // After the field changes width, only the buffer rendered next follows it.
    window->Canvas1->resize(360, 300);
    window->wastetobuffer(0, "Next");
    EXPECT_EQ(Globals::myframe[0].width(), 360);
    EXPECT_EQ(Globals::myframe[1].width(), 500);
}

TEST_F(WasteToBuffer, EmptyTextLeavesBufferAsItWas) {
    const QImage before(10, 10, QImage::Format_RGB32);
    Globals::myframe[0] = before;
    Globals::curheight = 123;
    Globals::myinbuffer.clear();
    window->wastetobuffer(0, "x");
    EXPECT_EQ(Globals::myframe[0].cacheKey(), before.cacheKey());
    EXPECT_EQ(Globals::curheight, 123);
    EXPECT_TRUE(logged("Empty Text 0"));
}

TEST_F(WasteToBuffer, TooLargeShowsMessageAndKeepsBuffer) {
    window->Canvas1->resize(1920, 300);
    Globals::myfontsize = 100;
    Globals::myinbuffer = QStringLiteral("x\r").repeated(20000);
    Globals::curheight = 5;
    window->wastetobuffer(0, "Huge");
    EXPECT_TRUE(Globals::myframe[0].isNull());
    EXPECT_EQ(Globals::curheight, 5);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(dialogs.messages[0].contains("Huge"));
}

} // namespace

namespace {

// The largest font sizes a setting may hold draw, text and band alike.
TEST(RenderLimits, LargestAllowedFontSizesDraw) {
    script::RenderStyle s = style(true);
    s.fontSize = settings::kFontSize.highest;
    s.divFontSize = settings::kFontSize.highest;
    script::RenderedScript out;
    QString error;
    ASSERT_TRUE(script::renderPrompterText(QStringLiteral("Wide words"), QStringLiteral("name"),
                                           QSize(1024, 600), s, out, error))
        << error.toStdString();
    EXPECT_GT(out.textBlockHeight, 2 * settings::kFontSize.highest);
}

} // namespace
