#include "script/wrappedtext.h"

#include "script/glyphcache.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <algorithm>

namespace script {
namespace {

// CR, LF and CR LF each end a line.
QStringList splitLines(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

} // namespace

WrappedText::WrappedText(const QString& text, const QFont& font, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QStringList lines = splitLines(text);
    m_layouts.reserve(lines.size());
    m_firstRow.reserve(lines.size());
    for (const QString& line : lines) {
        auto layout = std::make_unique<QTextLayout>(line, font);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        m_firstRow.push_back(m_rowCount);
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
    // Accents stacked high and long tails reach beyond the line: three
    // ems either side keeps every ordinary glyph's ink.
    m_inkReach = 3 * qMax(font.pixelSize(), m_rowHeight) + 8;
}

void WrappedText::drawRows(QPainter& painter, GlyphCache& cache, int firstBaseline, QColor color, qint64 y0,
                           qint64 y1) const {
    if (m_rowCount == 0 || m_rowHeight <= 0)
        return;
    // Rows whose baseline lies within the ink's reach of y0 .. y1.
    const qint64 from = std::max<qint64>(0, (y0 - m_inkReach - firstBaseline) / m_rowHeight);
    const qint64 to = std::min<qint64>(m_rowCount, (y1 + m_inkReach - firstBaseline) / m_rowHeight + 1);
    if (from >= to)
        return;
    auto layoutIt = std::upper_bound(m_firstRow.begin(), m_firstRow.end(), int(from)) - 1;
    for (qint64 row = from; row < to;) {
        const std::size_t li = std::size_t(layoutIt - m_firstRow.begin());
        const QTextLayout& layout = *m_layouts[li];
        const int lineIndex = int(row - *layoutIt);
        if (lineIndex < layout.lineCount()) {
            const int baseline = int(firstBaseline + row * m_rowHeight);
            for (const QGlyphRun& run : layout.lineAt(lineIndex).glyphRuns())
                cache.drawRun(painter, run, 0, baseline, color);
            ++row;
            if (lineIndex + 1 < layout.lineCount())
                continue;
        }
        if (++layoutIt == m_firstRow.end())
            break;
        row = std::max<qint64>(row, *layoutIt);
    }
}

} // namespace script
