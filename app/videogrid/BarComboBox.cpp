/*
 * Asking for view() builds the list, so the constructor leaves it alone.
 */
#include "BarComboBox.h"

#include <QAbstractItemView>

BarComboBox::BarComboBox(int popupWidth, QWidget* parent) : QComboBox(parent), m_popupWidth(popupWidth) {}

void BarComboBox::showPopup() {
  view()->setFixedWidth(m_popupWidth);
  QComboBox::showPopup();
}
