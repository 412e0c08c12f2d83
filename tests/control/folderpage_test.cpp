// The folder page's lists and buttons: enabled states that follow focus and
// selection, Backspace, the red marker cell, the captions and Clear All.
#include "sourcesfixture.h"

#include "widgets/formcontrols.h"
#include "widgets/popupmenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextEdit>

using zirtest::SourcesTest;

namespace {

// whichfocus is the window's own; this reads it without widening its access.
struct FocusPeek : Controlwin {
    using Controlwin::whichfocus;
};

// Fixture whose folderPath is the scratch folder's absolute path with a trailing '/'. This is the
// folder column that order() gives every rundown row.
class FolderPageTest : public SourcesTest {
protected:
    void SetUp() override {
        SourcesTest::SetUp();
        folderPath = QDir(scratch.path()).absolutePath() + QLatin1Char('/');
        win->activateWindow();
        // The window must be active, or setFocus would not move focus to the lists and the
        // focus-driven button states could not be seen.
        ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    }
    // Each name becomes an order row: blank marker, name, folderPath.
    void order(const QStringList& names) {
        for (const QString& n : names)
            win->rundownlist->AddRow({QString(), n, folderPath});
    }
    // Reads the window's own whichfocus through a member pointer taken via FocusPeek. The steps
    // below see it as "directory", "rundown" or "".
    QString focus() const { return win->*(&FocusPeek::whichfocus); }
    // Gives focus as a mouse click would, and asserts that focus really moved, so a failing step
    // stops here rather than at the button states.
    void giveFocus(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    QString folderPath;
};

// Snapshot of the focus name and the enabled state of New, Edit, the order's Remove (BevelButton9)
// and Add All (BevelButton8). The defaulted == lets one EXPECT_EQ compare all of them, and <<
// prints it on failure.
struct Buttons {
    QString focus;
    bool newScript, editScript, remove, addAll;
    bool operator==(const Buttons&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Buttons& b) {
    return out << '"' << b.focus.toStdString() << "\" new=" << b.newScript << " edit=" << b.editScript
               << " remove=" << b.remove << " addAll=" << b.addAll;
}

} // namespace

TEST_F(FolderPageTest, EnabledStatesFollowFocusAndSelection) {
    order({"o1", "o2"});
    win->dirlist->AddRow({"s1"});
    win->dirlist->AddRow({"s2"});
    struct Step {
        const char* what;
        std::function<void()> act;
        Buttons expected;
    };
    // The steps run in order, each on the state the earlier ones left. New and Add All are enabled
    // only while the source list has the focus. When focus leaves both lists, the last focus name
    // and the button states are kept.
    const std::vector<Step> steps{
        {"window opened", [] {}, {"", false, false, true, false}},
        {"source list gets the focus",
         [&] { giveFocus(win->dirlist); },
         {"directory", true, false, false, true}},
        {"source row chosen", [&] { win->dirlist->setListIndex(0); }, {"directory", true, true, false, true}},
        {"source row unchosen",
         [&] { win->dirlist->setListIndex(-1); },
         {"directory", true, false, false, true}},
        {"prompting order gets the focus, no order row chosen",
         [&] { giveFocus(win->rundownlist); },
         {"rundown", false, false, false, false}},
        {"order row chosen",
         [&] { win->rundownlist->setListIndex(1); },
         {"rundown", false, true, true, false}},
        {"Shift Up keeps the focus",
         [&] { QTest::mouseClick(win->shiftupbt, Qt::LeftButton); },
         {"rundown", false, true, true, false}},
        {"order row unchosen",
         [&] { win->rundownlist->setListIndex(-1); },
         {"rundown", false, false, false, false}},
        {"order row chosen from code",
         [&] { win->rundownlist->setListIndex(0); },
         {"rundown", false, true, true, false}},
        {"back to the source list",
         [&] { giveFocus(win->dirlist); },
         {"directory", true, false, false, true}},
        {"an order row chosen while the source list has the focus",
         [&] { win->rundownlist->setListIndex(1); },
         {"directory", true, true, true, true}},
        {"a source row chosen",
         [&] { win->dirlist->setListIndex(1); },
         {"directory", true, true, true, true}},
        {"Add keeps the focus in the source list; the last source row went, so none is chosen",
         [&] { QTest::mouseClick(win->BevelButton1, Qt::LeftButton); },
         {"directory", true, false, true, true}},
        {"prompting order with a chosen row gets the focus",
         [&] { giveFocus(win->rundownlist); },
         {"rundown", false, false, true, false}},
        {"focus leaves both lists", [&] { giveFocus(win->LoopBox); }, {"rundown", false, false, true, false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Each step acts first, then the snapshot is taken and compared with that step's
        // expectation.
        s.act();
        const Buttons got{focus(), win->New_bt->isEnabled(), win->Edit_bt->isEnabled(),
                          win->BevelButton9->isEnabled(), win->BevelButton8->isEnabled()};
        EXPECT_EQ(got, s.expected);
        // BevelButton2 is enabled after every step.
        EXPECT_TRUE(win->BevelButton2->isEnabled()) << "the Remove button under the order is never disabled";
    }
}

TEST_F(FolderPageTest, BackspaceRemovesTheChosenOrderRowButNotTheOneOnAir) {
    order({"a.txt", "b.txt"});
    win->dirlist->AddRow({"s.txt"});
    // The name shown in curfile_dis marks "b.txt" as the script on air.
    win->curfile_dis->setPlainText("b.txt");
    win->rundownlist->setListIndex(0);
    QTest::keyClick(win->rundownlist, Qt::Key_Backspace);
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), QStringList{"b.txt"});
    win->rundownlist->setListIndex(0);
    // Backspace on the on-air row keeps it and beeps once. The first Backspace, on "a.txt",
    // removed its row.
    QTest::keyClick(win->rundownlist, Qt::Key_Backspace);
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), QStringList{"b.txt"});
    EXPECT_EQ(dialogs.beeps, 1);
    win->dirlist->setListIndex(0);
    QTest::keyClick(win->dirlist, Qt::Key_Backspace);
    EXPECT_EQ(listed(), QStringList{"s.txt"}) << "Backspace in the source list removes nothing";
}

