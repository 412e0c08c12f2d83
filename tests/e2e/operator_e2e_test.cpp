// The folder page as a new operator uses it: lists clicked, keys typed while
// any control has the focus, lists saved and opened, the buttons read.
#include "e2efixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>

namespace {

// Places in the control window, counted from its top-left corner (the menu
// bar included), as the form lays them out.
const QRect kOrderList(9, 187, 217, 204);
const QRect kSourceList(354, 243, 224, 233);
const QPoint kOrderRow[] = {{100, 200}, {100, 230}, {100, 260}};
const QPoint kOrderMarker3{15, 260};
const QPoint kSourceRow2{450, 286};
const QPoint kClearAll{190, 488};
const QPoint kRefresh{465, 488};
const QRect kStatus(11, 18, 129, 28);
const QRect kAddAtEnd(233, 195, 110, 40);
const QRect kAddAll(232, 325, 110, 31);
const QRect kNewScript(233, 373, 110, 22);
const QRect kEditScript(233, 398, 110, 22);
// The script name's canvas in the prompter window's header.
const QRect kHeaderName(206, 0, 329, 40);

// Pixels as dark as a caption's letters: an enabled button shows black
// text, a disabled one only grey.
int blackPixels(const QImage& shot, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += lightness(shot.pixel(x, y)) < 60 ? 1 : 0;
    return n;
}

bool enabled(const QImage& shot, const QRect& button) {
    return blackPixels(shot, button) > 20;
}

// Rows from the first to the last that hold light pixels.
int lightHeight(const QImage& image, const QRect& area) {
    int top = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (lightness(image.pixel(x, y)) > 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

class Operator : public E2ETest {
protected:
    void writeThreeScripts() {
        for (const char* name : {"alpha.txt", "bravo.txt", "charlie.txt"})
            writeScript(QString::fromLatin1(name), "A story of a few lines.\nAnother line.\nThe end.\n");
    }
    void writePlainPrefs() {
        writePrefs({{"Folder Mode Root", scriptFolder()}, {"Warn On Startup", "false"}});
    }
    void start() {
        startBesidePrompter(control);
        ASSERT_FALSE(window("ZIR Prompt").isEmpty());
    }
    // The control window as it is on screen now.
    QImage controlShot() const { return screenshot().copy(geometry(control)); }
    void clickControl(QPoint at) const { click(control, at.x(), at.y()); }
    // Keys typed into whichever window has the focus now.
    void type(const QString& keys) const { xdotool({"key", keys}); }

    // The status reads "Running" in green; "Paused" blinks red and white.
    bool waitForStatus(bool running) const {
        // Three screenshots in a row take seconds on a loaded machine.
        QDeadlineTimer deadline(20000);
        int steady = 0;
        while (!deadline.hasExpired()) {
            const bool green = greenPixels(controlShot(), kStatus) > 30;
            steady = green == running ? steady + 1 : 0;
            if (steady >= 3)
                return true;
            pause(150);
        }
        return false;
    }
    // The dialog window of that name, focused for keys.
    QString dialog(const QString& name) const {
        const QString win = window(name);
        if (!win.isEmpty())
            focus(win);
        pause(300);
        return win;
    }

    // Open List through its dialog: the file typed into the name field, or
    // with none, the first file the dialog offers in the folder it starts in
    // (from the name field back to the file view, take the file). False when
    // the dialog did not open a list.
    bool openList(const QString& typed = QString()) {
        focus(control);
        type("ctrl+o");
        if (dialog("Open").isEmpty())
            return false;
        if (typed.isEmpty()) {
            type("shift+Tab");
            type("space");
        } else {
            xdotool({"type", "--delay", "5", typed});
        }
        pause(200);
        type("Return");
        QDeadlineTimer deadline(3000);
        while (!xdotool({"search", "--onlyvisible", "--name", "^Open$"}).isEmpty()) {
            if (deadline.hasExpired()) {
                type("Escape");
                pause(300);
                return false;
            }
            pause(50);
        }
        pause(500);
        return true;
    }

    QString control;
};

TEST_F(Operator, ClickedOrderListKeepsShowingItsRows) {
    writeThreeScripts();
    writePlainPrefs();
    start();
    // All three listed, so that adding all adds three.
    ASSERT_TRUE(waitForSourceRows(control, 3));
    type("ctrl+t");
    pause(300);
    // Three lines each time: two names and the selection bar with the third.
    for (QPoint row : {kOrderRow[1], kOrderRow[0], kOrderRow[2]}) {
        clickControl(row);
        pause(300);
        EXPECT_EQ(darkBands(controlShot(), kOrderList), 3) << "the rows went blank after a click";
    }

    clickControl(kOrderMarker3);
    for (const char* k : {"Right", "Right", "End", "Up", "Left"})
        type(QString::fromLatin1(k));
    pause(300);
    EXPECT_EQ(darkBands(controlShot(), kOrderList), 3) << "the rows went blank after keys";

    clickControl(kClearAll);
    pause(300);
    type("ctrl+t");
    pause(300);
    clickControl(kOrderRow[0]);
    pause(300);
    const QImage shot = controlShot();
    EXPECT_EQ(darkBands(shot, kOrderList), 3) << "the rows stayed blank after Clear All";
    EXPECT_EQ(darkBands(shot, kSourceList), 0);
}

// A run driven from the control window's keyboard alone, with the order list
// clicked first, so the list holds the focus throughout.
TEST_F(Operator, KeyboardRunsTheShowWhileTheOrderListHasTheFocus) {
    writeThreeScripts();
    writePlainPrefs();
    start();
    // All three listed, so that adding all adds three.
    ASSERT_TRUE(waitForSourceRows(control, 3));
    type("ctrl+t");
    pause(300);
    clickControl(kOrderRow[0]);
    pause(300);
    type("ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    focus(control);
    EXPECT_TRUE(waitForStatus(true)) << "the run did not start moving";

    int speeds = speedLines();
    type("5");
    EXPECT_TRUE(waitForSpeedLines(++speeds)) << "a digit did not set the speed";
    type("Down");
    EXPECT_TRUE(waitForSpeedLines(++speeds)) << "the down arrow did not change the speed";

    type("space");
    EXPECT_TRUE(waitForStatus(false)) << "the space bar did not pause";
    type("space");
    EXPECT_TRUE(waitForStatus(true)) << "the space bar did not resume";
    type("3");
    EXPECT_TRUE(waitForSpeedLines(++speeds));
    // The order list still shows its rows, the first one on air.
    EXPECT_EQ(darkBands(controlShot(), kOrderList), 3);
}

// Digits typed with a list focused set the speed and leave the list's
// selection where the operator put it; the arrows still move it and
// Backspace still removes the order list's selected row.
TEST_F(Operator, DigitsWithAListFocusedLeaveItsSelection) {
    for (const char* name : {"1 Intro.txt", "2 Weather.txt", "3 Sport.txt"})
        writeScript(QString::fromLatin1(name), "A story of a few lines.\nAnother line.\nThe end.\n");
    writePlainPrefs();
    start();
    ASSERT_TRUE(waitForSourceRows(control, 3));
    const struct {
        const char* list;
        QPoint row;
        QRect area;
    } lists[] = {{"source list", kSourceRow2, kSourceList}, {"order list", kOrderRow[1], kOrderList}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        // Add All moves the source list's rows into the prompting order.
        if (l.area == kOrderList) {
            type("ctrl+t");
            pause(300);
        }
        clickControl(l.row);
        pause(300);
        const QImage before = controlShot().copy(l.area);
        int speeds = speedLines();
        for (const char* digit : {"3", "1", "2"}) {
            type(QString::fromLatin1(digit));
            EXPECT_TRUE(waitForSpeedLines(++speeds)) << "the digit did not reach the key map";
        }
        pause(300);
        const QImage after = controlShot().copy(l.area);
        keepShot(after, QString("operator-digits-") + QString(l.list).replace(' ', '-'));
        EXPECT_EQ(after, before) << "a digit moved the selection";
        type("Down");
        pause(300);
        EXPECT_NE(controlShot().copy(l.area), before) << "the down arrow no longer moves the selection";
    }
    type("BackSpace");
    pause(300);
    EXPECT_EQ(darkBands(controlShot(), kOrderList), 2) << "Backspace removed no row";
}

// Save puts the list where Open looks, and Open offers it.
TEST_F(Operator, SavedListIsOfferedByOpen) {
    writeThreeScripts();
    writePlainPrefs();
    m_autoDialogs = false;
    start();
    type("ctrl+t");
    pause(300);
    type("ctrl+s");
    ASSERT_FALSE(dialog("Save As").isEmpty());
    type("Return"); // the default name, in the documents folder
    const QString saved = QDir(documentsFolder()).filePath("My List.pmt");
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(saved) && !deadline.hasExpired())
        pause(50);
    ASSERT_TRUE(QFile::exists(saved)) << "the list was not saved as a list file in the documents folder";

    focus(control);
    clickControl(kClearAll);
    pause(300);
    EXPECT_EQ(darkBands(controlShot(), kOrderList), 0);
    ASSERT_TRUE(openList()) << "the saved list was not offered";
    EXPECT_EQ(darkBands(controlShot(), kOrderList), 3);
}

// Rows opened from a list name scripts the source list still offers; Clear
// All and a refresh afterwards list each script once.
TEST_F(Operator, ClearAllAfterOpeningAListListsEachScriptOnce) {
    writeThreeScripts();
    writePlainPrefs();
    QFile list(QDir(documentsFolder()).filePath("Morning.pmt"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    const QByteArray folder = QDir(scriptFolder()).absolutePath().toUtf8() + '/';
    for (const char* name : {"alpha.txt", "bravo.txt", "charlie.txt"})
        list.write("\t" + QByteArray(name) + "\t" + folder + "\n");
    list.close();
    m_autoDialogs = false;
    start();
    EXPECT_EQ(darkBands(controlShot(), kSourceList), 3);
    ASSERT_TRUE(openList(list.fileName()));
    ASSERT_EQ(darkBands(controlShot(), kOrderList), 3);

    focus(control);
    clickControl(kClearAll);
    pause(300);
    const QImage shot = controlShot();
    EXPECT_EQ(darkBands(shot, kOrderList), 0);
    EXPECT_EQ(darkBands(shot, kSourceList), 3) << "a script is listed twice";
    clickControl(kRefresh);
    pause(800);
    EXPECT_EQ(darkBands(controlShot(), kSourceList), 3) << "a refresh listed a script again";
}

// The buttons that follow the focus keep their states while a dialog comes
// and goes, and no caption is cut off.
TEST_F(Operator, ButtonsFollowTheListsNotOtherWindows) {
    writeThreeScripts();
    writePlainPrefs();
    m_autoDialogs = false;
    start();
    QImage shot = controlShot();
    // Until the source list first gets the focus, these three stay disabled.
    EXPECT_FALSE(enabled(shot, kAddAll));
    EXPECT_FALSE(enabled(shot, kNewScript));
    EXPECT_FALSE(enabled(shot, kEditScript));
    // "< Add @ End (Cntl-E)" keeps clear of both edges of its button.
    const QRect face = kAddAtEnd.adjusted(4, 4, -4, -4);
    EXPECT_EQ(blackPixels(shot, QRect(kAddAtEnd.left(), face.top(), 4, face.height())), 0);
    EXPECT_EQ(blackPixels(shot, QRect(face.right() + 1, face.top(), 4, face.height())), 0);
    EXPECT_GT(blackPixels(shot, face), 50);

    clickControl(kSourceRow2);
    pause(300);
    shot = controlShot();
    EXPECT_TRUE(enabled(shot, kAddAll));
    EXPECT_TRUE(enabled(shot, kNewScript));
    EXPECT_TRUE(enabled(shot, kEditScript));

    type("ctrl+s");
    ASSERT_FALSE(dialog("Save As").isEmpty());
    type("Escape");
    pause(300);
    focus(control);
    pause(300);
    shot = controlShot();
    EXPECT_TRUE(enabled(shot, kAddAll)) << "a dialog took the source list's focus states";
    EXPECT_TRUE(enabled(shot, kNewScript));
    EXPECT_TRUE(enabled(shot, kEditScript));

    clickControl(kOrderRow[0]); // the order is empty: the list only gets the focus
    pause(300);
    shot = controlShot();
    EXPECT_FALSE(enabled(shot, kAddAll));
    EXPECT_FALSE(enabled(shot, kNewScript));
}

// The script name in the prompter's header shows whole, descenders included.
TEST_F(Operator, HeaderNameKeepsItsDescenders) {
    writeScript("gypsy.txt", "A story of a few lines.\nAnother line.\n");
    writePlainPrefs();
    start();
    type("ctrl+t");
    pause(300);
    type("ctrl+p");
    ASSERT_TRUE(waitForLog("Starting Thread Run"));
    pause(500);
    const QRect prompt = geometry(window("ZIR Prompt"));
    const QImage shot = screenshot().copy(prompt);

    // The same text in the same type, drawn where nothing cuts it off.
    QImage whole(400, 80, QImage::Format_RGB32);
    whole.fill(Qt::black);
    {
        QPainter p(&whole);
        QFont font;
        font.setPixelSize(24);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(10, 50, QStringLiteral(":gypsy.txt"));
    }
    EXPECT_EQ(lightHeight(shot, kHeaderName), lightHeight(whole, whole.rect()));
}

} // namespace
