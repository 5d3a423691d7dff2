#include "editors/EditorForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>

#include "widgets/Skin.h"

namespace EditorForm {

QToolButton* whiteToolButton(QWidget* parent, const QString& formName, const QString& text, QSize minimum) {
  auto* b = new QToolButton(parent);
  b->setObjectName(formName);
  b->setText(text);
  if (minimum.isValid()) b->setMinimumSize(minimum);
  makeWhite(b);
  return b;
}

void makeWhite(QAbstractButton* button) {
  button->setProperty(kFormName, button->objectName());
  button->setObjectName(QStringLiteral("WhiteToolButton"));
}

QAbstractButton* button(const QWidget* root, const QString& name) {
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
    if (b->objectName() == name || b->property(kFormName).toString() == name) return b;
  }
  return nullptr;
}

QLabel* unselectedSwatch(QWidget* parent, QSize size) {
  auto* label = new QLabel(parent);
  label->setObjectName(QStringLiteral("labelSelectColor"));
  label->setFixedSize(size);
  const QColor c = skinColor(SkinColor::MotionDetectAreaBack);
  label->setStyleSheet(
      QStringLiteral("QLabel{background-color:rgb(%1,%2,%3);}").arg(c.red()).arg(c.green()).arg(c.blue()));
  return label;
}

}  // namespace EditorForm
