#include "prompter/fieldstrips.h"

#include "prompter/stripcopy.h"

#include <QPainter>
#include <algorithm>

namespace scroll {

void FieldStrips::add(const QRect& rect, const script::ScriptPicture& picture, int shift, QRgb colour) {
    if (rect.isEmpty())
        return;
    for (Piece& p : m_pieces)
        p.visible -= rect;
    std::erase_if(m_pieces, [](const Piece& p) { return p.visible.isEmpty(); });
    m_pieces.push_back(Piece{QRegion(rect), picture, shift, colour});
}

void FieldStrips::show(const script::ScriptPicture& picture, const RowCopy& c, int width, Color background,
                       QSize field) {
    if (field != m_size) {
        m_pieces.clear();
        m_size = field;
        add(QRect(QPoint(0, 0), field), {}, 0, 0xFF000000u);
    }
    const QRgb bg = 0xFF000000u | background;
    const StripClip k = clipStrip(picture.size(), field, c, width);
    if (k.coversNothing())
        return;
    const int w = k.width, d0 = k.d0, d1 = k.d1, p0 = k.p0, p1 = k.p1, pw = k.pictureWidth, shift = k.shift;
    add(QRect(0, d0, w, p0 - d0), {}, 0, bg);
    add(QRect(0, p1, w, d1 - p1), {}, 0, bg);
    if (!k.showsPicture())
        return;
    add(QRect(0, p0, pw, p1 - p0), picture, shift, 0);
    add(QRect(pw, p0, w - pw, p1 - p0), {}, 0, bg);
}

QRegion FieldStrips::covered() const {
    QRegion all;
    for (const Piece& p : m_pieces)
        all += p.visible;
    return all;
}

void FieldStrips::paint(QPainter& painter, const QRegion& region) const {
    // Pictures are opaque 32-bit like the window's surface, so with Source
    // each row is a plain copy: nothing is blended.
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const Piece& p : m_pieces) {
        const QRegion parts = p.visible.intersected(region);
        for (const QRect& r : parts) {
            // Widgets above the field cut holes into the clip Qt paints it
            // with. Under such a clip Qt draws a picture span by span, spread
            // over its thread pool, at several times the cost of a plain
            // copy; a clip of one rectangle inside the painted region lets it
            // copy row by row.
            painter.setClipRect(r);
            if (p.picture.isNull())
                painter.fillRect(r, QColor::fromRgb(p.colour));
            else
                p.picture.drawRows(painter, r.topLeft(), r.translated(0, p.shift));
        }
    }
    painter.restore();
}

namespace {

// Pixels of two pieces agree where a's field row y and b's field row y + move
// show the same: the same colour, or the same row of the same picture.
bool agreeAt(const script::ScriptPicture& ap, int ashift, QRgb acolour, const script::ScriptPicture& bp,
             int bshift, QRgb bcolour, int move) {
    if (ap.isNull() != bp.isNull())
        return false;
    if (ap.isNull())
        return acolour == bcolour;
    return ap.cacheKey() == bp.cacheKey() && ashift == bshift + move;
}

} // namespace

FieldStrips::Reuse FieldStrips::reuseFrom(const FieldStrips& before) const {
    Reuse best;
    if (before.m_size != m_size || m_pieces.empty())
        return best;
    // The moves worth trying: those that line a picture up with itself.
    int candidates[8];
    int count = 0;
    candidates[count++] = 0;
    for (const Piece& n : m_pieces)
        for (const Piece& o : before.m_pieces)
            if (!n.picture.isNull() && !o.picture.isNull() && n.picture.cacheKey() == o.picture.cacheKey() &&
                count < int(std::size(candidates)) &&
                std::find(candidates, candidates + count, n.shift - o.shift) == candidates + count)
                candidates[count++] = n.shift - o.shift;
    qint64 bestArea = -1;
    for (int c = 0; c < count; ++c) {
        const int move = candidates[c];
        QRegion kept;
        for (const Piece& n : m_pieces)
            for (const Piece& o : before.m_pieces)
                if (agreeAt(n.picture, n.shift, n.colour, o.picture, o.shift, o.colour, move))
                    kept += n.visible.intersected(o.visible.translated(0, -move));
        kept &= QRect(QPoint(0, 0), m_size);
        qint64 area = 0;
        for (const QRect& r : kept)
            area += qint64(r.width()) * r.height();
        if (area > bestArea) {
            bestArea = area;
            best.move = move;
            best.kept = kept;
        }
    }
    best.same = best.move == 0 && best.kept == QRegion(QRect(QPoint(0, 0), m_size));
    return best;
}

void FieldStrips::prepareAhead(int rows) const {
    for (const Piece& p : m_pieces) {
        if (p.picture.isNull())
            continue;
        const QRect shown = p.visible.boundingRect().translated(0, p.shift);
        if (rows > 0)
            p.picture.prepare(shown.bottom() + 1, rows);
        else if (rows < 0)
            p.picture.prepare(shown.top() + rows, -rows);
    }
}

QImage FieldStrips::toImage() const {
    QImage img(m_size, QImage::Format_RGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    paint(p, QRegion(img.rect()));
    return img;
}

} // namespace scroll
