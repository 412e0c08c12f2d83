#include "app/scriptpicture.h"

#include <QPainter>

namespace script {

qint64 ScriptPicture::cacheKey() const {
    if (!m_rows)
        return m_image.cacheKey();
    // Pictures in memory have keys of 0 and above; rendered rows take the
    // negative ones, one for each view.
    return -2 * qint64(reinterpret_cast<quintptr>(m_rows.get()) & 0x3FFFFFFFFFFFFFFF) - (m_mirrored ? 2 : 1);
}

void ScriptPicture::drawRows(QPainter& painter, QPoint at, const QRect& source) const {
    if (m_rows)
        m_rows->drawRows(painter, at, source, m_mirrored);
    else if (!m_image.isNull())
        painter.drawImage(at, m_image, source);
}

} // namespace script
