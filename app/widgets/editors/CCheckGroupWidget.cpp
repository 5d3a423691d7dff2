#include "widgets/editors/CCheckGroupWidget.h"

#include <QGridLayout>
#include <QToolButton>
#include <algorithm>
#include <cstring>

namespace {
constexpr int kButtonSide = 20;

QToolButton* makeToggle(QWidget* parent, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QStringLiteral("CheckButton"));
  button->setCheckable(true);
  button->setFixedSize(kButtonSide, kButtonSide);
  button->setText(text);
  return button;
}
}  // namespace

CCheckGroupWidget::CCheckGroupWidget(QWidget* parent) : QWidget(parent) {
  m_allButton = makeToggle(this, tr("All"));
  connect(m_allButton, &QToolButton::clicked, this, &CCheckGroupWidget::on_checkAll_stateChanged);
  m_filler = new QWidget(this);
  m_filler->setFixedHeight(kButtonSide);
  m_filler->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CCheckGroupWidget::setButtonCount(int count, const char* states) {
  layOut(count, states, Flags::Checked);
}

void CCheckGroupWidget::setButtonCountEnabled(int count, const char* enabled) {
  layOut(count, enabled, Flags::Enabled);
}

void CCheckGroupWidget::layOut(int count, const char* flags, Flags meaning) {
  m_count = std::clamp(count, 0, kFlagBytes);
  // A page loads a record into the same count again and again: the layout
  // stays, only the states change (building the grid anew cost most of a
  // page's fill).
  if (m_grid && m_count == m_laidOutCount) {
    setStates(flags, meaning);
    return;
  }
  for (int position = int(m_buttons.size()); position < m_count; ++position) {
    QToolButton* button = makeToggle(this, QStringLiteral("%1").arg(position + 1));
    connect(button, &QToolButton::clicked, this, &CCheckGroupWidget::on_check_stateChanged);
    m_buttons.insert(position, button);
  }

  delete m_grid;
  m_grid = new QGridLayout(this);
  m_grid->setContentsMargins(0, 0, 0, 0);
  m_grid->setSpacing(0);
  for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
    it.value()->setVisible(it.key() < m_count);
    m_grid->addWidget(it.value(), it.key() / kPerRow, it.key() % kPerRow);
  }
  // "All" follows the last button, one cell apart once the buttons wrap.
  if (m_count > kPerRow)
    m_grid->addWidget(m_allButton, (m_count + 1) / kPerRow, (m_count + 1) % kPerRow);
  else
    m_grid->addWidget(m_allButton, 0, m_count);
  m_grid->addWidget(m_filler, 0, m_count > kPerRow ? kPerRow : m_count + 1);
  m_allButton->setVisible(m_count > 1);
  m_laidOutCount = m_count;
  setStates(flags, meaning);
}

void CCheckGroupWidget::setStates(const char* flags, Flags meaning) {
  bool allSet = true;
  for (auto it = m_buttons.constBegin(); it != m_buttons.constEnd(); ++it) {
    QToolButton* button = it.value();
    const bool flag = flags && flags[it.key()] != 0;
    allSet = allSet && flag;
    if (meaning == Flags::Checked) {
      button->setChecked(flag);
    } else {
      button->setChecked(false);
      button->setEnabled(flag);
    }
  }
  m_allButton->setChecked(meaning == Flags::Checked && allSet);
}

bool CCheckGroupWidget::getCheckStates(char* flags) const {
  if (!flags) return false;
  std::memset(flags, 0, kFlagBytes);
  bool any = false;
  for (int position = 0; position < m_count; ++position) {
    if (m_buttons.value(position)->isChecked()) {
      flags[position] = 1;
      any = true;
    }
  }
  return any;
}

void CCheckGroupWidget::on_checkAll_stateChanged(bool checked) {
  for (int position = 0; position < m_count; ++position) {
    QToolButton* button = m_buttons.value(position);
    if (!button->isHidden() && button->isEnabled()) button->setChecked(checked);
  }
}

void CCheckGroupWidget::on_check_stateChanged(bool) {
  bool all = true;
  for (int position = 0; position < m_count; ++position) {
    const QToolButton* button = m_buttons.value(position);
    if (!button->isHidden() && !button->isChecked()) all = false;
  }
  m_allButton->setChecked(all);
}
