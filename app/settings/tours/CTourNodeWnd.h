// The painted thumbnail of a tour project's window layout: a grey field with
// light lines between the windows (square grids, the six-window layout with
// one large cell of two by two, the eight-window layout with one of three by
// three; one undivided cell for any other count).
// Threads: GUI thread only.
#pragma once

#include <QColor>
#include <QWidget>

class CTourNodeWnd : public QWidget {
  Q_OBJECT

 public:
  static constexpr QColor kFill{183, 190, 202};
  static constexpr QColor kLine{242, 243, 245};

  explicit CTourNodeWnd(QWidget* parent = nullptr);

  void setWindowCount(int count);
  int windowCount() const { return m_count; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_count = 4;
};
