// One parking-space box over a snapshot: a transparent rectangle with a
// green frame and a small caption, moved and resized with the mouse inside
// the picture area it was made for (the frameless rectangle's rules: 3-pixel
// edges, 25 pixels at least). GUI thread only.
#pragma once

#include "widgets/frames/CFramelessWidget.h"

class QLabel;

class CCoverArea : public CFramelessWidget {
  Q_OBJECT

 public:
  CCoverArea(const QRect& limit, QWidget* parent, const QString& text);

  QString caption() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* m_caption;
};
