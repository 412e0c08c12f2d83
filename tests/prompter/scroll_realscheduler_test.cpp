// The scroll thread on the real scheduler and the real prompter windows:
// the event loop drives it, it draws into the main window's prompt field,
// ends when told and unwinds when killed in the middle of a wait. Every
// wait here is for a state, with a safety limit far above what it needs.
#include "prompter/myscroll.h"
#include "prompterfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace {

constexpr int kSafetyMillis = 30000;

// Picture rows carry their own number in the pixel's colour, so a strip in
// the field tells which rows it came from.
QImage numberedPicture(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        std::fill(line, line + width, qRgb(y & 0xFF, (y >> 8) & 0xFF, 0x80));
    }
    return img;
}

int rowOf(QRgb pixel) {
    return qRed(pixel) | (qGreen(pixel) << 8);
}

class ScrollOnRealScheduler : public PrompterTest {
protected:
    void SetUp() override {
        PrompterTest::SetUp();
        platform::Clock::install(nullptr); // the scheduler sleeps on real time
        win = PromptWin::instance();
        field = win->Canvas1->size();
        ASSERT_GT(field.height(), 0);
        const QImage picture = numberedPicture(field.width(), field.height() + 4000);
        Globals::myframe = {picture, picture};
        Globals::myflipframe = {picture, picture};
        Globals::curheight = picture.height();
        Globals::readbarheight = 185;
        Globals::readbarinc = 1.85;
    }

    void TearDown() override {
        if (Globals::newscroll)
            Globals::newscroll->Kill();
        Globals::newscroll.reset();
        PrompterTest::TearDown();
    }

    // Runs the event loop until `done` holds; false if the safety limit
    // ran out first.
    static bool runUntil(const std::function<bool()>& done) {
        if (done())
            return true;
        QDeadlineTimer limit(kSafetyMillis);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (done() || limit.hasExpired())
                loop.quit();
        });
        poll.start(2);
        loop.exec();
        return done();
    }

    // A few turns of the event loop, whatever they bring.
    static void spin(int turns) {
        for (int i = 0; i < turns; ++i) {
            QEventLoop loop;
            QTimer::singleShot(1, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }

    bool logged(const QString& text) const {
        for (const QString& line : logLines())
            if (line.endsWith(text))
                return true;
        return false;
    }

    PromptWin* win = nullptr;
    QSize field;
};

} // namespace

TEST_F(ScrollOnRealScheduler, ScrollsAtDelayZeroAndEndsCleanly) {
    Globals::promptmove = 3;
    Globals::promptdelay = 0;
    win->startrunning();
    ASSERT_TRUE(Globals::newscroll && Globals::newscroll->isRunning());

    ASSERT_TRUE(runUntil([] { return Globals::curpos >= 60; })) << "stuck at " << Globals::curpos;
    // The thread is suspended either after a step's move or while it waits
    // to present the strip it has just copied.
    const QImage shownField = win->Canvas1->strips().toImage();
    const int shown = rowOf(shownField.pixel(0, 0));
    EXPECT_TRUE(shown == Globals::curpos || shown == Globals::curpos - Globals::promptmove)
        << "field shows row " << shown << " at position " << Globals::curpos;
    EXPECT_EQ(rowOf(shownField.pixel(0, field.height() - 1)), shown + field.height() - 1);
    // Some 60 rows into a script of thousands: nearly all of it still to read.
    const int share = win->barlabel->text().toInt();
    EXPECT_TRUE(share >= 90 && share < 100) << win->barlabel->text().toStdString();

    Globals::mygoing = false;
    ASSERT_TRUE(runUntil([] { return !Globals::newscroll->isRunning(); }));
    EXPECT_TRUE(logged(QStringLiteral("Starting Thread Run")));
    EXPECT_TRUE(logged(QStringLiteral("End Tread")));

    const int stoppedAt = Globals::curpos;
    QCoreApplication::processEvents();
    EXPECT_EQ(Globals::curpos, stoppedAt) << "nothing moves once the thread has ended";
}

TEST_F(ScrollOnRealScheduler, PausedRunStandsStillUntilResumed) {
    Globals::promptmove = 3;
    Globals::promptdelay = 0;
    win->startrunning();
    Globals::myrunning = false;
    Globals::curpos = 0;
    // A few turns of the event loop while paused: the thread keeps looping
    // but neither moves nor ends.
    spin(20);
    EXPECT_EQ(Globals::curpos, 0);
    EXPECT_TRUE(Globals::newscroll->isRunning());

    win->startrunning(); // un-pauses the live loop
    ASSERT_TRUE(runUntil([] { return Globals::curpos >= 30; }));
}

TEST_F(ScrollOnRealScheduler, KillInTheMiddleOfAWaitUnwindsAtOnce) {
    Globals::promptmove = 7;
    Globals::promptdelay = 600 * 1000 * 1000; // ten minutes a step
    win->startrunning();
    // The first step moves, then the thread sleeps out the rest of it.
    ASSERT_TRUE(runUntil([] { return Globals::curpos == 7; }));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Globals::newscroll->isRunning());

    Globals::newscroll->Kill();
    EXPECT_FALSE(Globals::newscroll->isRunning()) << "the killed stack is gone when Kill returns";
    EXPECT_FALSE(logged(QStringLiteral("End Tread"))) << "a killed loop never reaches its end";

    // mygoing is still set, yet a start runs the same thread object again.
    const myscroll* thread = Globals::newscroll.get();
    Globals::promptdelay = 0;
    win->startrunning();
    EXPECT_EQ(Globals::newscroll.get(), thread);
    ASSERT_TRUE(Globals::newscroll->isRunning());
    ASSERT_TRUE(runUntil([] { return Globals::curpos >= 21; }));
}
