// Relay lines applied to the real rundown grid model of the control window.
#include "controlwin_fixture.h"
#include "platform/dialogs.h"
#include "widgets/cgridsort.h"

#include <QTimer>

namespace {

// The one text every failing relay line puts in a box; tests compare dialogs.messages with it.
const QString kFailed =
    QStringLiteral("Error: Exception on command from server.  Your rundown may be out of sync.");
// Grid columns for the page label, slug, order, state and script id; column 1 holds the item id.
constexpr int kPage = 3, kSlug = 4, kOrder = 15, kState = 16, kScript = 17;

class RelayCommands : public ControlwinTest {
protected:
    void SetUp() override {
        ControlwinTest::SetUp();
        platform::Dialogs::install(&dialogs);
        // Lines must name rundown 100 to act here; a test below shows that an empty id acts only
        // while no rundown is loaded.
        win->myrdparentid = QStringLiteral("100");
        grid = win->rundown;
    }
    void TearDown() override {
        ControlwinTest::TearDown();
        platform::Dialogs::install(nullptr);
    }
    // Runs the lines through one pass of the parser, as received.
    void run(const QByteArray& lines) { relayReceive(lines); }
    // Rows with these item ids, in order, added the way the server adds them.
    void rows(const QStringList& ids) {
        // Each id is inserted at position 0, which appends, so the rows keep the order given.
        for (const QString& id : ids)
            run("RUNDOWN\t100\tINSERT\t" + id.toUtf8() + "\t\t0\n");
    }
    QStringList column(int col) const {
        QStringList texts;
        for (int r = 1; r <= grid->Rows(); ++r)
            texts << grid->CellText(col, r);
        return texts;
    }

