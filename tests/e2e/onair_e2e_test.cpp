// What the prompter shows is what is on air: a story cued or a position
// jumped to while the run is paused shows at once, the pause sign stands
// exactly while the run is paused, and the "*" key cues the next story
// without the hand-off passing over it.
#include "e2efixture.h"

#include <QDeadlineTimer>
#include <cstdlib>

namespace {

// Where the parts of the main prompter window sit, counted from its top
// left corner.
const QRect kField(20, 50, 540, 430);
const QRect kPauseSign(26, 5, 170, 36);
// In the control window, the menu bar included.
const QPoint kOrderRow2{100, 230};
const QPoint kJumpToItem{118, 425};

// The three looks the stories are told apart by: lines of full blocks (most
// of a band of the field lit), lines of upper half blocks (about half as
// much), lines of full stops (next to nothing).
enum class Look { Unknown, Blocks, HalfBlocks, Dots };

const char* lookName(Look l) {
    switch (l) {
    case Look::Blocks:
        return "blocks";
    case Look::HalfBlocks:
        return "half blocks";
    case Look::Dots:
        return "dots";
    case Look::Unknown:
        break;
    }
    return "?";
}

// Lines of varying length, so that a jump of any distance changes the picture.
QByteArray storyOf(const char* glyph, int lines) {
    static const int widths[] = {16, 12, 18, 10, 15, 17, 11, 16, 13, 18, 12, 14};
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        for (int n = 0; n < widths[i % std::size(widths)]; ++n)
            text += glyph;
        text += '\n';
    }
    return text;
}

// The share of the area's pixels that hold ink: far from the background
// colour (the window's, beside the field), whichever colours the prompter
// shows.
double inkShare(const QImage& shot, const QRect& area, QRgb backgroundPixel) {
    const int background = lightness(backgroundPixel);
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += std::abs(lightness(shot.pixel(x, y)) - background) > 100 ? 1 : 0;
    return double(ink) / double(area.width() * area.height());
}

// Read over two whole lines (see OnAir::band), upper half blocks light about
// 0.4 of the band wherever the lines stand, full blocks about twice that.
Look lookOf(double share) {
    if (share > 0.6)
        return Look::Blocks;
    if (share > 0.2 && share < 0.55)
        return Look::HalfBlocks;
    if (share < 0.03)
        return Look::Dots;
    return Look::Unknown;
}

int redPixels(const QImage& shot, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60 ? 1 : 0;
        }
    return n;
}

class OnAir : public E2ETest {
protected:
    void writeStories() {
        writeScript("01.txt", storyOf("\u2588", 24));
        writeScript("02.txt", storyOf(".", 36));
        writeScript("03.txt", storyOf("\u2580", 24));
    }
    void writeRunPrefs() {
        // No name bands between the stories, so a band of the field shows
        // one story's look or the join of two.
        writePrefs({{"Folder Mode Root", scriptFolder()},
                    {"Warn On Startup", "false"},
                    {"Usenamedividers", "false"},
                    {"FontSize", "36"},
                    {"My Speed Moves", "0,1,1,1,1,2,3,4,5,10,10"},
                    {"My Speed Delays", "0,10000,5000,2500,0,0,0,0,0,0,0"}});
    }
    void startRun() {
        openSideBySide(control, prompt);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(waitForSourceRows(control, scriptFiles()));
        key(control, "ctrl+t");
        key(control, "ctrl+p");
        ASSERT_TRUE(waitForLog("Starting Thread Run"));
        pause(500);
    }
    QRect onScreen(const QRect& r) const { return r.translated(geometry(prompt).topLeft()); }
    // A band across the middle of the field, where each story shows its look.
    // It is two lines high (a line of the stories is 41 pixels at their type
    // size), so that its share of ink does not depend on where the scrolling
    // lines stand in it: a loaded machine takes few screenshots of a story,
    // and each must tell its look.
    QRect band() const { return onScreen(QRect(kField.x() + 10, kField.y() + 180, 500, 82)); }
    QImage fieldOf(const QImage& shot) const { return shot.copy(onScreen(kField)); }
    // How much of the band holds ink.
    double bandInk(const QImage& shot) const {
        return inkShare(shot, band(), shot.pixel(onScreen(QRect(8, 300, 1, 1)).topLeft()));
    }
    bool signUp(const QImage& shot) const { return redPixels(shot, onScreen(kPauseSign)) > 50; }

