#include "script/bandedscript.h"

#include "script/glyphcache.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <mutex>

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

// Band pictures of scripts that were let go, kept for the next scripts: a
// band's memory is touched once, when it is first made, and never again at
// a hand-off. Held on the heap for the life of the process, so a script
// released while the program exits still finds it.
class BandPool {
public:
    QImage take(int width) {
        {
            std::lock_guard lock(m_mutex);
            for (auto it = m_idle.begin(); it != m_idle.end(); ++it)
                if (it->width() == width) {
                    QImage found = std::move(*it);
                    m_idle.erase(it);
                    return found;
                }
        }
        return QImage(width, BandedScript::kBandRows, QImage::Format_RGB32);
    }
    void give(QImage image) {
        if (image.isNull())
            return;
        std::lock_guard lock(m_mutex);
        // Bands of a width no longer used go first.
        if (!m_idle.empty() && m_idle.front().width() != image.width())
            std::erase_if(m_idle, [&](const QImage& i) { return i.width() != image.width(); });
        if (m_idle.size() < kKeep)
            m_idle.push_back(std::move(image));
    }
    int size() {
        std::lock_guard lock(m_mutex);
        return int(m_idle.size());
    }

private:
    static constexpr std::size_t kKeep = 32;
    std::mutex m_mutex;
    std::vector<QImage> m_idle;
};

BandPool& pool() {
    static auto* p = new BandPool;
    return *p;
}

GlyphCache& sharedGlyphCache() {
    static auto* cache = new GlyphCache;
    // Fonts and colours change rarely; a runaway cache is simply started again.
    if (cache->glyphCount() > 20000)
        cache->clear();
    return *cache;
}

// The band text is one line; a name too long for the field is condensed to fit.
void drawNameBand(QPainter& painter, const QString& name, int width, const RenderStyle& style) {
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

} // namespace

int idleBands() {
    return pool().size();
}

QFont BandedScript::textFont(const RenderStyle& style) {
    return pixelFont(style.fontName, style.fontSize);
}

BandedScript::BandedScript(const QString& text, const QString& name, int width, int fieldHeight,
                           const RenderStyle& style)
    : BandedScript(WrappedText(text, textFont(style), width), name, width, fieldHeight, style) {
    m_source = text;
}

BandedScript::BandedScript(WrappedText text, const QString& name, int width, int fieldHeight,
                           const RenderStyle& style)
    : m_text(std::move(text)), m_name(name), m_style(style), m_width(width), m_fieldHeight(fieldHeight) {
    Q_ASSERT(m_text.complete());
    m_bandSpace = style.nameDivider ? qint64(style.divFontSize) + 10 : 0;
    m_blockHeight = m_text.height() + m_bandSpace;
    m_height = std::max<qint64>(m_blockHeight, qint64(fieldHeight) + 20);
    // Enough bands for a whole field wherever it stands, and one more.
    m_maxBands = std::size_t(std::max(fieldHeight, 0) / kBandRows + 3);
}

BandedScript::~BandedScript() {
    returnBands();
}

void BandedScript::returnBands() {
    for (Band& b : m_bands)
        pool().give(std::move(b.image));
    m_bands.clear();
}

std::shared_ptr<BandedScript> shareFreedLater(std::unique_ptr<BandedScript> script) {
    return std::shared_ptr<BandedScript>(script.release(), [](BandedScript* s) {
        s->returnBands();
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || QThread::currentThread() != app->thread()) {
            delete s;
            return;
        }
        QTimer::singleShot(0, app, [s] { delete s; });
    });
}

const QImage& BandedScript::band(int index) const {
    ++m_uses;
    for (Band& b : m_bands)
        if (b.index == index) {
            b.lastUse = m_uses;
            return b.image;
        }
    Band* slot = nullptr;
    if (m_bands.size() < m_maxBands) {
        m_bands.push_back(Band{-1, pool().take(m_width), 0});
        slot = &m_bands.back();
    } else {
        slot = &*std::min_element(m_bands.begin(), m_bands.end(),
                                  [](const Band& a, const Band& b) { return a.lastUse < b.lastUse; });
    }
    slot->index = index;
    slot->lastUse = m_uses;
    render(*slot);
    return slot->image;
}

void BandedScript::render(Band& b) const {
    const qint64 top = qint64(b.index) * kBandRows;
    b.image.fill(toQColor(m_style.backColor));
    if (top >= m_blockHeight)
        return; // rows below the text are background
    QPainter painter(&b.image);
    painter.translate(0, double(-top));
    // The rows below the text block stay background: nothing of the last
    // line's descenders reaches them.
    const qint64 clipBottom = std::min<qint64>(top + kBandRows, m_blockHeight);
    painter.setClipRect(QRect(0, int(top), m_width, int(clipBottom - top)));
    m_text.drawRows(painter, sharedGlyphCache(), int(m_bandSpace + m_style.fontSize),
                    toQColor(m_style.textColor), top, clipBottom);
    // The band is drawn after the text, so it covers anything of the text
    // that reaches into it.
    if (m_style.nameDivider && top < qint64(m_style.divFontSize) + 8)
        drawNameBand(painter, m_name, m_width, m_style);
}

void BandedScript::drawRows(QPainter& painter, QPoint at, const QRect& source, bool mirrored) const {
    const QRect wanted = source & QRect(0, 0, m_width, int(std::min<qint64>(m_height, INT_MAX)));
    if (wanted.isEmpty())
        return;
    const QPoint offset = at - source.topLeft();
    // Columns of the plain picture behind the wanted ones of the mirrored view.
    const int x0 = mirrored ? m_width - 1 - wanted.right() : wanted.left();
    for (int y = wanted.top(); y <= wanted.bottom();) {
        const int index = y / kBandRows;
        const int bandTop = index * kBandRows;
        const int rows = std::min(wanted.bottom() + 1, bandTop + kBandRows) - y;
        const QImage& b = band(index);
        if (!mirrored) {
            painter.drawImage(QPoint(wanted.left(), y) + offset, b,
                              QRect(x0, y - bandTop, wanted.width(), rows));
        } else {
            // Only the rows asked for are mirrored, into a band-sized
            // picture made once, so a scroll step allocates nothing.
            if (m_flipped.isNull())
                m_flipped = QImage(m_width, kBandRows, QImage::Format_RGB32);
            for (int r = 0; r < rows; ++r) {
                const auto* from = reinterpret_cast<const QRgb*>(b.constScanLine(y - bandTop + r)) + x0;
                std::reverse_copy(from, from + wanted.width(),
                                  reinterpret_cast<QRgb*>(m_flipped.scanLine(r)));
            }
            painter.drawImage(QPoint(wanted.left(), y) + offset, m_flipped,
                              QRect(0, 0, wanted.width(), rows));
        }
        y += rows;
    }
}

void BandedScript::prepare(int firstRow, int rows) const {
    const qint64 from = std::max<qint64>(firstRow, 0);
    const qint64 to = std::min<qint64>(qint64(firstRow) + rows, m_height);
    for (qint64 index = from / kBandRows; index * kBandRows < to; ++index)
        band(int(index));
}

QImage BandedScript::toImage(bool mirrored) const {
    QImage whole(m_width, int(m_height), QImage::Format_RGB32);
    if (whole.isNull())
        return whole;
    QPainter painter(&whole);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawRows(painter, QPoint(0, 0), whole.rect(), mirrored);
    return whole;
}

} // namespace script
