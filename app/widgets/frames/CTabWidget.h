// The program's tab container: a QTabWidget whose tab bar is reachable from
// outside (the alarm settings page styles and watches its row of tabs).
#pragma once

#include <QTabWidget>

class CTabWidget : public QTabWidget {
  Q_OBJECT

 public:
  explicit CTabWidget(QWidget* parent = nullptr);

  QTabBar* tabBar() const { return QTabWidget::tabBar(); }
};
