// A header-less, read-only tree that always shows its model through its own
// CMyFilterProxyModel, filters it with a case-insensitive pattern in which a
// "." matches only a period (so typed addresses match literally), toggles an
// item's check box by a click within 25 pixels of the item's left edge, and
// reports left clicks, right clicks and check changes with the view's
// (proxy) index. GUI thread only; the view owns its proxy, not the model.
#pragma once

#include <QTreeView>

class CMyFilterProxyModel;

class CMyFilterTreeView : public QTreeView {
  Q_OBJECT

 public:
  static constexpr int kCheckAreaWidth = 25;

  explicit CMyFilterTreeView(QWidget* parent = nullptr);

  // The model becomes the proxy's source; the view keeps showing the proxy,
  // with every top-level row open (it has no expand handle), also those
  // that come later.
  void setModel(QAbstractItemModel* model) override;
  void setHideAll(bool hideAll);
  CMyFilterProxyModel* proxy() const { return m_proxy; }
  QSize sizeHint() const override;
  using QTreeView::expand;

 signals:
  void leftClicked(const QModelIndex& index);
  void rightClicked(const QModelIndex& index);
  void checkChanged(const QModelIndex& index);

 public slots:
  // Expands every top-level row (one level only).
  void expand();
  void onexpand_collapse();
  void patternChanged(const QString& pattern);
  void searchActived(const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  CMyFilterProxyModel* m_proxy;
};
