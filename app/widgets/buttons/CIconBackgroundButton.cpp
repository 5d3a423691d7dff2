#include "widgets/buttons/CIconBackgroundButton.h"

CIconBackgroundButton::CIconBackgroundButton(QWidget* parent) : QToolButton(parent) {}

void CIconBackgroundButton::setBackgroundImages(const QString& normal, const QString& hover) {
  const QString over = hover.isEmpty() ? normal : hover;
  setStyleSheet(QStringLiteral("QToolButton{color:rgb(255,255,255);border-image:url(%1);}"
                               "QToolButton:hover{color:rgb(255,255,255);border-image:url(%2);}"
                               "QToolButton:press{color:rgb(255,255,255);border-image:url(%2);}")
                    .arg(normal, over));
}

void CIconBackgroundButton::setButtonData(int first, int second, const QString& text) {
  m_first = first;
  m_second = second;
  m_text = text;
}