    // Waits until the field differs from `before`; the screenshot that shows it.
    QImage waitForChange(const QImage& before, int ms = 3000) {
        QDeadlineTimer deadline(ms);
        QImage shot;
        do {
            shot = screenshot();
            if (fieldOf(shot) != before)
                break;
            pause(100);
        } while (!deadline.hasExpired());
        return shot;
    }

    QString control;
    QString prompt;
};

TEST_F(OnAir, PausedJumpsShowAtOnceAndThePauseSignStandsExactlyWhilePaused) {
    writeStories();
    writeRunPrefs();
    startRun();
    if (HasFatalFailure())
        return;

    key(prompt, "space");
    pause(600);
    QImage shot = screenshot();
    EXPECT_TRUE(signUp(shot)) << "paused, with no pause sign";
    const QImage paused = fieldOf(shot);
    pause(500);
    EXPECT_EQ(fieldOf(screenshot()), paused) << "the text moves while paused";

    // Page Dwn while paused moves the text at once, and it stays there.
    key(control, "ctrl+bracketright");
    shot = waitForChange(paused);
    keepShot(shot, "onair-paused-page-down");
    const QImage jumped = fieldOf(shot);
    EXPECT_NE(jumped, paused) << "Page Dwn while paused did not show";
    EXPECT_TRUE(signUp(shot));
    pause(500);
    EXPECT_EQ(fieldOf(screenshot()), jumped) << "the text moves while paused";

    // Another row, "Jump to Item": the run starts there, moving, and the
    // sign goes.
    click(control, kOrderRow2.x(), kOrderRow2.y());
    pause(300);
    click(control, kJumpToItem.x(), kJumpToItem.y());
    ASSERT_TRUE(waitForLog("Starting Thread Run", 2));
    shot = waitForChange(jumped, 3000);
    pause(300);
    shot = screenshot();
    keepShot(shot, "onair-jump-to-item");
    EXPECT_EQ(lookOf(bandInk(shot)), Look::Dots) << bandInk(shot);
    EXPECT_FALSE(signUp(shot)) << "the pause sign stands over a running text";
    const QImage running = fieldOf(shot);
    pause(800);
    shot = screenshot();
    EXPECT_NE(fieldOf(shot), running) << "the run does not move after Jump to Item";
    EXPECT_FALSE(signUp(shot));

    // Paused again: the sign is back.
    key(prompt, "space");
    pause(600);
    EXPECT_TRUE(signUp(screenshot()));
    EXPECT_EQ(m_program.state(), QProcess::Running);
}

TEST_F(OnAir, StarCuesTheNextStoryAndEveryStoryShowsInOrder) {
    writeStories();
    writeRunPrefs();
    startRun();
    if (HasFatalFailure())
        return;
    key(prompt, "7");
    pause(300);
    // Early in the first story: the second is cued at once.
    key(prompt, "asterisk");
    ASSERT_TRUE(waitForLog("Beginning wastetobuffer 1 02.txt"));

    // The looks seen in the band, one entry per change, until the run ends.
    std::vector<Look> seen;
    QDeadlineTimer deadline(90000);
    while (logCount("End Tread") == 0 && !deadline.hasExpired()) {
        const QImage shot = screenshot();
        const Look look = lookOf(bandInk(shot));
        if (look != Look::Unknown && (seen.empty() || seen.back() != look)) {
            seen.push_back(look);
            keepShot(shot, QStringLiteral("onair-star-%1").arg(seen.size()));
        }
        pause(100);
    }
    std::string order;
    for (Look l : seen)
        order += std::string(lookName(l)) + ", ";
    // The stories in order: blocks, then dots, then half blocks; the joins
    // of two stories may pass for another look on the way.
    const Look wanted[] = {Look::Blocks, Look::Dots, Look::HalfBlocks};
    std::size_t next = 0;
    for (Look l : seen)
        if (next < std::size(wanted) && l == wanted[next])
            ++next;
    EXPECT_EQ(next, std::size(wanted)) << "seen: " << order;
    EXPECT_EQ(logCount("Beginning wastetobuffer 1 02.txt"), 1) << "the second story was loaded twice";
    EXPECT_EQ(logCount("Beginning wastetobuffer 0 03.txt"), 1);
}

} // namespace
