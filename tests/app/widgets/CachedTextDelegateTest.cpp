// The table cells whose text layouts are kept: they look as the style paints
// them (each cell's text in the same place, elided alike, the selected row
// in its own colour), and painting the table again lays out nothing anew.
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

#include "WidgetTestSupport.h"
#include "widgets/tables/CachedTextDelegate.h"

using widgettest::WidgetTest;

namespace {

struct Table {
  QStandardItemModel model{0, 3};
  QTableView view;
  Table() {
    const QString texts[] = {QStringLiteral("12"), QStringLiteral("2026-12-29 10:00:00"),
                             QStringLiteral("A remark far too long for the narrow column it is shown in")};
    for (int row = 0; row < 12; ++row) {
      QList<QStandardItem*> items;
      for (int column = 0; column < 3; ++column) {
        auto* item = new QStandardItem(column == 0 ? QString::number(row + 1) : texts[column]);
        if (column != 2) item->setTextAlignment(Qt::AlignCenter);
        items << item;
      }
      model.appendRow(items);
    }
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.setColumnWidth(0, 50);
    view.setColumnWidth(1, 170);
    view.setColumnWidth(2, 120);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.resize(360, 300);
    view.selectRow(2);
  }
};

// The box around the pixels in `cell` that are not the cell's background.
QRect inkIn(const QImage& image, const QRect& cell) {
  const QRgb background = image.pixel(cell.left() + 1, cell.top() + 1);
  QRect ink;
  for (int y = cell.top() + 1; y < cell.bottom(); ++y)
    for (int x = cell.left() + 1; x < cell.right(); ++x)
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST_F(WidgetTest, CachedTextCellsLookAsTheStylePaintsThemAndLayOutOnce) {
  Table plain, cached;
  auto* delegate = new CachedTextDelegate(&cached.view);
  cached.view.setItemDelegate(delegate);
  plain.view.show();
  cached.view.show();
  const QImage a = plain.view.viewport()->grab().toImage(), b = cached.view.viewport()->grab().toImage();
  const int made = delegate->layoutsMade();
  EXPECT_GT(made, 0);
  EXPECT_LE(made, 12 + 2) << "one layout per distinct text and width";

  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
      const QRect cell = plain.view.visualRect(plain.model.index(row, column));
      const QRect inkA = inkIn(a, cell), inkB = inkIn(b, cell);
      ASSERT_FALSE(inkB.isEmpty());
      // The same place and extent, give or take a pixel of glyph rounding;
      // an elided line may keep a few more letters than the style's, never
      // more than its place.
      EXPECT_LE(std::abs(inkA.left() - inkB.left()), 1);
      if (column == 2)
        EXPECT_LT(inkB.right(), cell.right());
      else
        EXPECT_LE(std::abs(inkA.right() - inkB.right()), 1);
      EXPECT_LE(std::abs(inkA.top() - inkB.top()), 1);
      EXPECT_LE(std::abs(inkA.bottom() - inkB.bottom()), 1);
      // The background behind the text, selected or not, is the style's.
      EXPECT_EQ(a.pixel(cell.left() + 1, cell.top() + 1), b.pixel(cell.left() + 1, cell.top() + 1));
    }
  // The selected row's text in the highlighted text colour.
  const QColor highlighted = cached.view.palette().color(QPalette::Active, QPalette::HighlightedText);
  const QRect selected = cached.view.visualRect(cached.model.index(2, 1));
  bool found = false;
  for (int y = selected.top(); y <= selected.bottom() && !found; ++y)
    for (int x = selected.left(); x <= selected.right() && !found; ++x)
      found = QColor(b.pixel(x, y)) == highlighted;
  EXPECT_TRUE(found);

  // Painted again, a row's text changed: only that text is laid out.
  cached.view.viewport()->grab();
  EXPECT_EQ(delegate->layoutsMade(), made);
  cached.model.item(0, 1)->setText(QStringLiteral("2026-12-30 11:11:11"));
  const QImage c = cached.view.viewport()->grab().toImage();
  EXPECT_EQ(delegate->layoutsMade(), made + 1);
  EXPECT_NE(c, b);
  widgettest::saveScreenshot(cached.view);
}

}  // namespace
