// A tool button that carries a command code and reports a left press as
// clicked(code, 1) and the release as clicked(code, 0) (a checkable button
// reports its check state instead). The release is reported wherever the
// pointer is when the button is let go (a pressed button keeps the mouse), so
// a movement started by a press always ends. Other mouse buttons report
// nothing. GUI thread only.
#pragma once

#include <QToolButton>

class CCommandButton : public QToolButton {
  Q_OBJECT

 public:
  explicit CCommandButton(QWidget* parent = nullptr);

  void setCommand(int code) { m_command = code; }
  int command() const { return m_command; }

 signals:
  void clicked(int code, int value);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_command = 0;
};
