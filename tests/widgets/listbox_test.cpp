// The list box's own behaviour under the operator's mouse and keys.
#include "widgets/listbox.h"

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The prompting order's shape: a narrow list whose name column is wider than
// the list, followed by two hidden columns.
struct OrderShapedList {
    OrderShapedList() : list(4, QStringLiteral("20,400,*,0"), true) {
        list.resize(219, 208);
        list.show();
        for (const char* name : {"alpha.txt", "bravo.txt", "charlie.txt"})
            list.AddRow({QString(), QString::fromLatin1(name), QStringLiteral("/scripts/"), QString()});
        QCoreApplication::processEvents();
    }
    // Where column c starts in the viewport: 0 for the marker column while
    // the list shows its visible columns from the left.
    int columnStart(int c) const { return list.columnViewportPosition(c); }
    ListBox list;
};

} // namespace

TEST(ListBox, ClicksAndKeysNeverScrollTheColumnsSideways) {
    OrderShapedList order;
    QWidget* view = order.list.viewport();
    const QPoint inName = order.list.visualRect(order.list.model()->index(1, 1)).center();
    const QPoint inMarker = order.list.visualRect(order.list.model()->index(0, 0)).center();

    // One click in a name, then one in the name of another row.
    QTest::mouseClick(view, Qt::LeftButton, {}, inName);
    EXPECT_EQ(order.list.ListIndex(), 1);
    QTest::mouseClick(view, Qt::LeftButton, {},
                      order.list.visualRect(order.list.model()->index(0, 1)).center());
    EXPECT_EQ(order.list.ListIndex(), 0);
    EXPECT_EQ(order.columnStart(0), 0) << "a click in the name column scrolled the list sideways";
    EXPECT_EQ(order.columnStart(1), 20);

    QTest::mouseClick(view, Qt::LeftButton, {}, inMarker);
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_End, Qt::Key_Down, Qt::Key_Left})
        QTest::keyClick(&order.list, k);
    EXPECT_EQ(order.columnStart(0), 0) << "keys scrolled the list sideways";

    // Code that scrolls the list (as a drag near the edge does) cannot move it either.
    order.list.horizontalScrollBar()->setValue(order.list.horizontalScrollBar()->maximum());
    order.list.scrollTo(order.list.model()->index(2, 2));
    EXPECT_EQ(order.columnStart(0), 0);

    // A list emptied and filled again still starts at its first column.
    order.list.DeleteAllRows();
    order.list.AddRow({QString(), QStringLiteral("delta.txt"), QStringLiteral("/scripts/")});
    QTest::mouseClick(view, Qt::LeftButton, {},
                      order.list.visualRect(order.list.model()->index(0, 1)).center());
    EXPECT_EQ(order.columnStart(0), 0);
}
