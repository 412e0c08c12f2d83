/*
 * Loads one picture file on first use and keeps it for later calls, optionally making its pure
 * white pixels transparent. get counts every load attempt and caches only a successful read, so a
 * failed read returns nullptr and the next call reads the file again.
 */
#include "app/bundlepicture.h"

#include <utility>

BundlePicture::BundlePicture(QString path, bool whiteTransparent)
    : m_path(std::move(path)), m_whiteTransparent(whiteTransparent) {}

const QImage* BundlePicture::get() {
    if (m_cache)
        return m_cache.get();
    ++m_attempts;
    QImage image(m_path);
    if (image.isNull())
        return nullptr;
    if (m_whiteTransparent) {
        image = image.convertToFormat(QImage::Format_ARGB32);
        // Every pixel whose colour is exactly 0xFFFFFF, whatever its alpha, becomes 0, which is
        // fully transparent.
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                    line[x] = 0;
        }
    }
    m_cache = std::make_unique<QImage>(std::move(image));
    return m_cache.get();
}
