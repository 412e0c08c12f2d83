// Saving the prompting order to a prompt-list file and opening it again.
#include "controlwin_fixture.h"

#include "app/errors.h"
#include "control/listfile.h"
#include "platform/dialogs.h"
#include "platform/filekind.h"
#include "widgets/listbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using Rows = QList<QStringList>;

class ListFileTest : public ControlwinTest {
protected:
    // The scripted dialogs answer every file dialog from the queued names; Standard keeps rundict
    // out of opening unless a test picks Database.
    void SetUp() override {
        ControlwinTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        platform::Dialogs::install(&dialogs);
        Globals::systemtype = QStringLiteral("Standard");
    }
    // The scripted dialogs are removed before the base teardown, so no later code reaches this
    // fixture's dialogs object.
    void TearDown() override {
        platform::Dialogs::install(nullptr);
        ControlwinTest::TearDown();
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    void writeBytes(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray readBytes(const QString& file) {
        QFile f(file);
        // A failed read yields a marker instead of empty bytes, so it cannot pass for an empty
        // saved file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    void setOrder(const Rows& rows) {
        win->rundownlist->DeleteAllRows();
        for (const QStringList& r : rows)
            win->rundownlist->AddRow(r);
    }
    // Reads the first columns cells of every row, four by default; open tests pass three because
    // opening leaves the fourth cell empty.
    Rows order(int columns = 4) const {
        Rows rows;
        for (int r = 0; r < win->rundownlist->ListCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << win->rundownlist->Cell(r, c);
            rows << cells;
        }
        return rows;
    }

    // Queues the name the save dialog will return, then saves through the same global call the
    // menu uses.
    void save(const QString& file) {
        dialogs.files.push_back(file);
        Globals::savelist();
    }
    void open(const QString& file) {
        dialogs.files.push_back(file);
        Globals::openlist();
    }
    // Writes the bytes to in.pmt and opens that file through the dialog.
    void openBytes(const QByteArray& bytes) {
        writeBytes(QStringLiteral("in.pmt"), bytes);
        open(path(QStringLiteral("in.pmt")));
    }

    QTemporaryDir folder;
    platform::ScriptedDialogs dialogs;
};

TEST_F(ListFileTest, ThreeRowsSaveAsTabbedLinesAndOpenAsTheSameRows) {
    const QString bullet = QStringLiteral("\u2022");
    setOrder(
        {{"", "Weather", "/s/a/", "hidden"}, {"-", "Sports", "/s/b/", ""}, {bullet, "Close", "/s/", ""}});
    // The default name has no extension: the list extension is added, so the
    // Open dialog's filter finds the list.
    save(path(QStringLiteral("My List")));
    const QString file = path(QStringLiteral("My List.pmt"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("My List"))));

    EXPECT_EQ(dialogs.fileTitles.back(), QStringLiteral("|My List"));
    // Each row becomes its first three cells joined by TAB and ended by LF; the fourth cell,
    // hidden here, is not written, and the bullet is stored as UTF-8.
    EXPECT_EQ(readBytes(file), QByteArray("\tWeather\t/s/a/\n-\tSports\t/s/b/\n") + bullet.toUtf8() +
                                   QByteArray("\tClose\t/s/\n"));
    // File systems without user attributes keep no Mac type at all.
    writeBytes(QStringLiteral("probe"), "");
    if (platform::setMacType(path(QStringLiteral("probe")), QStringLiteral("TEXT"))) {
        EXPECT_EQ(platform::macType(file), QStringLiteral("PLST"));
    }

    setOrder({{"", "other", "/x/", ""}});
    open(file);
    EXPECT_EQ(dialogs.fileTitles.back(), QStringLiteral("|text/promptlist"));
    // Opening replaces the row other outright, and the fourth cell comes back empty.
    EXPECT_EQ(
        order(),
        (Rows{{"", "Weather", "/s/a/", ""}, {"-", "Sports", "/s/b/", ""}, {bullet, "Close", "/s/", ""}}));
}

TEST_F(ListFileTest, EmptyOrderSavesAnEmptyFileThatOpensAsAnEmptyOrder) {
    const QString file = path(QStringLiteral("empty.pmt"));
    save(file);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFile(file).size(), 0);

