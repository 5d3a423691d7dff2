// The 25-pixel header bar of a drawer-box item ("DrawerBoxItem"): a soft
// vertical gradient with the title; its page is its linked widget, so
// checking the header shows the page. A left press only reports pressed(this):
// the drawer box decides what opens. GUI thread only.
#pragma once

#include "widgets/buttons/CMyToolButton.h"

class CDrawerBoxItem : public CMyToolButton {
  Q_OBJECT

 public:
  static constexpr int kHeight = 25;

  CDrawerBoxItem(const QString& title, QWidget* page);
  explicit CDrawerBoxItem(QWidget* parent = nullptr);

  void setAlignment(Qt::Alignment alignment);
  Qt::Alignment alignment() const { return m_alignment; }

 signals:
  void pressed(CDrawerBoxItem* item);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setUp();

  Qt::Alignment m_alignment = Qt::AlignCenter;
};
