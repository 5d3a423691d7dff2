// A label that reports every mouse release on it, whatever the button, as Clicked().
#pragma once

#include <QLabel>

class ClickedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickedLabel(QWidget* parent = nullptr);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};
