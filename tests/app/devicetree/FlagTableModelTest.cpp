// The manager's model class answers flags() from tables it keeps per parent:
// after every kind of change a model can see (flags set, rows inserted,
// removed, taken or sorted, items replaced, columns added, a reset) its
// answer for every cell equals the item's own.
#include <QStandardItem>
#include <functional>

#include "devicetree/FlagTableModel.h"
#include "gtest/gtest.h"

namespace {

// Two groups of three devices with four channels each.
void fill(FlagTableModel& model) {
  // Each device gets its channels and each group its devices before the group joins the model, so
  // the model sees one top-level row arrive with its whole subtree rather than a signal per item.
  for (int g = 0; g < 2; ++g) {
    auto* group = new QStandardItem(QStringLiteral("Group%1").arg(g));
    for (int d = 0; d < 3; ++d) {
      auto* device = new QStandardItem(QStringLiteral("Device%1").arg(d));
      device->setEditable(d % 2 == 0);
      for (int c = 0; c < 4; ++c) {
        auto* channel = new QStandardItem(QStringLiteral("Channel%1").arg(c));
        // setFlags() replaces the whole set, so the current flags are read, Editable is masked out
        // and NeverHasChildren added. With the next line, channels 0 and 2 end up checkable and 1
        // and 3 not, so neighbouring rows have different answers.
        channel->setFlags((channel->flags() & ~Qt::ItemIsEditable) | Qt::ItemNeverHasChildren);
        channel->setCheckable(c % 2 == 0);
        device->appendRow(channel);
      }
      group->appendRow(device);
    }
    model.appendRow(group);
  }
}

// Asks every cell (so every table is read) and compares each answer.
void walk(const FlagTableModel& model, const char* what, const QModelIndex& parent = QModelIndex()) {
  for (int row = 0; row < model.rowCount(parent); ++row)
    for (int column = 0; column < model.columnCount(parent); ++column) {
      const QModelIndex index = model.index(row, column, parent);
      const QStandardItem* item = model.itemFromIndex(index);
      // The qualified call goes past the model's override to the base class, for a cell that has
      // no item to ask.
      const Qt::ItemFlags own = item ? item->flags() : model.QStandardItemModel::flags(index);
      const Qt::ItemFlags answered = model.flags(index);
      EXPECT_EQ(answered, own) << what << ": " << index.data().toString().toStdString() << " row " << row
                               << " column " << column;
      // Only column 0 is descended into, since fill() and the changes below give children to
      // column 0 items alone.
      if (column == 0) walk(model, what, index);
    }
}

QStandardItem* device(FlagTableModel& m, int g, int d) { return m.item(g)->child(d); }

TEST(FlagTableModel, AnswersEqualTheItemsOwnFlagsAfterEveryKindOfChange) {
  struct Case {
    const char* what;
    std::function<void(FlagTableModel&)> change;
  };
  const Case cases[] = {
      {"a channel made editable", [](FlagTableModel& m) { device(m, 0, 1)->child(2)->setEditable(true); }},
      {"a device made checkable", [](FlagTableModel& m) { device(m, 1, 0)->setCheckable(true); }},
      {"a group disabled", [](FlagTableModel& m) { m.item(1)->setEnabled(false); }},
      {"flags written as data",
       [](FlagTableModel& m) {
         // QStandardItem keeps its flags under the role Qt::UserRole - 1, so this write changes
         // them without setFlags(). The value is the whole set: the channel is left enabled and
         // nothing else.
         m.setData(device(m, 0, 0)->child(1)->index(), int(Qt::ItemIsEnabled), Qt::UserRole - 1);
       }},
      {"flags written with other roles",
       [](FlagTableModel& m) {
         m.setItemData(device(m, 0, 2)->child(0)->index(), {{Qt::DisplayRole, QStringLiteral("X")},
                                                            {Qt::UserRole - 1, int(Qt::ItemIsSelectable)}});
       }},
      {"a channel inserted first",
       [](FlagTableModel& m) {
         // Inserting at row 0 moves the old channels down by one: the checkable Channel0 is now
         // row 1, where the uncheckable Channel1 was.
         auto* channel = new QStandardItem(QStringLiteral("New"));
         channel->setFlags(Qt::ItemIsEnabled);
         device(m, 0, 1)->insertRow(0, channel);
       }},
      {"middle channels removed", [](FlagTableModel& m) { device(m, 1, 1)->removeRows(1, 2); }},
      {"every channel removed", [](FlagTableModel& m) { device(m, 1, 2)->removeRows(0, 4); }},
      {"a channel taken out", [](FlagTableModel& m) { delete device(m, 0, 0)->takeChild(0); }},
      {"a row taken out", [](FlagTableModel& m) { qDeleteAll(m.item(0)->takeRow(1)); }},
      {"a group's devices sorted down",
       [](FlagTableModel& m) { m.item(0)->sortChildren(0, Qt::DescendingOrder); }},
      {"a device replaced by one of other flags",
       [](FlagTableModel& m) {
         // The new device gets its three children before it is put in place, and setChild()
         // deletes the old one with its four. The group still has three rows, so its row count
         // does not show the change.
         auto* fresh = new QStandardItem(QStringLiteral("Fresh"));
         fresh->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
         for (int c = 0; c < 3; ++c) fresh->appendRow(new QStandardItem(QStringLiteral("C%1").arg(c)));
         m.item(1)->setChild(0, fresh);
       }},
      {"a device removed and another added",
       [](FlagTableModel& m) {
         // The old device is deleted before the new one is allocated, so the new one may get the
         // same address, and it has four channels as well. A table found by the parent's address
         // and row count alone would still give the old flags.
         m.item(0)->removeRow(2);
         auto* fresh = new QStandardItem(QStringLiteral("Again"));
         for (int c = 0; c < 4; ++c) {
           auto* channel = new QStandardItem(QStringLiteral("C%1").arg(c));
           channel->setFlags(Qt::ItemIsSelectable);
           fresh->appendRow(channel);
         }
         m.item(0)->appendRow(fresh);
       }},
      {"a column added to a device",
       [](FlagTableModel& m) {
         QList<QStandardItem*> cells;
         for (int c = 0; c < 4; ++c) {
           // One cell for each of the device's four rows, making a second column whose cells have
           // no flags while column 0 keeps its own.
           cells << new QStandardItem(QStringLiteral("Cell%1").arg(c));
           cells.back()->setFlags(Qt::NoItemFlags);
         }
         device(m, 1, 1)->appendColumn(cells);
       }},
      {"the model cleared and filled again",
       [](FlagTableModel& m) {
         m.clear();
         fill(m);
         m.item(0)->setFlags(Qt::ItemIsEnabled);
       }},
  };
  for (const Case& c : cases) {
    FlagTableModel model;
    fill(model);
    // This walk asks for every answer before the change, so the one after it shows whether an old
    // answer outlives the change. Without it, tables built on first use would always be fresh.
    walk(model, c.what);
    c.change(model);
    walk(model, c.what);
  }
}

}  // namespace