    platform::ScriptedDialogs dialogs;
    CGridSort* grid = nullptr;
};

TEST_F(RelayCommands, InsertPlacesTheItemByPositionAndNeverTwice) {
    rows({"A", "B", "C", "D"});
    EXPECT_EQ(column(1), (QStringList{"A", "B", "C", "D"}));
    // Position 3 makes the new row row 4; the same again adds nothing.
    run("RUNDOWN\t100\tINSERT\tX\t\t3\nRUNDOWN\t100\tINSERT\tX\t\t3\n");
    // X lands after C and before D, and the repeated X line leaves a single X.
    EXPECT_EQ(column(1), (QStringList{"A", "B", "C", "X", "D"}));
    // Position 0 or no number appends at the end, never at the top; a
    // repeat for the last row adds nothing; a position past the end appends.
    run("RUNDOWN\t100\tINSERT\tY\t\t0\nRUNDOWN\t100\tINSERT\ty\t\tzz\nRUNDOWN\t100\tINSERT\tZ\t\t99\n");
    EXPECT_EQ(column(1), (QStringList{"A", "B", "C", "X", "D", "Y", "Z"}));
    // The new row: its id, the state letters, a black cell in column 12.
    EXPECT_EQ(grid->CellText(5, 4), QStringLiteral("n"));
    EXPECT_EQ(grid->CellText(6, 4), QStringLiteral("n"));
    EXPECT_EQ(grid->Cell(12, 4).Style(), Globals::style_black);
    // A new row starts with an empty slug, and no box was shown for any of the six lines.
    EXPECT_EQ(grid->CellText(kSlug, 4), QString());
    EXPECT_FALSE(grid->LockDrawing());
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RelayCommands, AFailingInsertReportsOnceAndLeavesTheGridDrawing) {
    rows({"A"});
    // The first line stops after the id with no position field, so it fails and shows one box. The
    // second line in the same pass still runs: C is added and B never is.
    run("RUNDOWN\t100\tINSERT\tB\nRUNDOWN\t100\tINSERT\tC\t\t0\n");
    EXPECT_EQ(dialogs.messages, std::vector<QString>{kFailed});
    EXPECT_FALSE(grid->LockDrawing());
    EXPECT_EQ(column(1), (QStringList{"A", "C"}));
}

TEST_F(RelayCommands, UpdateWritesEveryRowOfTheItemAsReceived) {
    rows({"A", "B", "a"});
    // Lower-case command words are accepted, and the id matches "a" as well as "A", so both rows
    // change. The CR of the CR LF ending stays in the value.
    run("rundown\t100\tupdate\tA\tRDISlug\tNew slug\r\n");
    EXPECT_EQ(column(kSlug), (QStringList{"New slug\r", "", "New slug\r"}));
    // Into the state column too, as text, without colours.
    run("RUNDOWN\t100\tUPDATE\tB\trdistate\t \n");
    EXPECT_EQ(grid->CellText(kState, 2), QStringLiteral(" "));
    // A field without a column fails only when the item is there.
    run("RUNDOWN\t100\tUPDATE\tnobody\tNoSuchField\tx\n");
    EXPECT_TRUE(dialogs.messages.empty());
    run("RUNDOWN\t100\tUPDATE\tB\tNoSuchField\tx\n");
    EXPECT_EQ(dialogs.messages, std::vector<QString>{kFailed});
    // Another rundown's lines change nothing.
    run("RUNDOWN\t101\tUPDATE\tB\tRDISlug\tother\n");
    EXPECT_EQ(grid->CellText(kSlug, 2), QString());
}

TEST_F(RelayCommands, Update2WritesPairsButNeverTheLastFieldAsText) {
    rows({"A", "B", "C"});
    // UPDATE2 takes field/value pairs after the id, but the pair that ends the line is never
    // written. A's trailing tab lets its TRT pair land in column 11. B's TRT and C's only pair end
    // their lines, so those cells stay empty.
    run("RUNDOWN\t100\tUPDATE2\tA\tRDISlug\ts1\tRDITRT\t0:30\t\n"
        "RUNDOWN\t100\tUPDATE2\tB\tRDISlug\ts2\tRDITRT\t0:45\n"
        "RUNDOWN\t100\tUPDATE2\tC\tRDISlug\ts3\n");
    EXPECT_EQ(column(kSlug), (QStringList{"s1", "s2", ""}));
    EXPECT_EQ(column(11), (QStringList{"0:30", "", ""}));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RelayCommands, OrderSetsTheOrderOfTheNamedItemsAndSorts) {
    rows({"12", "14", "15"});
    // Entries are id-dash-number. 14 gets 2, then 12 gets 3 and 15 gets 1. "x" has no dash and 99
    // has no row, so both change nothing. Sorting on the order column gives 15, 14, 12.
    run("RUNDOWN\t100\tORDER\t14-2\n");
    run("RUNDOWN\t100\tORDER\t12-3,x,15-1,99-0\n");
    EXPECT_EQ(column(1), (QStringList{"15", "14", "12"}));
    EXPECT_EQ(column(kOrder), (QStringList{"1", "2", "3"}));
}

TEST_F(RelayCommands, DeleteAndStateActOnTheFirstRowOfTheItemOnly) {
    // A appears twice, and only its first row is deleted. An unknown id deletes nothing.
    rows({"A", "B", "A", "C"});
    run("RUNDOWN\t100\tDELETE\tA\nRUNDOWN\t100\tDELETE\tnobody\n");
    EXPECT_EQ(column(1), (QStringList{"B", "A", "C"}));
    // "c" finds item C, now row 3, regardless of case. STATE writes the state text and restyles
    // the slug cell: SKIP gives grey, BREAK gives the break style.
    run("RUNDOWN\t100\tSTATE\tc\tSKIP\nRUNDOWN\t100\tSTATE\tB\tBREAK\n");
    EXPECT_EQ(grid->CellText(kState, 3), QStringLiteral("SKIP"));
    EXPECT_EQ(grid->Cell(kSlug, 3).Style(), Globals::style_grey);
    EXPECT_EQ(grid->CellText(kState, 1), QStringLiteral("BREAK"));
    EXPECT_EQ(grid->Cell(kSlug, 1).Style(), Globals::style_break);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(RelayCommands, AutopageSwitchesTheLabels) {
    rows({"A", "B", "C"});
    // "yes" sets the flag and fills the page labels. "no" clears the flag but leaves the labels as
    // they were.
    run("RUNDOWN\t100\tAUTOPAGE\tyes\n");
    EXPECT_TRUE(win->autopage);
    const QStringList labels = column(kPage);
    EXPECT_FALSE(labels[0].isEmpty());
    run("RUNDOWN\t100\tAUTOPAGE\tno\n");
    EXPECT_FALSE(win->autopage);
    EXPECT_EQ(column(kPage), labels);
}

TEST_F(RelayCommands, AnEmptyRundownIdActsWhileNoRundownIsLoaded) {
    // With no rundown loaded, a line naming the empty rundown id is obeyed.
    win->myrdparentid.clear();
    run("RUNDOWN\t\tINSERT\tA\t\t0\n");
    EXPECT_EQ(column(1), QStringList{"A"});
}

TEST_F(RelayCommands, ANewScriptIdRecoloursThePageCell) {
    rows({"A", "B"});
    run("RUNDOWN\t100\tSTATE\tB\tBREAK\n");
    // B's page cell style after BREAK, kept to check that a script id update leaves it unchanged.
    const auto breakStyle = grid->Cell(kPage, 2).Style();
    struct Case {
        const char* id;
        const char* script;
        std::shared_ptr<StyleGridStyle> style;
    };
    // On row A, "42" and "7x" turn the page cell green, while "0", an empty value and "abc" turn
    // it red. On B, which is in break, "0" keeps the break style.
    const Case cases[] = {
        {"A", "42", Globals::style_green}, {"A", "0", Globals::style_red},    {"A", "", Globals::style_red},
        {"A", "abc", Globals::style_red},  {"A", "7x", Globals::style_green}, {"B", "0", breakStyle},
    };
    for (const Case& c : cases) {
        run(QByteArray("RUNDOWN\t100\tUPDATE\t") + c.id + "\tRDIScriptID\t" + c.script + "\n");
        const int row = c.id[0] == 'A' ? 1 : 2;
        EXPECT_EQ(grid->Cell(kPage, row).Style(), c.style) << c.id << " " << c.script;
    }
    // Other fields do not recolour.
    grid->WritableCell(kPage, 1).setStyle(Globals::style_blue);
    run("RUNDOWN\t100\tUPDATE\tA\tRDISlug\t0\nRUNDOWN\t100\tUPDATE\tA\tRDITRT\t0\n");
    EXPECT_EQ(grid->Cell(kPage, 1).Style(), Globals::style_blue);
    // The script column still holds the last script id exactly as received.
    EXPECT_EQ(grid->CellText(kScript, 1), QStringLiteral("7x"));
}

TEST_F(RelayCommands, SystemLinesNeedControlAndTheSystemId) {
    // With system control off, no SYSTEM line acts, and the two short lines show no box either.
    Globals::SysID = QStringLiteral("Studio1");
    const bool before = Globals::myrunning;
    Globals::allowsyscntrl = false;
    run("SYSTEM\tStudio1\tPausePrompter\nSYSTEM\nSYSTEM\tStudio1\n");
    EXPECT_EQ(Globals::myrunning, before);
    EXPECT_TRUE(dialogs.messages.empty());
    Globals::allowsyscntrl = true;
    // Studio2 is another system. The studio1 line differs from the one sent next only by its
    // trailing CR. Since that next line flips the run state, the id is matched regardless of case,
    // and the CR is what keeps this line from acting.
    run("SYSTEM\tStudio2\tPausePrompter\nSYSTEM\tstudio1\tPausePrompter\r\n");
    EXPECT_EQ(Globals::myrunning, before);
    run("SYSTEM\tstudio1\tPausePrompter\n");
    EXPECT_NE(Globals::myrunning, before);
}

} // namespace
