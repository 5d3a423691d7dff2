// The tree view under every device tree: a QTreeView over one of the model
// manager's models that reports presses as leftClicked/rightClicked, toggles
// check boxes itself in a 25-pixel area at the left of each item (usages 9
// and 10 never do), reports a right-button release on empty space as
// triggerBackContext, and announces channel drags as dragStart(device,
// channel, usage) for the hosting page to start, instead of Qt's own drag.
// It keeps no device state: items say everything through their roles.
// GUI thread only.
#pragma once

#include <QCache>
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QPoint>
#include <QStyledItemDelegate>
#include <QTreeView>

class CDeviceTreeView : public QTreeView {
  Q_OBJECT

 public:
  // Width of the check area at the left of an item.
  static constexpr int kCheckAreaWidth = 25;

  CDeviceTreeView(QWidget* parent, int treeUsage);

  int usage() const { return m_usage; }
  // Makes index current and reports it as a left press on it would.
  void selectIndex(const QModelIndex& index);
  // Selects a device of the live device tree (through selectIndex).
  void selectDevice(int deviceId);
  // Whether rows the model inserts are shown expanded, with their parent
  // (off by default).
  void setExpandsInsertedRows(bool on) { m_expandsInserted = on; }
  void setModel(QAbstractItemModel* model) override;

 signals:
  void leftClicked(QModelIndex index);
  void rightClicked(QModelIndex index);
  void checkChanged(QModelIndex index);
  void triggerBackContext();
  void dragStart(int deviceId, int channel, int usage);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;

 private:
  // Whether rows about to go can leave the view in place: leaves under a
  // parent that are neither hidden nor open.
  bool removesInPlace(const QModelIndex& parent, int start, int end) const;
  void onRowsRemoved(const QModelIndex& parent, int start, int end);
  void takeDragSource(const QModelIndex& index);
  // Whether at lies on the check box of index (a checkable item).
  bool onCheckArea(const QModelIndex& index, const QPoint& at) const;
  // Flips the check box of index and reports it.
  void flipCheck(const QModelIndex& index);
  void beforeRowsInserted(const QModelIndex& parent);
  template <typename F>
  void withoutAnimation(F&& change);

  // The expanded parent folded while rows go in under it, and the scroll
  // position to return to.
  QPersistentModelIndex m_refold;
  QMetaObject::Connection m_insertWatch;
  QMetaObject::Connection m_removeWatch;
  // The removal under way is taken out in place; its parent was open.
  bool m_removingInPlace = false;
  bool m_reopenAfterRemoval = false;
  int m_removalScroll = 0;
  int m_refoldScroll = 0;
  bool m_expandsInserted = false;

  QPoint m_dragStartPosition;
  int m_dragDevice = 0;
  int m_dragChannel = -1;
  int m_usage;
};

// Fixes the rows of a device tree at 20 pixels and the view's font at the
// configured size, and paints each row from a picture of it that it keeps
// (up to a few MB a tree, the least used going first): a page shown again repaints its whole tree, and laying
// out a row's text and icon through the style costs tens of microseconds a row. A row's picture is found by
// everything its look depends on (text, icon, state, size, font, colours), so a changed row is drawn anew; a
// change of the view's style, palette or font forgets every picture of the view.
class CDeviceTreeDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 20;

  CDeviceTreeDelegate(QAbstractItemView* view, QObject* parent);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Rows drawn through the style rather than from a kept picture.
  int rowsDrawn() const { return m_rowsDrawn; }
  // Forgets every kept row picture (the next paint draws each row anew).
  void forgetRows() { m_rows.clear(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString rowKey(const QStyleOptionViewItem& option, qreal ratio) const;

  QAbstractItemView* m_view;
  // Row key -> the row's picture; cost in KB.
  mutable QCache<QString, QPixmap> m_rows;
  mutable int m_rowsDrawn = 0;
};