// Only "X" or "x" in column 0 of an existing order row fills that cell red. Other markers, other
// columns and rows with no marker do not. The paint call returns false in every case.
TEST_F(FolderPageTest, OnlyAnXMarkerPaintsItsCellRed) {
    struct Case {
        const char* marker;
        int column;
        int row;
        bool red;
    };
    order({"a.txt"});
    const QRect cell(10, 5, 20, 16);
    for (const Case& c :
         {Case{"X", 0, 0, true}, Case{"x", 0, 0, true}, Case{"-", 0, 0, false}, Case{"\u2022", 0, 0, false},
          Case{"", 0, 0, false}, Case{"X", 1, 0, false}, Case{"X", 0, 1, false}}) {
        SCOPED_TRACE(std::string(c.marker) + " column " + std::to_string(c.column) + " row " +
                     std::to_string(c.row));
        win->rundownlist->setCell(0, c.column, QString::fromUtf8(c.marker));
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter g(&image);
            EXPECT_FALSE(win->rundownlist_CellBackgroundPaint(g, cell, c.row, c.column));
        }
        // Pixel (15,10) lies inside the cell at (10,5) sized 20 by 16. Pixel (15,25) lies below
        // it, so the fill stays within the cell.
        EXPECT_EQ(image.pixelColor(15, 10) == QColor(255, 0, 0), c.red);
        EXPECT_EQ(image.pixelColor(15, 25), QColor(Qt::white)) << "nothing outside the cell";
        // Restores the cell after each case: the name in column 1, a blank marker in column 0.
        win->rundownlist->setCell(0, c.column, c.column == 1 ? QStringLiteral("a.txt") : QString());
    }
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    // The source list paints nothing for its cells.
    EXPECT_FALSE(win->dirlist_CellBackgroundPaint(g, cell, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 10), QColor(Qt::white));
}

