#include "widgets/buttons/ClickedLabel.h"

ClickedLabel::ClickedLabel(QWidget* parent) : QLabel(parent) { setText(QString()); }

void ClickedLabel::mouseReleaseEvent(QMouseEvent* event) {
  emit Clicked();
  QLabel::mouseReleaseEvent(event);
}
