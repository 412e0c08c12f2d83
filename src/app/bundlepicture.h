#pragma once
// One fixed picture of the program, read from its file the first time it is
// asked for and kept for the rest of the process.

#include <QImage>
#include <QString>
#include <memory>

class BundlePicture {
public:
    // whiteTransparent: white pixels are not drawn (they become transparent).
    BundlePicture(QString path, bool whiteTransparent);

    // The picture, always the same object once loaded; nullptr while the
    // file cannot be read, in which case the next call tries again.
    const QImage* get();

    int loadAttempts() const { return m_attempts; }

private:
    QString m_path;
    bool m_whiteTransparent;
    int m_attempts = 0;
    std::unique_ptr<QImage> m_cache;
};
