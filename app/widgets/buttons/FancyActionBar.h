// A row of FancyToolButtons, one per action. GUI thread only; the bar owns
// its buttons, not the actions.
#pragma once

#include <QWidget>

class QAction;
class QHBoxLayout;

class FancyActionBar : public QWidget {
  Q_OBJECT

 public:
  explicit FancyActionBar(QWidget* parent = nullptr);

  void addActionButton(QAction* action);
  void insertActionButton(int index, QAction* action);
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {}

 private:
  QHBoxLayout* m_actionsLayout;
};
