// Makes the per-row widgets of a table only for the rows on screen: a table of
// hundreds of rows with index widgets is slow to build and show, and most
// rows are never scrolled to. The owner's maker is called for each row on
// screen when the view scrolls or resizes or its rows change, and whenever
// the owner calls make() for one row it needs now (an update, a look-up).
// The maker must keep a row's widgets once made (it is called again for it).
// GUI thread only. Owned by the page, not the view: the page's part of the
// object goes first on destruction, and the view's last scrolling and
// resizing must not reach it then. The view has its model when this is made.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QTableView;

class RowsOnScreen : public QObject {
  Q_OBJECT

 public:
  using Maker = std::function<void(int row)>;

  RowsOnScreen(QTableView* view, Maker maker);
  ~RowsOnScreen() override;

  // Makes the rows now on screen (nothing while the view has no height).
  void makeOnScreen();
  // Makes one row, on screen or not; out-of-range rows are ignored.
  void make(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchModel();

  QPointer<QTableView> m_view;
  QPointer<QWidget> m_viewport;
  Maker m_maker;
  QList<QMetaObject::Connection> m_modelConnections;
};
