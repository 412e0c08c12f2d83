#include "script/prompterrenderer.h"

#include "script/glyphcache.h"
#include "script/picturepool.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <vector>

namespace script {
namespace {

QColor toQColor(Color c) {
    return QColor::fromRgb(QRgb(0xFF000000u | c));
}

QFont pixelFont(const QString& name, int size) {
    QFont font(name);
    font.setPixelSize(qMax(1, size));
    return font;
}

// CR, LF and CR LF each end a line.
QStringList splitLines(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

// The text wrapped at a width: one layout per line of the text.
class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, int width) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        const QStringList lines = splitLines(text);
        m_layouts.reserve(lines.size());
        for (const QString& line : lines) {
            auto layout = std::make_unique<QTextLayout>(line, font);
            layout->setTextOption(option);
            layout->setCacheEnabled(true);
            layout->beginLayout();
            for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
                row.setLineWidth(width);
                row.setPosition(QPointF(0, 0));
                ++m_rowCount;
            }
            layout->endLayout();
            m_layouts.push_back(std::move(layout));
        }
        const QFontMetrics metrics(font);
        m_rowHeight = metrics.lineSpacing();
        // The first baseline lies a full font size below the top, lower than
        // the font's ascent: the height takes in what that pushes down, so
        // the last line's descenders stay inside the measured text.
        m_overshoot = qMax(0, font.pixelSize() - metrics.ascent());
    }

    int height() const { return m_rowCount * m_rowHeight + m_overshoot; }

    void draw(QPainter& painter, GlyphCache& cache, int firstBaseline, QColor color) const {
        int baseline = firstBaseline;
        for (const auto& layout : m_layouts) {
            for (int i = 0; i < layout->lineCount(); ++i) {
                for (const QGlyphRun& run : layout->lineAt(i).glyphRuns())
                    cache.drawRun(painter, run, 0, baseline, color);
                baseline += m_rowHeight;
            }
        }
    }

private:
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    int m_rowCount = 0;
    int m_rowHeight = 0;
    int m_overshoot = 0;
};

// The band text is one line; a name too long for the field is condensed to fit.
void drawBand(QPainter& painter, const QString& name, int width, const RenderStyle& style) {
    painter.fillRect(0, 0, width, style.divFontSize + 8, toQColor(style.divBackColor));
    QString line = QStringLiteral("***") + name;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    const QFont font = pixelFont(style.divFontName, style.divFontSize);
    const qreal natural = QFontMetricsF(font).horizontalAdvance(line);
    painter.save();
    painter.setFont(font);
    painter.setPen(toQColor(style.divFontColor));
    if (natural > width && natural > 0)
        painter.scale(width / natural, 1.0);
    painter.drawText(QPointF(0, style.divFontSize), line);
    painter.restore();
}

// The text block mirrored left to right; the rows below it are background.
void drawMirrored(const QImage& source, int blockHeight, QImage& target, QColor background) {
    const int width = source.width();
    for (int y = 0; y < blockHeight; ++y) {
        const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(y));
        std::reverse_copy(from, from + width, reinterpret_cast<quint32*>(target.scanLine(y)));
    }
    const quint32 fill = background.rgba();
    for (int y = blockHeight; y < target.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(target.scanLine(y));
        std::fill(row, row + width, fill);
    }
}

GlyphCache& sharedGlyphCache() {
    static GlyphCache cache;
    // Fonts and colours change rarely; a runaway cache is simply started again.
    if (cache.glyphCount() > 20000)
        cache.clear();
    return cache;
}

} // namespace

int measureTextHeight(const QString& text, const QString& fontName, int fontSize, int width) {
    return WrappedText(text, pixelFont(fontName, fontSize), width).height();
}

bool renderPrompterText(const QString& text, const QString& name, QSize field, const RenderStyle& style,
                        RenderedScript& out, QString& error) {
    const int width = qMax(1, field.width());
    const WrappedText wrapped(text, pixelFont(style.fontName, style.fontSize), width);
    const int bandSpace = style.nameDivider ? style.divFontSize + 10 : 0;
    const qint64 blockHeight = qint64(wrapped.height()) + bandSpace;
    const qint64 height = qMax(blockHeight, qint64(field.height()) + 20);
    const qint64 bytes = qint64(width) * height * 4;
    if (bytes > kMaxPictureBytes || height > std::numeric_limits<int>::max()) {
        error = QStringLiteral("Script \"%1\" is too long to render at this font size: it needs a picture of "
                               "%2 x %3 pixels (%4 MB, the limit is %5 MB).")
                    .arg(name)
                    .arg(width)
                    .arg(height)
                    .arg(bytes >> 20)
                    .arg(kMaxPictureBytes >> 20);
        return false;
    }
    QImage frame = newPicture(width, int(height));
    QImage flip = newPicture(width, int(height));
    if (frame.isNull() || flip.isNull()) {
        error =
            QStringLiteral("Script \"%1\" could not be rendered: no memory for a picture of %2 x %3 pixels.")
                .arg(name)
                .arg(width)
                .arg(height);
        return false;
    }
    frame.fill(toQColor(style.backColor));
    {
        QPainter painter(&frame);
        // The rows added below the text block stay background: nothing of the
        // last line's descenders reaches them.
        painter.setClipRect(0, 0, width, int(blockHeight));
        wrapped.draw(painter, sharedGlyphCache(), bandSpace + style.fontSize, toQColor(style.textColor));
        if (style.nameDivider)
            drawBand(painter, name, width, style);
    }
    drawMirrored(frame, int(blockHeight), flip, toQColor(style.backColor));
    out.frame = std::move(frame);
    out.flipframe = std::move(flip);
    out.textBlockHeight = int(blockHeight);
    return true;
}

} // namespace script
