// Stepping a run through the prompting order.
#include "qstringprint.h"
#include "runfixture.h"
#include "script/scriptpreparer.h"

#include <QCheckBox>
#include <QTest>

namespace {

class RunStep : public RunTest {
protected:
    void startThree() {
        addScripts({"a.txt", "b.txt", "c.txt"});
        win->startprompting();
        ASSERT_TRUE(scrolling());
    }
    // The scroll thread flips the buffer when it reaches the preloaded picture.
    static void switchBuffers() { Globals::currentbuffer = 1 - Globals::currentbuffer; }
};

TEST_F(RunStep, WholeOrderPlaysAndEndsPaused) {
    startThree();
    const QStringList expected[] = {{"-", kOnAir, ""}, {"-", "-", kOnAir}, {"-", "-", "-"}};
    const int buffers[] = {1, 0};
    for (int i = 0; i < 3; ++i) {
        Globals::myframe[buffers[i % 2]] = QImage();
        win->gonextscript();
        EXPECT_EQ(markers(), expected[i]) << "step " << i;
        if (i < 2) {
            EXPECT_FALSE(Globals::myframe[buffers[i]].isNull()) << "the next script goes to the other buffer";
            EXPECT_EQ(win->curfile_dis->toPlainText(), i == 0 ? "b.txt" : "c.txt");
            EXPECT_TRUE(Globals::myrunning);
        }
        switchBuffers();
    }
    EXPECT_FALSE(Globals::myrunning);
    EXPECT_FALSE(Globals::mygoing);
    EXPECT_EQ(Globals::currow, 2);
    EXPECT_EQ(win->runlistbt->text(), "Start Prompting");
    EXPECT_EQ(win->Statustext->text(), "Paused");
    EXPECT_EQ(win->Statustext->TextColor(), 0xFF0000u);
}

TEST_F(RunStep, LoopGoesBackToTheFirstRow) {
    startThree();
    win->LoopBox->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        win->gonextscript();
        switchBuffers();
    }
    EXPECT_EQ(markers(), (QStringList{kOnAir, "-", "-"}));
    EXPECT_EQ(Globals::currow, 0);
    EXPECT_TRUE(Globals::myrunning);
    EXPECT_TRUE(Globals::mygoing);
}

TEST_F(RunStep, OneRowLoopsOntoItself) {
    addScripts({"a.txt"});
    win->LoopBox->setChecked(true);
    win->startprompting();
    Globals::myframe[1] = QImage();
    win->gonextscript();
    EXPECT_EQ(markers(), (QStringList{kOnAir}));
    EXPECT_FALSE(Globals::myframe[1].isNull());
}

TEST_F(RunStep, PausedStepOnlyFindsTheRowOnAir) {
    startThree();
    win->rundownlist->MoveRow(0, 3); // the on-air row moves to the end
    Globals::myrunning = false;
    Globals::myframe[1] = QImage();
    win->gonextscript();
    EXPECT_EQ(Globals::currow, 2);
    EXPECT_EQ(markers(), (QStringList{"", "", kOnAir}));
    EXPECT_TRUE(Globals::myframe[1].isNull());
}