    // Under Database, opening the empty file must clear both the order and the key 7 set in
    // rundict beforehand.
    Globals::systemtype = QStringLiteral("Database");
    setOrder({{"", "a", "7", ""}});
    win->rundict->setValue(QStringLiteral("7"), QStringLiteral("True"));
    open(file);
    EXPECT_EQ(win->rundownlist->ListCount(), 0);
    EXPECT_EQ(win->rundict->Count(), 0);
}

TEST_F(ListFileTest, SavingReplacesAnExistingFile) {
    writeBytes(QStringLiteral("old.pmt"), "a much longer earlier list\tx\ty\n");
    setOrder({{"", "n", "/f/", ""}});
    save(path(QStringLiteral("old.pmt")));
    // The file is cut down to the new content, so nothing of the longer earlier list is left after
    // it.
    EXPECT_EQ(readBytes(path(QStringLiteral("old.pmt"))), QByteArray("\tn\t/f/\n"));
}

TEST_F(ListFileTest, ANameWithoutExtensionGetsTheListExtension) {
    struct Case {
        const char* typed;
        const char* written;
    };
    // notes.v2 keeps its name because it already has an extension, while .hidden, whose only dot
    // leads the name, gets .pmt added.
    for (const Case& c : {Case{"Morning", "Morning.pmt"}, Case{"Late.pmt", "Late.pmt"},
                          Case{"notes.v2", "notes.v2"}, Case{".hidden", ".hidden.pmt"}}) {
        SCOPED_TRACE(c.typed);
        save(path(QString::fromLatin1(c.typed)));
        EXPECT_TRUE(QFile::exists(path(QString::fromLatin1(c.written))));
    }
}

TEST_F(ListFileTest, DialogsStartInTheLastListFolderElseTheDocumentsFolder) {
    setOrder({{"", "n", "/f/", ""}});
    dialogs.files.push_back(QString()); // cancelled: nothing remembered
    Globals::savelist();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The first dialog starts in the Documents folder when it exists as a folder, else in the home
    // folder.
    EXPECT_EQ(dialogs.startFolders.back(), QFileInfo(documents).isDir() ? documents : QDir::homePath());

    QDir(folder.path()).mkdir(QStringLiteral("lists"));
    save(path(QStringLiteral("lists/Morning")));
    open(path(QStringLiteral("lists/Morning.pmt")));
    EXPECT_EQ(dialogs.startFolders.back(), path(QStringLiteral("lists")));
    save(path(QStringLiteral("Evening")));
    dialogs.files.push_back(QString());
    Globals::openlist();
    // Saving Evening into the temporary folder moves the start folder there, and the next Open
    // dialog starts from it, so both dialogs share the folder last used.
    EXPECT_EQ(dialogs.startFolders.back(), QDir(folder.path()).absolutePath());
}

