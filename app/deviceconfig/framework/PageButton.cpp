#include "framework/PageButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>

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

QHBoxLayout* rowFor(const QGridLayout* grid) {
  auto* row = new QHBoxLayout;
  // A nested row takes its parent's spacing, and a grid whose two spacings
  // differ has none to give: the buttons would touch.
  row->setSpacing(std::max(0, grid->horizontalSpacing()));
  return row;
}

}  // namespace PageButton
