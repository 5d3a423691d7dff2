#include "framework/PageButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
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

QHBoxLayout* rowFor(const QGridLayout* grid) {
  auto* row = new QHBoxLayout;
  // A nested row takes its parent's spacing, and a grid whose two spacings
  // differ, or that has none of its own, gives none: the buttons would
  // touch. Such a row keeps the gap of the containers' rows.
  constexpr int kDefaultSpacing = 6;
  const int across = grid->horizontalSpacing();
  row->setSpacing(across > 0 ? across : kDefaultSpacing);
  return row;
}

}  // namespace PageButton
