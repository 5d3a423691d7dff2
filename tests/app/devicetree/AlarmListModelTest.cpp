// The alarm list's model keeps one item a row: its other cells answer as
// the row's own items of each cell did, and asking them makes no items.
#include <QStandardItem>
#include <QStringList>

#include "devicetree/AlarmListModel.h"
#include "gtest/gtest.h"

namespace {

constexpr int kColumns = 6;
const QStringList kTexts = {QStringLiteral("7"),          QString(),
                            QStringLiteral("Exteranl"),   QStringLiteral("2026-12-29 07:00:00"),
                            QStringLiteral("recorder 1"), QStringLiteral("CH1")};

QStandardItem* cell(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  item->setEditable(false);
  return item;
}

}  // namespace

TEST(AlarmListModelTest, CellsWithoutItemsAnswerAsTheirOwnItemsDid) {
  AlarmListModel model;
  model.setColumnCount(kColumns);
  // Row 0: the one item carrying the row; row 1: an item in every cell.
  QStandardItem* state = cell(QStringLiteral("Unprocess"));
  state->setData(kTexts, AlarmListModel::kRowTextsRole);
  model.insertRows(0, 2);
  model.setItem(0, AlarmListModel::kItemColumn, state);
  for (int column = 0; column < kColumns; ++column)
    model.setItem(1, column, cell(column == AlarmListModel::kItemColumn ? state->text() : kTexts[column]));

  for (int column = 0; column < kColumns; ++column) {
    const QModelIndex carried = model.index(0, column);
    const QModelIndex own = model.index(1, column);
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::TextAlignmentRole),
                     int(Qt::ToolTipRole), int(Qt::BackgroundRole), int(Qt::DecorationRole)})
      EXPECT_EQ(carried.data(role), own.data(role)) << "column " << column << " role " << role;
    EXPECT_EQ(model.flags(carried), model.flags(own)) << column;
    EXPECT_FALSE(model.flags(carried) & Qt::ItemIsEditable) << column;
    EXPECT_EQ(model.item(0, column) != nullptr, column == AlarmListModel::kItemColumn) << column;
  }

  // The row answers from its own item wherever it stands.
  model.removeRows(1, 1);
  model.insertRows(0, 1);
  EXPECT_EQ(model.index(1, 3).data().toString(), kTexts[3]);
  EXPECT_FALSE(model.index(0, 3).data().isValid());
}
