#pragma once
// Prompter text laid out once for a font and a wrap width, then drawn a
// stretch of rows at a time: only the lines that reach into the rows asked
// for are drawn. The layout can also be made a few lines at a time, so the
// GUI thread lays out the next script between two scroll steps.

#include <QDeadlineTimer>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <deque>
#include <memory>
#include <vector>

class QPainter;

namespace script {

class GlyphCache;

// True while layouts of scripts let go are still being freed (for tests and
// measurements).
bool layoutsBeingFreed();

class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, int width);
    // Letting go of a long script's layouts takes time that grows with the
    // script: on the GUI thread they are freed a slice at a time on later
    // turns of its event loop, never in one go.
    ~WrappedText();
    WrappedText(WrappedText&&) noexcept = default;
    WrappedText& operator=(WrappedText&&) noexcept = default;

    // The text's lines (CR, LF and CR LF each end one), each marked when it
    // holds a word too long for Qt to break in good time. Plain text work,
    // so it may run on any thread.
    struct Lines {
        QStringList text;
        std::vector<bool> longWord;
    };
    static Lines splitLines(const QString& text);
    // Nothing laid out yet: layOutMore takes the lines on.
    static WrappedText deferred(Lines lines, const QFont& font, int width);
    // Lays out further lines until the deadline has passed (at least one
    // line a call); true once every line is laid out.
    bool layOutMore(QDeadlineTimer deadline);
    bool complete() const {
        return m_next >= m_pending.text.size() && m_paragraphs.empty() && !m_inParagraph;
    }

    // The height of the laid-out text.
    qint64 height() const { return qint64(m_rowCount) * m_rowHeight + m_overshoot; }

    // Draws every line whose ink may reach rows y0 .. y1 - 1, with the first
    // baseline at firstBaseline. The painter's clip keeps it to those rows.
    void drawRows(QPainter& painter, GlyphCache& cache, int firstBaseline, QColor color, qint64 y0,
                  qint64 y1) const;

    // The text of every wrapped row, in order (for tests).
    QStringList rowTexts() const;

private:
    WrappedText(Lines lines, const QFont& font, int width);
    void layOutStretch();
    std::unique_ptr<QTextLayout> layOut(const QString& text) const;

    Lines m_pending; // the lines, laid out up to m_next
    qsizetype m_next = 0;
    std::deque<QString> m_paragraphs; // what the line being laid out breaks into
    QString m_paragraph;              // being laid out, from m_from on
    qsizetype m_from = 0;
    bool m_inParagraph = false;
    QFont m_font;
    int m_width = 0;
    QTextOption m_option;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<int> m_rowsUsed; // rows of each layout that are shown
    std::vector<int> m_firstRow; // the first wrapped row of each layout
    int m_rowCount = 0;
    int m_rowHeight = 0;
    int m_overshoot = 0;
    int m_inkReach = 0; // how far a glyph's ink may lie from its baseline
};

} // namespace script