TEST_F(FolderPageTest, ButtonsTakeTheirCaptionsWhenTheWindowOpens) {
    struct Case {
        BevelButton* button;
        const char* caption;
        const char* help;
    };
    // Each button's caption and tool tip as the window sets them on opening. The source list is
    // also sorted on column 0.
    for (const Case& c :
         {Case{win->BevelButton1, "< Add (Cntrl-A)", "Command-A"},
          Case{win->BevelButton5, "< Add @ End (Cntl-E)", "Command-E"},
          Case{win->BevelButton6, "< Replace (Cntrl-R)", "Command-R"},
          Case{win->BevelButton8, "< Add All (Cntrl-T)", "Command-T"},
          Case{win->BevelButton9, "Remove", "DEL"}, Case{win->BevelButton2, "Remove", ""},
          Case{win->BevelButton3, "Clear All", ""}, Case{win->BevelButton7, "Refresh Directory", ""}}) {
        EXPECT_EQ(c.button->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(c.button->toolTip(), QString::fromUtf8(c.help));
    }
    EXPECT_EQ(win->dirlist->SortedColumn, 0);
}

TEST_F(FolderPageTest, ButtonsReachTheirListOperations) {
    order({"o1", "o2"});
    win->dirlist->AddRow({"s1"});
    win->dirlist->AddRow({"s2"});
    win->dirlist->AddRow({"s3"});
    win->rundownlist->setListIndex(0);
    win->dirlist->setListIndex(0);
    // Add inserts s1 below the chosen order row and takes it out of the source list, so row 0
    // there is now s2.
    win->BevelButton1->click(); // below the chosen row
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"o1", "s1", "o2"}));
    win->BevelButton5->click(); // at the end
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"o1", "s1", "o2", "s2"}));
    win->rundownlist->setListIndex(3);
    // Shift Up moves the chosen last row up by one. BevelButton4 moves it back down.
    win->shiftupbt->click();
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"o1", "s1", "s2", "o2"}));
    win->BevelButton4->click();
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"o1", "s1", "o2", "s2"}));
    // BevelButton9 removes the chosen row. BevelButton2 does the same once row 0 is chosen.
    win->BevelButton9->click();
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"o1", "s1", "o2"}));
    win->rundownlist->setListIndex(0);
    win->BevelButton2->click();
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"s1", "o2"}));
    // Enabled by hand, since its state follows focus, which this test never gives. It adds the
    // remaining source row, s3.
    win->BevelButton8->setEnabled(true);
    win->BevelButton8->click();
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"s1", "o2", "s3"}));
    win->dirlist->AddRow({"s4"});
    win->dirlist->setListIndex(0);
    win->rundownlist->setListIndex(0);
    // A double click in the source list adds the chosen source row below the chosen order row, as
    // Add does.
    win->dirlist->DoubleClick();
    EXPECT_EQ(zirtest::column(win->rundownlist, 1), (QStringList{"s1", "s4", "o2", "s3"}));
}

TEST_F(FolderPageTest, ClearAllGivesBackOnlyTheFolderScripts) {
    make("a.txt");
    make("b.txt");
    win->dirlist->AddRow({"c.txt"});
    // The order holds two scripts of the folder, one with no file, and one reaching a.txt through
    // "../" and the folder name.
    order({"b.txt", "gone.txt", "../" + QDir(scratch.path()).dirName() + "/a.txt", "a.txt"});
    win->rundownlist->setCell(0, 0, QString::fromUtf8("\u2022"));
    Globals::currow = 0;
    win->BevelButton3->click();
    // Clear All empties the order, on-air row included. It returns only names that exist as files
    // in the folder, each once, and the source list comes out sorted.
    EXPECT_EQ(win->rundownlist->ListCount(), 0) << "the row on air goes too";
    EXPECT_EQ(listed(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Globals::currow, 0);
    win->BevelButton3->click();
    // Clearing an empty order only sorts the source list again.
    EXPECT_EQ(listed(), (QStringList{"a.txt", "b.txt", "c.txt"})) << "an empty order only sorts";
}

TEST_F(FolderPageTest, ClearAllInTheDatabaseTypeForgetsTheOrdersScriptIds) {
    // In the database type, Clear All removes the order rows' ids from rundict and keeps id 99,
    // which is not in the order. Nothing goes back to the source list.
    Globals::systemtype = QStringLiteral("database");
    win->rundownlist->AddRow({QString(), "one", "11"});
    win->rundownlist->AddRow({QString(), "two", "12"});
    for (const char* id : {"11", "12", "99"})
        win->rundict->setValue(QString::fromLatin1(id), "True");
    win->BevelButton3->click();
    EXPECT_EQ(win->rundownlist->ListCount(), 0);
    EXPECT_EQ(win->rundict->Keys(), std::vector<QString>{"99"});
    EXPECT_EQ(win->dirlist->ListCount(), 0) << "no file goes back in the database type";
}

// For each of four system types, the day and time lists and the switch button stay hidden after
// setsystemdisplay and the drain, with no entries in either list.
TEST_F(FolderPageTest, TheSharedFolderControlsStayHiddenAndEmpty) {
    make("root/Mon/0600/a.txt");
    Globals::rootfolder = path("root");
    for (const char* type : {"Standard", "Folder", "Database", "ZIR NCS"}) {
        SCOPED_TRACE(type);
        Globals::systemtype = QString::fromLatin1(type);
        win->setsystemdisplay();
        drain();
        EXPECT_TRUE(win->showday->isHidden());
        EXPECT_TRUE(win->showtime->isHidden());
        EXPECT_TRUE(win->SwitchSys_bt->isHidden());
        EXPECT_EQ(win->showday->ListCount() + win->showtime->ListCount(), 0);
    }
}
