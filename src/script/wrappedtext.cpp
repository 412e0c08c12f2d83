#include "script/wrappedtext.h"

#include "script/glyphcache.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <utility>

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

using Layouts = std::vector<std::unique_ptr<QTextLayout>>;

// Frees the layouts of scripts that were let go, a couple of milliseconds
// at a time on the GUI thread, so a 5 MB script's layouts never hold a
// scroll step up. Made on first use and kept for the life of the process.
class LayoutReaper {
public:
    static LayoutReaper& instance() {
        static auto* reaper = new LayoutReaper;
        return *reaper;
    }
    void take(Layouts&& layouts) {
        m_queue.push_back(std::move(layouts));
        if (!m_timer.isActive())
            m_timer.start();
    }
    bool idle() const { return m_queue.empty(); }

private:
    static constexpr int kSliceMillis = 2;
    LayoutReaper() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { slice(); });
    }
    void slice() {
        const QDeadlineTimer deadline(kSliceMillis);
        int freed = 0;
        while (!m_queue.empty()) {
            Layouts& front = m_queue.front();
            while (!front.empty()) {
                front.pop_back();
                if (++freed % 8 == 0 && deadline.hasExpired())
                    return;
            }
            m_queue.pop_front();
        }
        m_timer.stop();
    }
    std::deque<Layouts> m_queue;
    QTimer m_timer;
};

} // namespace

WrappedText::~WrappedText() {
    if (m_layouts.empty())
        return;
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread() || app->closingDown())
        return; // freed here, as before
    LayoutReaper::instance().take(std::move(m_layouts));
}

bool layoutsBeingFreed() {
    return !LayoutReaper::instance().idle();
}

WrappedText::Lines WrappedText::splitLines(const QString& text) {
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    unified.replace(u'\r', u'\n');
    Lines lines;
    lines.text = unified.split(u'\n');
    lines.longWord.reserve(std::size_t(lines.text.size()));
    for (const QString& line : lines.text)
        lines.longWord.push_back(hasLongWord(line));
    return lines;
}

WrappedText::WrappedText(const QString& text, const QFont& font, int width)
    : WrappedText(splitLines(text), font, width) {
    while (!layOutMore(QDeadlineTimer(QDeadlineTimer::Forever))) {
    }
}

WrappedText WrappedText::deferred(Lines lines, const QFont& font, int width) {
    return WrappedText(std::move(lines), font, width);
}

WrappedText::WrappedText(Lines lines, const QFont& font, int width)
    : m_pending(std::move(lines)), m_font(font), m_width(width) {
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layouts.reserve(m_pending.text.size());
    m_firstRow.reserve(m_pending.text.size());
    m_rowsUsed.reserve(m_pending.text.size());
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
    for (;;) {
        if (!m_inParagraph) {
            if (!m_paragraphs.empty()) {
                m_paragraph = std::move(m_paragraphs.front());
                m_from = 0;
                m_paragraphs.pop_front();
                m_inParagraph = true;
            } else if (m_next < m_pending.text.size()) {
                // The text of a line is kept by its layouts from here on.
                const bool longWord = m_pending.longWord[std::size_t(m_next)];
                const QString line = std::exchange(m_pending.text[m_next++], QString());
                if (longWord) {
                    const QStringList pieces = breakLongWords(line, m_font, m_width);
                    m_paragraphs.assign(pieces.begin(), pieces.end());
                } else {
                    m_paragraphs.push_back(line);
                }
                continue;
            } else {
                break;
            }
        }
        layOutStretch();
        if (deadline.hasExpired())
            break;
    }
    if (complete())
        m_pending = Lines();
    return complete();
}

std::unique_ptr<QTextLayout> WrappedText::layOut(const QString& text) const {
    auto layout = std::make_unique<QTextLayout>(text, m_font);
    layout->setTextOption(m_option);
    // Only line breaks are kept: the shaped glyphs of a long script would
    // take about 80 bytes a letter, and only the few lines in view are ever
    // drawn.
    layout->setCacheEnabled(false);
    layout->beginLayout();
    for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
        row.setLineWidth(m_width);
        row.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

// Qt lays a paragraph out all at once, in time that grows with its length.
// A long paragraph is laid out a stretch of a few thousand letters at a
// time instead: each stretch ends between two words, its last row (which
// the cut may have shortened) is not shown, and the next stretch starts
// with that row's text. Qt fills each row from its start, so the rows come
// out as one layout of the whole paragraph would give them.
void WrappedText::layOutStretch() {
    constexpr qsizetype kStretch = 4000;
    const qsizetype size = m_paragraph.size();
    qsizetype cut = size;
    if (size - m_from > kStretch) {
        cut = m_from + kStretch;
        while (cut < size && !m_paragraph.at(cut).isSpace())
            ++cut;
        while (cut < size && m_paragraph.at(cut).isSpace())
            ++cut;
    }
    std::unique_ptr<QTextLayout> layout = layOut(m_paragraph.mid(m_from, cut - m_from));
    int rows = layout->lineCount();
    if (cut < size && rows > 1) {
        --rows;
        m_from += layout->lineAt(rows).textStart();
    } else {
        if (cut < size)
            layout = layOut(m_paragraph.mid(m_from)); // one row wider than a stretch: the rest at once
        rows = layout->lineCount();
        m_paragraph = QString();
        m_from = 0;
        m_inParagraph = false;
    }
    m_firstRow.push_back(m_rowCount);
    m_rowsUsed.push_back(rows);
    m_rowCount += rows;
    m_layouts.push_back(std::move(layout));
}

QStringList WrappedText::rowTexts() const {
    QStringList rows;
    for (std::size_t i = 0; i < m_layouts.size(); ++i)
        for (int r = 0; r < m_rowsUsed[i]; ++r) {
            const QTextLine line = m_layouts[i]->lineAt(r);
            rows << m_layouts[i]->text().mid(line.textStart(), line.textLength());
        }
    return rows;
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
        if (lineIndex < m_rowsUsed[li]) {
            const int baseline = int(firstBaseline + row * m_rowHeight);
            for (const QGlyphRun& run : layout.lineAt(lineIndex).glyphRuns())
                cache.drawRun(painter, run, 0, baseline, color);
            ++row;
            if (lineIndex + 1 < m_rowsUsed[li])
                continue;
        }
        if (++layoutIt == m_firstRow.end())
            break;
        row = std::max<qint64>(row, *layoutIt);
    }
}

} // namespace script
