// A graphics view for the wall whose drops only run the view's own handling.
#pragma once

#include <QGraphicsView>

class QTVWall : public QGraphicsView {
  Q_OBJECT

 public:
  explicit QTVWall(QWidget* parent = nullptr);

 protected:
  void dropEvent(QDropEvent* event) override;
};
