// The in-place address editor of the searched-devices table's IP column:
// opens a CModifyIPWidget over the cell (170 x 154, centred on it) filled
// from the row, and passes its ipSaved on; it writes nothing into the model
// itself. GUI thread only.
#pragma once

#include <QStyledItemDelegate>

class CItemModifyIPDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kEditorWidth = 170;
  static constexpr int kEditorHeight = 154;

  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  // Where the editor goes for a cell.
  static QRect editorRect(const QRect& cell);

 signals:
  // key: the device's LAN key (serial "_" MAC).
  void ipSaved(const QString& key, const QString& ip, int port, const QString& submask,
               const QString& gateway);
};
