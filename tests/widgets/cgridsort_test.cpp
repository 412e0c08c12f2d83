// The rundown grid widget sorts its own cells, keeping each cell's style and
// picture with its row, and draws from what it keeps.
#include "widgets/cgridsort.h"

#include <QAbstractButton>
#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <gtest/gtest.h>

TEST(CGridSortWidget, SortsItsCellsWithStylesAndPictures) {
    CGridSort grid;
    grid.setCols(3);
    for (const char* order : {"30", "10", "20"}) {
        grid.AppendRow(QStringLiteral("item"));
        grid.setCellText(2, grid.Rows(), QLatin1String(order));
    }
    auto style = std::make_shared<StyleGridStyle>();
    style->BackColor = 0x00FF00;
    grid.WritableCell(3, 1).setStyle(style);
    grid.WritableCell(3, 1).setImage(std::make_shared<StyleGridPicture>(QImage(4, 4, QImage::Format_RGB32)));
    grid.NumericSort(2);
    EXPECT_EQ(grid.CellText(2, 1), QStringLiteral("10"));
    EXPECT_EQ(grid.CellText(2, 3), QStringLiteral("30"));
    EXPECT_EQ(grid.Cell(3, 3).Style(), style);
    EXPECT_TRUE(grid.Cell(3, 3).Image());
    EXPECT_EQ(grid.SortIndicatorColumn(), 2);
    EXPECT_EQ(grid.CellText(1, 9), QString()) << "outside the grid reads empty";
}

// What the view draws: a picture cell hands it the same icon at every paint
// (a new one each time left a scaled copy in the pixmap cache per paint, and
// memory grew while relay lines made the grid repaint), and a huge text is
// shown shortened while the cell keeps all of it.
TEST(CGridSortWidget, ItDrawsFromWhatItKeeps) {
    CGridSort grid;
    grid.setCols(2);
    grid.AppendRow(QStringLiteral("item"));
    QImage arrow(12, 12, QImage::Format_ARGB32);
    arrow.fill(Qt::red);
    grid.WritableCell(1, 1).setImage(std::make_shared<StyleGridPicture>(arrow));
    const QModelIndex cell = grid.model()->index(0, 0);
    const QVariant first = grid.model()->data(cell, Qt::DecorationRole);
    ASSERT_EQ(first.typeId(), QMetaType::QIcon);
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(grid.model()->data(cell, Qt::DecorationRole).value<QIcon>().cacheKey(),
                  first.value<QIcon>().cacheKey());
    EXPECT_EQ(first.value<QIcon>().pixmap(12, 12).toImage().pixel(5, 5), QColor(Qt::red).rgba());

    const QString huge(900 * 1024, QLatin1Char('w'));
    grid.setCellText(2, 1, huge);
    EXPECT_EQ(grid.CellText(2, 1), huge);
    EXPECT_EQ(grid.model()->data(grid.model()->index(0, 1), Qt::DisplayRole).toString().size(), 1000);
}

TEST(CGridSortWidget, CornerButtonClickReversesAndOwnerMayTakeIt) {
    CGridSort grid;
    grid.setCols(1);
    for (const char* k : {"b", "a", "c"})
        grid.AppendRow(QLatin1String(k));
    grid.openControl();
    ASSERT_NE(grid.cornerButton(), nullptr);
    grid.cornerButton()->click();
    EXPECT_TRUE(grid.SortedBackwardsFlag());
    EXPECT_EQ(grid.CellText(1, 1), QStringLiteral("c"));
    grid.CornerBtnClick = [] { return true; };
    grid.cornerButton()->click();
    EXPECT_TRUE(grid.SortedBackwardsFlag());
}
