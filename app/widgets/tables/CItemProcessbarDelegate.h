// Paints a table cell as a progress bar: the model gives the progress in
// tenths of a percent (0-1000, -1000 for failed) under Qt::UserRole and the
// text under Qt::EditRole; the bar is green (red and full for failed), the
// text and its percentage are centred over it, on the view's base colour (its
// highlight when selected) and in its text colour. A cell too narrow for both
// shortens the text and keeps the percentage whole; the whole text is its
// tooltip then.
#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>

class CItemProcessbarDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kFull = 1000;
  static constexpr int kFailed = -1000;

  explicit CItemProcessbarDelegate(QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The text drawn over the bar for a progress value.
  static QString cellText(const QString& text, int progress);
  // cellText as a cell width pixels wide shows it in metrics' font: the
  // text elided before its percentage when both do not fit.
  static QString fittedText(const QString& text, int progress, const QFontMetrics& metrics, int width);

 protected:
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};
