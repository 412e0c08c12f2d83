// The main prompter window renders the text loaded into a buffer: the
// buffer's picture and its mirror, the height, the log lines.
#include "app/globals.h"
#include "loaderfixture.h"
#include "picturemeasures.h"

#include <QPainter>

namespace {

using zirtest::inkRows;
using zirtest::textHeight;

// Opaque black, the colour inkRows treats as empty background; a first ink row of -1 means no row
// differs from it.
constexpr QRgb kBack = 0xFF000000;

// The fixture supplies the window, the log check and the recorded dialogs used below.
class WasteToBuffer : public LoaderFixture {};

TEST_F(WasteToBuffer, FillsBufferAndLogs) {
    window->Canvas1->resize(500, 300);
    Globals::myinbuffer = QStringLiteral("Hello");
    Globals::usenamedivider = true;
    window->wastetobuffer(1, "Story");
    ASSERT_FALSE(Globals::myframe[1].isNull());
    // The frame takes the field's 500 width; for a 300-high field it comes out 320 high, not
    // curheight.
    EXPECT_EQ(Globals::myframe[1].size(), QSize(500, 320));
    EXPECT_EQ(Globals::myflipframe[1], Globals::myframe[1].mirrored(true, false));
    // With the name divider on, the expected height is one line of text plus 30.
    EXPECT_EQ(Globals::curheight, textHeight(1) + 30);
    // Rendering into buffer 1 leaves buffer 0 untouched.
    EXPECT_TRUE(Globals::myframe[0].isNull());
    EXPECT_TRUE(logged("Beginning wastetobuffer 1 Story"));
    EXPECT_TRUE(logged("Current Height " + QString::number(Globals::curheight)));

    // After the field changes width, only the buffer rendered next follows it.
    window->Canvas1->resize(360, 300);
    window->wastetobuffer(0, "Next");
    EXPECT_EQ(Globals::myframe[0].width(), 360);
    EXPECT_EQ(Globals::myframe[1].width(), 500);
}

TEST_F(WasteToBuffer, EmptyTextLeavesBufferAsItWas) {
    const QImage before(10, 10, QImage::Format_RGB32);
    Globals::myframe[0] = before;
    Globals::curheight = 123;
    Globals::myinbuffer.clear();
    window->wastetobuffer(0, "x");
    // Equal cache keys mean the very same image was kept, not merely an equal one.
    EXPECT_EQ(Globals::myframe[0].cacheKey(), before.cacheKey());
    EXPECT_EQ(Globals::curheight, 123);
    EXPECT_TRUE(logged("Empty Text 0"));
}

// One word of 200,000 letters once held the program for seconds.
TEST_F(WasteToBuffer, AWordOf200000LettersRendersDownToItsLastRow) {
    window->Canvas1->resize(1920, 1080);
    Globals::myfontsize = 100;
    Globals::myinbuffer = QString(200000, u'x');
    window->wastetobuffer(1, "Word");
    ASSERT_FALSE(Globals::myframe[1].isNull());
    // Over 100000 pixels of height shows the single word wrapped over many rows.
    EXPECT_GT(Globals::curheight, 100000);
    QImage last(1920, 300, QImage::Format_RGB32);
    {
        QPainter p(&last);
        // Only the last 300 rows of the frame, ending at curheight, are copied into the strip at
        // its origin.
        Globals::myframe[1].drawRows(p, QPoint(0, 0), QRect(0, Globals::curheight - 300, 1920, 300));
    }
    // A first ink row other than -1 means text reaches the bottom of the buffer.
    EXPECT_NE(inkRows(last, kBack).first, -1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(WasteToBuffer, ALongScriptRendersWithoutAMessage) {
    window->Canvas1->resize(1920, 300);
    Globals::myfontsize = 100;
    // Twenty thousand one-letter lines at font size 100 give more than 100 pixels per line, hence
    // the 2,000,000 bound.
    Globals::myinbuffer = QStringLiteral("x\r").repeated(20000);
    window->wastetobuffer(0, "Long");
    EXPECT_FALSE(Globals::myframe[0].isNull());
    EXPECT_EQ(Globals::myframe[0].height(), Globals::curheight);
    EXPECT_GT(Globals::curheight, 2000000);
    EXPECT_TRUE(dialogs.messages.empty());
}

} // namespace
