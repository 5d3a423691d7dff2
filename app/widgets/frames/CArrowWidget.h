// A tip bubble: a white, slightly transparent body with a triangular arrow on
// one side, a soft grey shadow and one line of text. Mouse presses on it go
// no further. GUI thread only.
#pragma once

#include <QWidget>

class QLabel;

class CArrowWidget : public QWidget {
  Q_OBJECT

 public:
  // The side the arrow points out of.
  enum Side { Top = 0, Right = 1, Bottom = 2, Left = 3 };

  explicit CArrowWidget(QWidget* parent = nullptr);

  void setArrowSide(int side);
  // Distance of the arrow's base from the start (left or top) of its side.
  void setArrowStart(int start);
  void setArrowWidth(int width);
  void setArrowHeight(int height);
  void setText(const QString& text);
  QString text() const;
  int arrowSide() const { return m_side; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* m_label;
  int m_side = Top;
  int m_start = 50;
  int m_width = 15;
  int m_height = 10;
};
