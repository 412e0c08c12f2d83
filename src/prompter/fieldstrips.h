#pragma once
// What a prompt field shows, kept as pieces of the script pictures rather
// than as pixels: the scroll step only records which rows of which picture
// sit where, and the field's paint draws them straight from the picture into
// the window. That saves copying a field's worth of pixels per step. The
// pieces follow the strip copier's rules exactly: no row or column outside
// the picture or the field is read, the part of a strip with no picture rows
// behind it shows the background, and a later strip covers what an earlier
// one left in the same rows.

#include "app/basictypes.h"
#include "app/scriptpicture.h"
#include "prompter/scrollplan.h"

#include <QImage>
#include <QRegion>
#include <QSize>
#include <vector>

class QPainter;

namespace scroll {

class FieldStrips {
public:
    // Shows c.rows rows of `picture` (from row c.srcY) at field row c.dstY,
    // columns 0 .. width - 1, in a field of `field` size. A field that has
    // changed size since the last strip starts over black.
    void show(const script::ScriptPicture& picture, const RowCopy& c, int width, Color background,
              QSize field);

    // The part of the field that something has been shown in.
    QRegion covered() const;
    // Paints what lies in `region`, every pixel once and opaque.
    void paint(QPainter& painter, const QRegion& region) const;
    // Gets ready the picture rows that scrolling on by `rows` rows (up the
    // picture when negative) would bring into view, so the next steps only
    // copy them.
    void prepareAhead(int rows) const;
    // The field as it stands, over black, at the size of the last strip.
    QImage toImage() const;

    // How this field follows from `before`: its content moved up by `move`
    // rows (negative: down), and `kept` (in this field's rows) is the part
    // that shows exactly what `before` showed `move` rows lower, so it need
    // not be painted again once the old pixels have been moved. `same`: the
    // two show the same thing everywhere.
    struct Reuse {
        int move = 0;
        QRegion kept;
        bool same = false;
    };
    Reuse reuseFrom(const FieldStrips& before) const;

private:
    struct Piece {
        QRegion visible; // what later pieces leave of it
        script::ScriptPicture
            picture;   // null for a plain colour; a shared copy keeps a replaced picture alive
        int shift = 0; // picture row = field row + shift
        QRgb colour = 0;
    };
    void add(const QRect& rect, const script::ScriptPicture& picture, int shift, QRgb colour);

    std::vector<Piece> m_pieces;
    QSize m_size;
};

} // namespace scroll