// Scripts that once held the run for seconds, or were refused as too long,
// are handed off to and go on air: one word of 200,000 letters, and a
// script of 20,000 words.
TEST_F(RunStep, AHugeWordOrAVeryLongScriptIsHandedOffAndGoesOnAir) {
    startThree();
    Globals::myfontsize = 100;
    QString words;
    for (int i = 0; i < 20000; ++i)
        words += (i % 12 == 11) ? QStringLiteral("word.\n") : QStringLiteral("word ");
    for (const QString& text : {QString(200000, u'x'), words}) {
        QFile file(folder() + "b.txt");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        Globals::currow = 0;
        win->rundownlist->setCell(0, 0, kOnAir);
        win->rundownlist->setCell(1, 0, QString());
        Globals::currentbuffer = 0;
        win->gonextscript();
        EXPECT_EQ(markers().value(1), kOnAir) << text.size();
        EXPECT_FALSE(Globals::myframe[1].isNull());
        EXPECT_EQ(Globals::myframe[1].height(), Globals::curheight);
        EXPECT_GT(Globals::curheight, 100000);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(RunStep, FailedLoadPutsABlankNamedPictureInTheOtherBuffer) {
    startThree();
    QFile::remove(folder() + "b.txt");
    // What the other buffer held before must never come on air again.
    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    Globals::myframe[1] = red;
    win->gonextscript();

    EXPECT_EQ(markers(), (QStringList{"-", "", ""}));
    EXPECT_EQ(Globals::currow, 1);
    EXPECT_EQ(win->curfile_dis->toPlainText(), "a.txt");
    EXPECT_TRUE(dialogs.messages.empty());
    const QImage blank = Globals::myframe[1].toImage();
    ASSERT_FALSE(blank.isNull());
    EXPECT_NE(blank.size(), QSize(64, 64));
    // The band with the name on top, nothing but background below it.
    EXPECT_EQ(blank.pixel(2, 2) & 0xFFFFFF, 0x0000FFu);
    for (int y = Globals::mydivfontsize + 12; y < blank.height(); y += 7)
        for (int x = 0; x < blank.width(); x += 5)
            ASSERT_EQ(blank.pixel(x, y) & 0xFFFFFF, 0u) << x << "," << y;

    switchBuffers();
    win->gonextscript();
    EXPECT_EQ(markers(), (QStringList{"-", "-", kOnAir}));
}

TEST_F(RunStep, PreviousStepsBackButNotBeforeTheFirstRow) {
    startThree();
    Globals::myframe[1] = QImage();
    win->gopreviousscript();
    EXPECT_EQ(markers(), (QStringList{kOnAir, "", ""}));
    EXPECT_EQ(Globals::currow, 0);
    EXPECT_TRUE(Globals::myframe[1].isNull());
    EXPECT_TRUE(Globals::myrunning);

    win->gonextscript();
    switchBuffers();
    win->gonextscript();
    switchBuffers();
    win->gopreviousscript();
    EXPECT_EQ(markers(), (QStringList{"-", kOnAir, "-"}));
    EXPECT_EQ(Globals::currow, 1);
}

TEST_F(RunStep, PreviousFromTheLastRowNeverEndsTheRun) {
    startThree();
    win->rundownlist->setCell(0, 0, QString());
    win->rundownlist->setCell(2, 0, kOnAir);
    win->gopreviousscript();
    EXPECT_EQ(markers(), (QStringList{"", kOnAir, "-"}));
    EXPECT_TRUE(Globals::mygoing);
}

TEST_F(RunStep, ClearingTheOrderDuringARunEndsItAtTheNextHandOff) {
    startThree();
    win->gonextscript();
    win->rundownlist->DeleteAllRows();
    deliverQueued();
    EXPECT_EQ(Globals::currow, -1);
    win->gonextscript();
    EXPECT_FALSE(Globals::mygoing);
    EXPECT_EQ(win->Statustext->text(), "Paused");
}

TEST_F(RunStep, RemovingTheLastRowOnAirKeepsTheRowInsideTheOrder) {
    startThree();
    win->gonextscript();
    switchBuffers();
    win->gonextscript();
    win->rundownlist->RemoveRow(2);
    deliverQueued();
    EXPECT_EQ(Globals::currow, 1);
    // Moving a row takes it out for a moment; that is no removal.
    win->rundownlist->MoveRow(1, 0);
    deliverQueued();
    EXPECT_EQ(Globals::currow, 1);
    switchBuffers();
    win->gonextscript();
    EXPECT_FALSE(Globals::mygoing);
}

TEST_F(RunStep, LongOrderKeepsThreePlayedRowsInView) {
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("s%1.txt").arg(i, 2, 10, QLatin1Char('0'));
    addScripts(names);
    win->startprompting();
    for (int i = 0; i < 10; ++i) {
        win->gonextscript();
        switchBuffers();
    }
    ASSERT_EQ(Globals::currow, 10);
    EXPECT_EQ(win->rundownlist->rowAt(0), 7);
}

} // namespace

namespace {

// The row the hand-off will load is made ready ahead of it, from the order
// as it stands; a change of the order in between is followed.
TEST_F(RunStep, NextRowIsPreparedAheadAndTheHandOffTakesIt) {
    startThree();
    script::ScriptPreparer& preparer = PromptWin::instance()->preparer();
    const auto waitReady = [&] {
        for (int i = 0; i < 2000 && !preparer.ready(); ++i)
            QTest::qWait(5);
        return preparer.ready();
    };
    win->preparenextscript();
    EXPECT_EQ(preparer.requestedKey(), folder() + "b.txt");
    ASSERT_TRUE(waitReady());
    win->gonextscript();
    EXPECT_FALSE(preparer.ready()) << "the hand-off took the prepared script";
    EXPECT_EQ(win->curfile_dis->toPlainText(), "b.txt");
    EXPECT_TRUE(logged("Beginning wastetobuffer 1 b.txt"));
    switchBuffers();

    // b is on air; c would be next, but the operator moves a up below b.
    win->preparenextscript();
    EXPECT_EQ(preparer.requestedKey(), folder() + "c.txt");
    ASSERT_TRUE(waitReady());
    win->rundownlist->MoveRow(0, 2);
    win->gonextscript();
    EXPECT_EQ(win->curfile_dis->toPlainText(), "a.txt") << "the order as it is now";
    switchBuffers();

    // The last row on air with Loop ticked: the first row (now b) follows.
    setMarkers({"-", "-", kOnAir});
    win->LoopBox->setChecked(true);
    win->preparenextscript();
    EXPECT_EQ(preparer.requestedKey(), folder() + "b.txt");
    // Without Loop the run ends there: nothing is asked for.
    win->LoopBox->setChecked(false);
    preparer.drop();
    win->preparenextscript();
    EXPECT_EQ(preparer.requestedKey(), QString());
}

} // namespace
