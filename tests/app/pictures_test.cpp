/*
 * Checks the lazily loaded bundle images. Each getter keeps its first successful load and hands
 * back the same pointer afterwards. Selected images have their white made transparent. A
 * BundlePicture whose file is missing retries on every get until a load succeeds, then keeps that
 * image.
 */
#include "app/bundlepicture.h"
#include "app/pictures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(BundlePictures, EachGetterLoadsOnceAndHandsOutTheSamePicture) {
    for (auto getter :
         {MacOSX_Universal_60px, splashimage, arrowyel, arrowblack, arrowdwn, redx, smcontrol}) {
        const QImage* first = getter();
        ASSERT_NE(first, nullptr);
        EXPECT_FALSE(first->isNull());
        EXPECT_EQ(getter(), first);
    }
}

TEST(BundlePictures, WhiteIsTransparentOnlyWhereAsked) {
    // The arrow's corner is white in the file.
    EXPECT_EQ(qAlpha(arrowyel()->pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(redx()->pixel(0, 0)), 0);
    // The icon is loaded without the white-to-transparent step, so its white corner stays opaque.
    EXPECT_EQ(qAlpha(MacOSX_Universal_60px()->pixel(0, 0)), 255);
    EXPECT_EQ(MacOSX_Universal_60px()->pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(BundlePictures, AMissingFileIsTriedAgainUntilItLoads) {
    QTemporaryDir dir;
    const QString path = dir.filePath("late.png");
    // The second argument asks for white to become transparent, as the alpha check on the loaded
    // image confirms.
    BundlePicture picture(path, true);
    EXPECT_EQ(picture.get(), nullptr);
    EXPECT_EQ(picture.get(), nullptr);
    EXPECT_EQ(picture.loadAttempts(), 2);

    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(1, 1, qRgb(200, 0, 0));
    ASSERT_TRUE(image.save(path));
    const QImage* loaded = picture.get();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(qAlpha(loaded->pixel(0, 0)), 0);
    EXPECT_EQ(loaded->pixel(1, 1), qRgb(200, 0, 0));

    QFile::remove(path);
    EXPECT_EQ(picture.get(), loaded);
    // Three attempts: two failures and the successful load. The get after the removal makes no new
    // attempt.
    EXPECT_EQ(picture.loadAttempts(), 3);
}
