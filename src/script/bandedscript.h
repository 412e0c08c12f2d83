#pragma once
// A rendered script drawn a band of rows at a time, as its rows come into
// view: the text is laid out once, and only the few bands around what is on
// screen are kept as pixels. The band memory is reused from script to
// script, so a hand-off neither waits for a whole script to be drawn nor
// touches fresh memory in bulk.

#include "app/scriptpicture.h"
#include "script/prompterrenderer.h"
#include "script/wrappedtext.h"

#include <QImage>
#include <memory>
#include <vector>

namespace script {

class BandedScript : public PictureRows {
public:
    // Rows in one band.
    static constexpr int kBandRows = 256;

    // `height` is the picture's (at least the field's height + 20);
    // blockHeight that of the band and the text. `fieldHeight` sets how many
    // bands are kept.
    BandedScript(const QString& text, const QString& name, int width, int fieldHeight,
                 const RenderStyle& style);
    // Over text already laid out (complete) in the style's font at `width`.
    BandedScript(WrappedText text, const QString& name, int width, int fieldHeight, const RenderStyle& style);
    ~BandedScript() override;

    qint64 blockHeight() const { return m_blockHeight; }
    int width() const { return m_width; }
    int fieldHeight() const { return m_fieldHeight; }
    const RenderStyle& style() const { return m_style; }
    const QString& name() const { return m_name; }
    // The prompter text it was made from, kept (shared, not copied) so new
    // settings can lay it out again.
    const QString& sourceText() const { return m_source; }
    void setSourceText(const QString& text) { m_source = text; }
    qint64 fullHeight() const { return m_height; }

    QSize size() const override { return QSize(m_width, int(m_height)); }
    void drawRows(QPainter& painter, QPoint at, const QRect& source, bool mirrored) const override;
    QImage toImage(bool mirrored) const override;
    void prepare(int firstRow, int rows) const override;

    // The font the text is laid out in.
    static QFont textFont(const RenderStyle& style);

    // Gives the band pictures back for reuse; drawing again makes them anew.
    void returnBands();

    // Draws the first band now, so the first rows shown cost nothing more.
    void prepareTop() const { band(0); }
    // Bands held as pixels at the moment (for tests and measurements).
    int bandsHeld() const { return int(m_bands.size()); }

private:
    struct Band {
        int index = -1;
        QImage image;
        quint64 lastUse = 0;
    };
    const QImage& band(int index) const;
    void render(Band& b) const;

    WrappedText m_text;
    QString m_source;
    QString m_name;
    RenderStyle m_style;
    int m_width = 0;
    int m_fieldHeight = 0;
    qint64 m_blockHeight = 0;
    qint64 m_height = 0;
    qint64 m_bandSpace = 0;
    std::size_t m_maxBands = 0;
    mutable std::vector<Band> m_bands;
    mutable QImage m_flipped; // the mirrored rows of one draw
    mutable quint64 m_uses = 0;
};

// Band pictures kept for reuse at the moment (for tests and measurements).
int idleBands();

// Shares a rendered script so that letting go of it never costs a scroll
// step: its bands go back for reuse at once, but its layout, which takes
// time to free that grows with the script, is freed on a later turn of the
// GUI thread's event loop. The last hold on a script can go in the middle of
// a step (the field keeps the pieces it shows).
std::shared_ptr<BandedScript> shareFreedLater(std::unique_ptr<BandedScript> script);

} // namespace script
