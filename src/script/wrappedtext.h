#pragma once
// Prompter text laid out once for a font and a wrap width, then drawn a
// stretch of rows at a time: only the lines that reach into the rows asked
// for are drawn.

#include <QFont>
#include <QString>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPainter;

namespace script {

class GlyphCache;

class WrappedText {
public:
    WrappedText(const QString& text, const QFont& font, int width);

    // The height of the laid-out text.
    qint64 height() const { return qint64(m_rowCount) * m_rowHeight + m_overshoot; }

    // Draws every line whose ink may reach rows y0 .. y1 - 1, with the first
    // baseline at firstBaseline. The painter's clip keeps it to those rows.
    void drawRows(QPainter& painter, GlyphCache& cache, int firstBaseline, QColor color, qint64 y0,
                  qint64 y1) const;

private:
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<int> m_firstRow; // the first wrapped row of each layout
    int m_rowCount = 0;
    int m_rowHeight = 0;
    int m_overshoot = 0;
    int m_inkReach = 0; // how far a glyph's ink may lie from its baseline
};

} // namespace script
