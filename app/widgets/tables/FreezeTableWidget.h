// A table view whose first column can stay in place while the others scroll
// sideways: a second view ("TableFrozen") showing only column 0 of the same
// model lies over the main view's column 0, shares its selection and moves in
// step with it (vertical scrolling either way, row heights, column 0 width).
// A plain (not frozen) table behaves as any table view.
// GUI thread only; the table owns its frozen view, not the model.
#pragma once

#include <QList>
#include <QMetaObject>
#include <QTableView>

class FreezeTableWidget : public QTableView {
  Q_OBJECT

 public:
  // The two trailing arguments have no effect.
  explicit FreezeTableWidget(QWidget* parent = nullptr, int = 0, bool = false);
  ~FreezeTableWidget() override;

  virtual void setModel(QAbstractItemModel* model, bool freezeFirstColumn);
  void setModel(QAbstractItemModel* model) override { setModel(model, false); }
  QTableView* frozenView() const { return m_frozen; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void updateFrozenTableGeometry();

 private slots:
  void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
  void updateSectionHeight(int logicalIndex, int oldSize, int newSize);
  void updateRowHeight(const QModelIndex& parent, int first, int last);

 private:
  void setUpFrozenView(QAbstractItemModel* model);

  QTableView* m_frozen = nullptr;
  QList<QMetaObject::Connection> m_freezeConnections;
};
