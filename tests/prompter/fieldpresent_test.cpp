// Presenting a scroll step on the real prompt field: what only moved is
// moved on screen and only the newly uncovered rows are painted, with the
// window's own pixels ending up exactly as a full paint would leave them.
#include "prompterfixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QScreen>

namespace {

// Row y of picture `tag` is painted (tag, y & 255, y >> 8).
QImage rowNumbered(int tag, int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(img.scanLine(y)), width, qRgb(tag, y & 0xFF, y >> 8));
    return img;
}

int area(const QRegion& region) {
    int n = 0;
    for (const QRect& r : region)
        n += r.width() * r.height();
    return n;
}

class PaintRegions : public QObject {
public:
    std::vector<QRegion> regions;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
};

class FieldPresent : public PrompterTest {
protected:
    void SetUp() override {
        PrompterTest::SetUp();
        win = PromptWin::instance();
        win->Canvas1->setGeometry(20, 50, 300, 200);
        win->show();
        QCoreApplication::processEvents();
        win->Canvas1->installEventFilter(&paints);
    }
    void TearDown() override {
        win->Canvas1->removeEventFilter(&paints);
        PrompterTest::TearDown();
    }

    // Shows the rows of the picture from `top` on and presents them.
    bool step(const QImage& picture, int top) {
        win->Canvas1->showStrip(picture, scroll::RowCopy{0, top, 0, 200}, 300, 0x000000);
        paints.regions.clear();
        return win->Canvas1->present();
    }

    QRegion painted() const {
        QRegion all;
        for (const QRegion& r : paints.regions)
            all += r;
        return all;
    }

    // The field's pixels as the window holds them, against a full paint.
    // (only the part of the field given, where nothing lies over it)
    void expectScreenMatchesStrips(const char* when, QRect part = {}) {
        if (part.isNull())
            part = win->Canvas1->rect();
        const QPoint at = win->Canvas1->mapTo(win, part.topLeft());
        const QImage onScreen = win->screen()
                                    ->grabWindow(win->winId(), at.x(), at.y(), part.width(), part.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(onScreen.isNull());
        const QImage expected = win->Canvas1->grab(part).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(onScreen, expected) << when;
    }

    PromptWin* win = nullptr;
    PaintRegions paints;
};

} // namespace

TEST_F(FieldPresent, ScrollStepPaintsOnlyTheNewRowsAndStillShowsEveryPixel) {
    const QImage picture = rowNumbered(10, 300, 2000);
    ASSERT_TRUE(step(picture, 0));
    for (int top : {6, 12, 18, 19}) {
        ASSERT_TRUE(step(picture, top));
        const int move = top == 19 ? 1 : 6;
        EXPECT_EQ(painted(), QRegion(0, 200 - move, 300, move)) << "step to " << top;
        expectScreenMatchesStrips("after a scroll step");
    }
    // A step that moves nothing paints nothing.
    EXPECT_FALSE(step(picture, 19));
    EXPECT_TRUE(paints.regions.empty());
    // A jump paints the field whole.
    ASSERT_TRUE(step(picture, 900));
    EXPECT_EQ(painted(), QRegion(0, 0, 300, 200));
    expectScreenMatchesStrips("after a jump");
}

TEST_F(FieldPresent, TheOutlineStaysWhereItIsWhileTheTextMoves) {
    Globals::showborder = true;
    const QImage picture = rowNumbered(10, 300, 2000);
    step(picture, 0);
    for (int top : {6, 12}) {
        step(picture, top);
        EXPECT_TRUE(painted().contains(QRect(0, 194, 300, 6))) << "new rows";
        EXPECT_LT(area(painted()), 300 * 20) << "the outline's rows and columns, not the whole field";
        expectScreenMatchesStrips("with the outline");
    }
}

TEST_F(FieldPresent, AReadBarOverTheFieldIsLeftOutOfTheMovedPart) {
    // A field wide and tall enough to run under the read bar.
    win->readbar->show();
    win->Canvas1->setGeometry(20, 50, win->width() - 40, 300);
    const QSize field = win->Canvas1->size();
    const QImage picture = rowNumbered(10, field.width(), 2000);
    win->Canvas1->showStrip(picture, scroll::RowCopy{0, 0, 0, field.height()}, field.width(), 0x000000);
    win->Canvas1->present();
    const QRect bar = win->readbar->geometry().translated(-win->Canvas1->pos()) & win->Canvas1->rect();
    ASSERT_FALSE(bar.isEmpty()) << "the read bar lies over the field";
    win->Canvas1->showStrip(picture, scroll::RowCopy{0, 6, 0, field.height()}, field.width(), 0x000000);
    paints.regions.clear();
    win->Canvas1->present();
    EXPECT_TRUE(painted().contains(QRect(0, field.height() - 6, field.width(), 6)));
    // The read bar, the pointer and the speed canvas stand over the field's
    // right end: everything left of them moved.
    EXPECT_TRUE(painted().intersected(QRect(0, 0, bar.left() - 20, field.height() - 6)).isEmpty())
        << "the part left of the bar moved";
    expectScreenMatchesStrips("beside the read bar", QRect(0, 0, bar.left() - 20, field.height()));
}
