// New settings reach every part of the prompter windows at once: the header
// canvases are drawn again as their mode and mirror ask, and the script on
// air is laid out again for a field or colours that changed.
#include "prompter/bufferrender.h"
#include "prompter/myscroll.h"
#include "prompter/scrollhost.h"
#include "prompterfixture.h"

namespace {

// The main window's field, as the scroll thread draws it: which picture
// went on it, from which row, and how often it was brought to the screen.
class FieldHost : public scroll::ScrollHost {
public:
    bool mirror = false;
    qint64 picture = 0;
    scroll::RowCopy copy;
    int presents = 0;
    QSize fieldSize() override { return PromptWin::instance()->Canvas1->size(); }
    bool fieldVisible(int i) override { return i == 0; }
    void showStrip(int, const script::ScriptPicture& p, const scroll::RowCopy& c, int, Color) override {
        picture = p.cacheKey();
        copy = c;
    }
    bool mirrored(int) override { return mirror; }
    void presentField(int) override { ++presents; }
    std::int64_t refreshPeriodMicros() override { return 16667; }
    QImage* readBar(int) override { return nullptr; }
    void setBarLabel(int, const QString&) override {}
    void presentBar(int) override {}
    void logit(const QString&) override {}
    void gonextscript() override {}
    void gonextnrsscript() override {}
};

class ApplySettings : public PrompterTest {
protected:
    void SetUp() override {
        PrompterTest::SetUp();
        Globals::myfontname = QStringLiteral("DejaVu Sans");
        Globals::myfontsize = 36;
        Globals::usenamedivider = false;
        Globals::mybackcolor = 0x000000;
        Globals::mytextcolor = 0xFFFFFF;
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("A line of the story on air, long enough to wrap in a narrow field.\r");
        Globals::myinbuffer = text;
        ASSERT_TRUE(prompter::renderIntoBuffer(*PromptWin::instance(), 0, QStringLiteral("Weather")));
    }
};

TEST_F(ApplySettings, AFieldThatChangedSizeShowsTheScriptOnAirAtItsNewSize) {
    PromptWin* w = PromptWin::instance();
    const int before = Globals::curheight; // the text's height
    Globals::curpos = before / 2;
    w->Canvas1->setGeometry(20, 50, 1820, 1030);
    w->applysettings();
    EXPECT_EQ(Globals::myframe[0].width(), 1820);
    EXPECT_EQ(Globals::myflipframe[0].width(), 1820);
    EXPECT_GE(Globals::myframe[0].height(), 1030 + 20);
    const int after = Globals::curheight;
    EXPECT_LT(after, before) << "wider lines wrap less";
    EXPECT_NEAR(Globals::curpos, after / 2, 2) << "the same place in the text";

    // Nothing changed: nothing is laid out again.
    const qint64 key = Globals::myframe[0].cacheKey();
    w->applysettings();
    EXPECT_EQ(Globals::myframe[0].cacheKey(), key);
}

TEST_F(ApplySettings, TheScriptOnAirTakesTheColoursOfTheWindowsMode) {
    PromptWin* w = PromptWin::instance();
    w->mymode = 1;
    w->applysettings();
    EXPECT_EQ(Globals::mybackcolor, 0xFFFFFFu);
    const QImage picture = Globals::myframe[0].toImage();
    EXPECT_EQ(picture.pixel(picture.width() - 1, picture.height() - 1) & 0xFFFFFF, 0xFFFFFFu);
}

// A run that has ended leaves its last picture on the field, and no scroll
// thread draws it again: the new colours and mirror are drawn at once. A
// run going draws them itself.
TEST_F(ApplySettings, WithNoRunGoingTheFieldShowsTheNewColoursAndMirrorAtOnce) {
    FieldHost host;
    scroll::ScrollHost::install(&host);
    Globals::newscroll = std::make_shared<myscroll>(); // a run went before
    Globals::curpos = 120;
    PromptWin* w = PromptWin::instance();

    Globals::mygoing = true;
    w->mymode = 1;
    w->applysettings();
    EXPECT_EQ(host.presents, 0) << "a run going draws its own field";

    Globals::mygoing = false;
    w->mymode = 0;
    host.mirror = true;
    w->applysettings();
    EXPECT_EQ(host.presents, 1);
    EXPECT_EQ(host.picture, Globals::myflipframe[0].cacheKey())
        << "not the mirrored script in its new colours";
    const QImage shown = Globals::myflipframe[0].toImage();
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1) & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(host.copy.srcY, Globals::curpos) << "not where the run stopped";
    EXPECT_EQ(host.copy.rows, w->Canvas1->height());

    Globals::newscroll.reset();
    scroll::ScrollHost::install(nullptr);
}

TEST_F(ApplySettings, HeaderCanvasesAreDrawnAgainAsTheirMirrorAsks) {
    PromptWin* w = PromptWin::instance();
    w->curfile_dis->update(QStringLiteral("Weather"), QStringLiteral("B1"));
    w->speedfield->update(QStringLiteral("5"), QString());
    w->timefield->update(QStringLiteral("9:05:07"));
    const QImage name = w->curfile_dis->namepict;
    const QImage speed = w->speedfield->namepict;
    const QImage clock = w->timefield->clockpict;
    w->curfile_dis->mirror = 1;
    w->speedfield->mirror = 1;
    w->timefield->mirror = 1;
    w->applysettings();
    EXPECT_EQ(w->curfile_dis->namepict, name.mirrored(true, false));
    EXPECT_EQ(w->speedfield->namepict, speed.mirrored(true, false));
    EXPECT_EQ(w->timefield->clockpict, clock.mirrored(true, false));
}

TEST_F(ApplySettings, AVisibleFurtherWindowTakesTheMainFieldsPlace) {
    Promptwin2::instance()->show();
    PromptWin::instance()->Canvas1->setGeometry(30, 60, 700, 500);
    PromptWin::instance()->applysettings();
    EXPECT_EQ(Promptwin2::instance()->Canvas1->geometry(), QRect(30, 60, 700, 500));
}

} // namespace