TEST_F(ListFileTest, LinesOpenAsRowsWhateverTheirFieldsAndLineEnds) {
    struct Case {
        const char* what;
        QByteArray bytes;
        Rows rows;
    };
    // Three cells are compared for every case: a blank line opens as an empty row, and in the TAB
    // case the name is split, so /p/ falls into the unread fourth cell.
    const Case cases[] = {
        {"foreign marker", "X\tq.txt\t/p/", {{"X", "q.txt", "/p/"}}},
        {"blank line inside", "\ta\t/p/\n\n-\tb\t/p/\n", {{"", "a", "/p/"}, {"", "", ""}, {"-", "b", "/p/"}}},
        {"CR line ends", "\ta\t/p/\r\tb\t/p/\r", {{"", "a", "/p/"}, {"", "b", "/p/"}}},
        {"CR LF line ends", "\ta\t/p/\r\n\tb\t/p/\r\n", {{"", "a", "/p/"}, {"", "b", "/p/"}}},
        {"one field", "solo\n", {{"solo", "", ""}}},
        {"TAB inside a name splits it", "\tA\tB\t/p/\n", {{"", "A", "B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setOrder({{"", "before", "/b/", ""}});
        openBytes(c.bytes);
        EXPECT_EQ(order(3), c.rows);
    }
}

TEST_F(ListFileTest, WideLinesRaiseTheColumnCountForGood) {
    openBytes("a\tb\tc\td\te\n");
    EXPECT_EQ(win->rundownlist->columnCount(), 5);
    EXPECT_EQ(order(5), (Rows{{"a", "b", "c", "d", "e"}}));
    openBytes("\tn\t/p/\n");
    // The list grew to five columns for the wide line and keeps five after a three-field list is
    // opened.
    EXPECT_EQ(win->rundownlist->columnCount(), 5);
}

TEST_F(ListFileTest, OnlyTheDatabaseTypeEntersTheThirdFieldsInRundict) {
    const QByteArray list = "\tslug one\t12\n-\tslug two\t34\nonly\n";
    struct Case {
        const char* systemtype;
        std::vector<QString> keys;
    };
    // The Database match ignores case; for the line only, the third field is empty, so its key is
    // the empty string.
    for (const Case& c : {Case{"Database", {"12", "34", ""}}, Case{"database", {"12", "34", ""}},
                          Case{"Standard", {}}, Case{"ZIR NCS", {}}}) {
        SCOPED_TRACE(c.systemtype);
        Globals::systemtype = QString::fromLatin1(c.systemtype);
        win->rundict->Clear();
        win->rundict->setValue(QStringLiteral("99"), QStringLiteral("True"));
        openBytes(list);
        // The count equals the keys expected, so the key 99 set before must be gone after every
        // open, Standard and ZIR NCS included.
        EXPECT_EQ(win->rundict->Count(), int(c.keys.size()));
        for (const QString& key : c.keys) {
            EXPECT_TRUE(win->rundict->HasKey(key)) << key.toStdString();
            EXPECT_EQ(win->rundict->Value(key), QStringLiteral("true"));
        }
    }
}

TEST_F(ListFileTest, CancelOrAMissingFileChangesNothing) {
    const Rows before{{"-", "kept", "/k/", ""}};
    setOrder(before);
    win->rundict->setValue(QStringLiteral("5"), QStringLiteral("True"));

    Globals::openlist(); // no file queued: cancelled
    open(path(QStringLiteral("no such list")));
    // With no name queued, this save is cancelled too, so the folder must end up with no file at
    // all.
    Globals::savelist();

    EXPECT_EQ(order(), before);
    EXPECT_TRUE(win->rundict->HasKey(QStringLiteral("5")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

TEST_F(ListFileTest, AListThatCannotBeReadLeavesTheOrderAsItWas) {
    const Rows before{{"", "kept", "/k/", ""}};
    setOrder(before);
    win->rundict->setValue(QStringLiteral("5"), QStringLiteral("True"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("a folder")));

    dialogs.files.push_back(path(QStringLiteral("a folder")));
    // A folder cannot be read as a list, so openlist throws and the order and rundict keep what
    // they held.
    EXPECT_THROW(Globals::openlist(), RuntimeException);

    EXPECT_EQ(order(), before);
    EXPECT_TRUE(win->rundict->HasKey(QStringLiteral("5")));
}

TEST_F(ListFileTest, AFailedSaveReportsAndLeavesTheOrder) {
    const Rows before{{"", "kept", "/k/", ""}};
    setOrder(before);
    dialogs.files.push_back(path(QStringLiteral("missing folder/list")));
    // The folder does not exist, so the save throws and the order is left as it was.
    EXPECT_THROW(Globals::savelist(), RuntimeException);
    EXPECT_EQ(order(), before);
}

TEST_F(ListFileTest, TheMenuItemsReachSaveAndOpen) {
    setOrder({{"", "menu", "/m/", ""}});
    dialogs.files.push_back(path(QStringLiteral("via menu")));
    win->menuAction(QStringLiteral("MenuSave"));
    setOrder({});
    dialogs.files.push_back(path(QStringLiteral("via menu.pmt")));
    // The file saved by MenuSave gained .pmt, which is why MenuOpen opens via menu.pmt.
    win->menuAction(QStringLiteral("MenuOpen"));
    EXPECT_EQ(order(3), (Rows{{"", "menu", "/m/"}}));
}

} // namespace
