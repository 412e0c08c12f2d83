#pragma once
// A picture held by a prompter buffer. It is either a picture in memory or a
// rendered script whose rows are drawn only as they come into view, a band
// at a time, so a script of any length takes memory for a field or two, not
// for its whole height. A mirrored view draws the same rows mirrored left to
// right, and only the rows asked for. Readers that want the whole picture
// (toImage) get it drawn in full; the scroll thread never asks for that.

#include <QImage>
#include <QRect>
#include <memory>

class QPainter;

namespace script {

// Rows drawn on demand; implemented by the script renderer.
class PictureRows {
public:
    virtual ~PictureRows() = default;
    virtual QSize size() const = 0;
    // Draws the source rows and columns of the picture (mirrored left to
    // right when asked) with their top left at `at`, opaque.
    virtual void drawRows(QPainter& painter, QPoint at, const QRect& source, bool mirrored) const = 0;
    // The whole picture.
    virtual QImage toImage(bool mirrored) const = 0;
    // Gets the rows ready to draw, so that drawing them later costs only the
    // copy.
    virtual void prepare(int firstRow, int rows) const = 0;
};

class ScriptPicture {
public:
    ScriptPicture() = default;
    ScriptPicture(QImage image) : m_image(std::move(image)) {}
    ScriptPicture(std::shared_ptr<const PictureRows> rows, bool mirrored)
        : m_rows(std::move(rows)), m_mirrored(mirrored) {}

    bool isNull() const { return m_rows ? false : m_image.isNull(); }
    QSize size() const { return m_rows ? m_rows->size() : m_image.size(); }
    int width() const { return size().width(); }
    int height() const { return size().height(); }
    // Equal for two values that show the same rows.
    qint64 cacheKey() const;

    void drawRows(QPainter& painter, QPoint at, const QRect& source) const;
    // Gets rows ready ahead of their drawing; nothing to do for a picture in memory.
    void prepare(int firstRow, int rows) const {
        if (m_rows)
            m_rows->prepare(firstRow, rows);
    }
    QImage toImage() const { return m_rows ? m_rows->toImage(m_mirrored) : m_image; }
    // The rows drawn on demand; null for a picture in memory.
    const PictureRows* rows() const { return m_rows.get(); }
    operator QImage() const { return toImage(); }
    QImage mirrored(bool horizontally, bool vertically) const {
        return toImage().mirrored(horizontally, vertically);
    }

    friend bool operator==(const ScriptPicture& a, const QImage& b) { return a.toImage() == b; }
    friend bool operator==(const ScriptPicture& a, const ScriptPicture& b) {
        return a.cacheKey() == b.cacheKey() || a.toImage() == b.toImage();
    }

private:
    QImage m_image;
    std::shared_ptr<const PictureRows> m_rows;
    bool m_mirrored = false;
};

} // namespace script
