// A combo box on a window's title bar. Its popup list (a window of its own
// with a list view) is made when the operator first opens it, not with the
// window: a page growing to split 64 makes 48 windows with two such boxes
// each at once, and making their lists up front took about as long as
// making the rest of those windows.
// GUI thread only.
#pragma once

#include <QComboBox>

class BarComboBox : public QComboBox {
  Q_OBJECT

 public:
  // popupWidth: the width of the list when it opens.
  BarComboBox(int popupWidth, QWidget* parent);

  void showPopup() override;

 private:
  const int m_popupWidth;
};
