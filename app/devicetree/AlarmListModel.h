// The alarm list's model: each row holds one item, in the processing state's
// column, and that item carries the texts of the row's other cells. A full
// list drops its oldest rows as new ones come on top, and QStandardItemModel
// finds every removed item's place again by scanning the list from where the
// item last stood, a whole list away by then: one item a row scans once
// where six items scanned six times. The other cells answer as their own
// items did (the text, centred, not editable).
//
// Threads: GUI thread only, like the model.
#pragma once

#include <QStandardItemModel>

class AlarmListModel : public QStandardItemModel {
  Q_OBJECT

 public:
  // The row's texts by column (a QStringList) on the item of kItemColumn.
  static constexpr int kRowTextsRole = Qt::UserRole + 0x100;
  static constexpr int kItemColumn = 1;

  explicit AlarmListModel(QObject* parent = nullptr);

  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  // The row's one item, when the cell of index has no item of its own.
  const QStandardItem* rowItem(const QModelIndex& index) const;
};
