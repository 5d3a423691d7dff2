// A list view that reports a right click on an item as rightClicked.
#pragma once

#include <QListView>

class CMyListView : public QListView {
  Q_OBJECT

 public:
  explicit CMyListView(QWidget* parent = nullptr);

 signals:
  void rightClicked(const QModelIndex& index);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};
