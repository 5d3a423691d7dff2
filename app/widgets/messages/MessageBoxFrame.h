// The visible part of CMessageBox: a frameless top-level frame drawn as a
// rounded rectangle (radius 15) in the skin's message-box colour and cut to
// that shape. Owned by its CMessageBox. GUI thread only.
#pragma once

#include <QFrame>

class MessageBoxFrame : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kCornerRadius = 15;

  explicit MessageBoxFrame(QWidget* owner);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};
