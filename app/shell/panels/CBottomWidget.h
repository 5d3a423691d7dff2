// The one-line status strip below the pages: a user and a time field. The
// main window creates it hidden; nothing writes into it yet (setUser and
// setTime are there for the day it is shown).
// GUI thread only.
#pragma once

#include <QWidget>

class QLabel;

class CBottomWidget : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 535;
  static constexpr int kHeight = 30;

  explicit CBottomWidget(QWidget* parent = nullptr);

  void setUser(const QString& user);
  void setTime(const QString& time);

 private:
  QLabel* m_user;
  QLabel* m_time;
};
