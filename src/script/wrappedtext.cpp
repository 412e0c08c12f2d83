#include "script/wrappedtext.h"

#include "script/glyphcache.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace script {
namespace {

// Qt's line breaking looks at a whole word for every line it fills, so a
// word that spans thousands of lines takes time that grows with its square
// (seconds for a 200,000-letter word). Such a word is broken here instead,
// as Qt would break it: it starts a line of its own and fills lines letter
// by letter; the text after it goes on from its last line.
constexpr int kLongWord = 1000;

bool hasLongWord(const QString& line) {
    int run = 0;
    for (QChar c : line) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kLongWord)
            return true;
    }
    return false;
}

// Breaks a long word into pieces that each fill one line of `width`.
QStringList fillLines(const QString& word, const QFontMetricsF& metrics, int width) {
    QStringList pieces;
    QHash<QString, qreal> advances;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    qsizetype start = 0;
    qreal used = 0;
    for (qsizetype at = 0, next = letters.toNextBoundary(); next != -1;
         at = next, next = letters.toNextBoundary()) {
        const QString letter = word.mid(at, next - at);
        auto it = advances.find(letter);
        if (it == advances.end())
            it = advances.insert(letter, metrics.horizontalAdvance(letter));
        if (used + *it > width && at > start) {
            pieces << word.mid(start, at - start);
            start = at;
            used = 0;
        }
        used += *it;
    }
    pieces << word.mid(start);
    return pieces;
}

// The paragraphs that lay a line with long words out as Qt would.
QStringList breakLongWords(const QString& line, const QFont& font, int width) {
    const QFontMetricsF metrics(font);
    QStringList paragraphs;
    QString current;
    qsizetype i = 0;
    while (i < line.size()) {
        qsizetype end = i;
        while (end < line.size() && !line.at(end).isSpace())
            ++end;
        if (end - i > kLongWord) {
            if (!current.isEmpty())
                paragraphs << current;
            QStringList pieces = fillLines(line.mid(i, end - i), metrics, width);
            current = pieces.takeLast();
            paragraphs << pieces;
        } else {
            current += line.mid(i, end - i);
        }
        qsizetype blanks = end;
        while (blanks < line.size() && line.at(blanks).isSpace())
            ++blanks;
        current += line.mid(end, blanks - end);
        i = blanks;
    }
    paragraphs << current;
    return paragraphs;
}

} // namespace

QStringList WrappedText::splitLines(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    return unified.split(u'\n');
}

WrappedText::WrappedText(const QString& text, const QFont& font, int width)
    : WrappedText(splitLines(text), font, width) {
    while (!layOutMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
}

WrappedText WrappedText::deferred(QStringList lines, const QFont& font, int width) {
    return WrappedText(std::move(lines), font, width);
}

WrappedText::WrappedText(QStringList lines, const QFont& font, int width)
    : m_pending(std::move(lines)), m_font(font), m_width(width) {
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layouts.reserve(m_pending.size());
    m_firstRow.reserve(m_pending.size());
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

bool WrappedText::layOutMore(QDeadlineTimer deadline) {
    while (!complete()) {
        const QString& line = m_pending.at(m_next);
        if (hasLongWord(line)) {
            for (const QString& piece : breakLongWords(line, m_font, m_width))
                layOutLine(piece);
        } else {
            layOutLine(line);
        }
        // The text of a line laid out is kept by its layout.
        m_pending[m_next++] = QString();
        if (deadline.hasExpired())
            break;
    }
    if (complete())
        m_pending = QStringList();
    return complete();
}

void WrappedText::layOutLine(const QString& line) {
    auto layout = std::make_unique<QTextLayout>(line, m_font);
    layout->setTextOption(m_option);
    // Only line breaks are kept: the shaped glyphs of a long script would
    // take about 80 bytes a letter, and only the few lines in view are ever
    // drawn.
    layout->setCacheEnabled(false);
    m_firstRow.push_back(m_rowCount);
    layout->beginLayout();
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(m_width);
        row.setPosition(QPointF(0, 0));
        ++m_rowCount;
    }
    layout->endLayout();
    m_layouts.push_back(std::move(layout));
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
