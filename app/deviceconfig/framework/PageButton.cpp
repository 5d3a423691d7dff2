#include "framework/PageButton.h"

#include <QToolButton>

#include "binding/ConfigRecordBinder.h"

namespace PageButton {

QToolButton* make(QWidget* parent, const QString& text, const char* formName, QSize minimum) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setObjectName(QStringLiteral("WhiteToolButton"));
  if (formName) button->setProperty(ConfigRecordBinder::kFormNameProperty, QLatin1String(formName));
  if (minimum.isValid()) button->setMinimumSize(minimum);
  return button;
}

}  // namespace PageButton
