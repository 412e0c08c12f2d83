// Geometry of rendered prompter buffers.
#include "app/settingbounds.h"
#include "picturemeasures.h"
#include "script/bandedscript.h"
#include "script/prompterrenderer.h"
#include "script/wrappedtext.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

using zirtest::inkRows;
using zirtest::lineSpacing;
using zirtest::rowIs;
using zirtest::textHeight;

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

// The rendered pictures drawn in full.
struct Rendered {
    QImage frame;
    QImage flipframe;
    int textBlockHeight = 0;
};

Rendered render(const QString& text, const QString& name, QSize field, bool dividers) {
    script::RenderedScript out;
    QString error;
    EXPECT_TRUE(script::renderPrompterText(text, name, field, style(dividers), out, error))
        << error.toStdString();
    return {out.frame.toImage(), out.flipframe.toImage(), out.textBlockHeight};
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

TEST(Renderer, AScriptOfAnyLengthRendersInBandsOfTheField) {
    script::RenderStyle s = style(false);
    s.fontSize = 100;
    script::RenderedScript out;
    QString error;
    // Some 2.3 million rows: as one picture it would take 17 GB.
    const QString text = QStringLiteral("x\r").repeated(20000);
    ASSERT_TRUE(script::renderPrompterText(text, "Long", QSize(1920, 1080), s, out, error))
        << error.toStdString();
    EXPECT_EQ(out.frame.height(), out.textBlockHeight);
    EXPECT_EQ(out.textBlockHeight, script::measureTextHeight(text, "DejaVu Sans", 100, 1920));
    // Rows far down are drawn when asked for, and match the same rows
    // rendered as a short script.
    const int row = out.textBlockHeight - 2000;
    QImage far(1920, 300, QImage::Format_RGB32);
    {
        QPainter p(&far);
        out.frame.drawRows(p, QPoint(0, 0), QRect(0, row, 1920, 300));
    }
    script::RenderedScript shortOne;
    ASSERT_TRUE(script::renderPrompterText(QStringLiteral("x\r").repeated(40), "Short", QSize(1920, 1080), s,
                                           shortOne, error));
    const int lineSpacing = script::measureTextHeight("x\rx", "DejaVu Sans", 100, 1920) -
                            script::measureTextHeight("x", "DejaVu Sans", 100, 1920);
    // The same place on a line: the row's offset from a line's top.
    const int inLine = row % lineSpacing;
    QImage near(1920, 300, QImage::Format_RGB32);
    {
        QPainter p(&near);
        shortOne.frame.drawRows(p, QPoint(0, 0), QRect(0, lineSpacing * 5 + inLine, 1920, 300));
    }
    EXPECT_EQ(far, near);
    EXPECT_NE(inkRows(far, kBack).first, -1) << "the far rows hold text";
}

// Rows asked for anywhere, across band edges and in part of the width, are
// the same rows of the whole picture, plain or mirrored; and however much of
// a long script is drawn, only a field's worth of bands is kept, their memory
// going on to the next script.
TEST(Renderer, RowsDrawnOnDemandMatchTheWholePictureAndMemoryStaysAField) {
    const QSize field(420, 300);
    const QString text = QStringLiteral("Words that wrap across the field, line after line. ").repeated(60);
    auto script =
        std::make_shared<script::BandedScript>(text, "Band", field.width(), field.height(), style(true));
    const QImage whole = script->toImage(false);
    const QImage mirrored = script->toImage(true);
    ASSERT_EQ(mirrored, whole.mirrored(true, false));
    ASSERT_GT(whole.height(), 5 * script::BandedScript::kBandRows);
    const int band = script::BandedScript::kBandRows;
    for (const QRect& r :
         {QRect(0, 0, 420, 30), QRect(37, band - 7, 100, 20), QRect(0, 3 * band - 1, 420, 2 * band + 3),
          QRect(400, whole.height() - 5, 20, 5)}) {
        for (bool flip : {false, true}) {
            QImage part(r.size(), QImage::Format_RGB32);
            part.fill(Qt::magenta);
            {
                QPainter p(&part);
                script->drawRows(p, QPoint(0, 0), r, flip);
            }
            EXPECT_EQ(part, (flip ? mirrored : whole).copy(r)) << (flip ? "mirrored " : "plain ") << r.y();
        }
    }
    EXPECT_LE(script->bandsHeld(), field.height() / band + 3);
    script.reset();
    const int idle = script::idleBands();
    EXPECT_GT(idle, 0) << "a script let go gives its bands for reuse";
    auto next =
        std::make_shared<script::BandedScript>(text, "Next", field.width(), field.height(), style(true));
    next->prepareTop();
    EXPECT_EQ(script::idleBands(), idle - 1) << "the next script takes one back";
}

// Lines Qt's own layout gives a paragraph at a wrap width.
int qtLines(const QString& paragraph, int width) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(40);
    QTextLayout layout(paragraph, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// A word too long for any line is broken where the line is full, the text
// after it going on from its last line, exactly as Qt breaks it.
TEST(Renderer, VeryLongWordsBreakAsQtBreaksThem) {
    const QString word = QString(1500, u'm');
    for (const QString& paragraph :
         {word, QStringLiteral("Before it ") + word, word + QStringLiteral(" and after it"),
          QStringLiteral("a ") + word + QStringLiteral(" b ") + QString(1200, u'i') +
              QStringLiteral(" end")}) {
        for (int width : {300, 1000}) {
            EXPECT_EQ(script::measureTextHeight(paragraph, "DejaVu Sans", 40, width),
                      textHeight(qtLines(paragraph, width)))
                << paragraph.size() << " letters at " << width;
        }
    }
}

// The rows of one Qt layout of the whole paragraph.
QStringList qtRows(const QString& paragraph, const QFont& font, int width) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList rows;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        rows << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return rows;
}

// Long paragraphs are laid out a stretch at a time, all at once or in slices
// of the GUI thread's time; the rows are those of one layout of the whole.
TEST(Renderer, LongParagraphsWrapAsOneLayoutWouldWrapThem) {
    QString words;
    for (int i = 0; words.size() < 30000; ++i)
        words +=
            QStringLiteral("word%1 ").arg(i * 7919 % 1000) + (i % 97 == 0 ? QStringLiteral("     ") : "");
    const QString withLongWord = words.left(9000) + QString(1500, u'w') + u' ' + words.left(9000);
    for (const QString& paragraph : {words, withLongWord}) {
        for (int size : {20, 100}) {
            for (int width : {300, 1920}) {
                QFont font(QStringLiteral("DejaVu Sans"));
                font.setPixelSize(size);
                SCOPED_TRACE(QStringLiteral("%1 letters, %2 px at %3")
                                 .arg(paragraph.size())
                                 .arg(size)
                                 .arg(width)
                                 .toStdString());
                const QStringList expected = qtRows(paragraph, font, width);
                EXPECT_EQ(script::WrappedText(paragraph, font, width).rowTexts(), expected);
                script::WrappedText sliced =
                    script::WrappedText::deferred(script::WrappedText::splitLines(paragraph), font, width);
                int slices = 1;
                while (!sliced.layOutMore(QDeadlineTimer(0)))
                    ++slices;
                EXPECT_EQ(sliced.rowTexts(), expected);
                EXPECT_GT(slices, 3) << "laid out a stretch at a time";
            }
        }
    }
}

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
