#include "widgets/buttons/FancyActionBar.h"

#include <QAction>
#include <QHBoxLayout>

#include "widgets/buttons/FancyToolButton.h"

namespace {
constexpr int kTrailingSpace = 8;
constexpr int kTopMargin = 2;
}  // namespace

FancyActionBar::FancyActionBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("actionbar"));
  m_actionsLayout = new QHBoxLayout;
  m_actionsLayout->setContentsMargins(0, 0, 0, 0);
  m_actionsLayout->setSpacing(0);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addLayout(m_actionsLayout);
  outer->addSpacing(kTrailingSpace);
  setContentsMargins(0, kTopMargin, 0, 0);
}

void FancyActionBar::addActionButton(QAction* action) { insertActionButton(-1, action); }

void FancyActionBar::insertActionButton(int index, QAction* action) {
  auto* button = new FancyToolButton(this);
  button->setDefaultAction(action);
  connect(action, &QAction::changed, button, &FancyToolButton::actionChanged);
  m_actionsLayout->insertWidget(index, button);
}
