#include "system/CChannelNameSet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstring>

#include "binding/RecordBytes.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kFieldWidth = 120;
constexpr int kRowHeight = 25;
constexpr int kGapWidth = 30;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 30;
}  // namespace

CChannelNameSet::CChannelNameSet(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("BoxDialog_CChannelNameSet"));
  setWindowTitle(tr("ChannelName Setting"));
  setCornerRadius(kCornerRadius);
}

void CChannelNameSet::setChannelNames(const char* names, int total, int, int) {
  if (names) std::memcpy(m_names.data(), names, m_names.size());
  m_total = std::clamp(total, 0, kSlots);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 60, 40, 20);
  grid->setSpacing(10);
  int rows = 0;
  for (int i = 0; i < m_total; ++i) {
    auto* label = new QLabel(tr("ChannelName") + QString::number(i + 1), this);
    label->setFixedSize(kFieldWidth, kRowHeight);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("lineEditChannelName%1").arg(i + 1));
    edit->setFixedSize(kFieldWidth, kRowHeight);
    edit->setText(RecordBytes::readText(m_names.data(), kTableBytes, i * kSlotBytes, kSlotBytes));
    m_edits.append(edit);
    connect(edit, &QLineEdit::textChanged, this, &CChannelNameSet::onChannelNameChanged);
    const int column = i % 2 == 0 ? 0 : 3;
    grid->addWidget(label, i / 2, column);
    grid->addWidget(edit, i / 2, column + 1);
    if (i % 2 == 0) {
      auto* gap = new QWidget(this);
      gap->setFixedSize(kGapWidth, kRowHeight);
      grid->addWidget(gap, i / 2, 2);
      ++rows;
    }
  }
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->setSpacing(10);
  buttons->addStretch();
  // Styled as the skin's white buttons (both skins draw an unnamed button
  // in the platform's light colours); the form names stay for tests.
  auto* ok = new QPushButton(tr("OK"), this);
  ok->setProperty("formName", QStringLiteral("btnOK"));
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setProperty("formName", QStringLiteral("btnCancel"));
  for (QPushButton* b : {ok, cancel}) {
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setFixedSize(kButtonWidth, kButtonHeight);
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  buttons->addStretch();
  grid->addLayout(buttons, rows, 0, 1, 5);
  connect(ok, &QPushButton::clicked, this, &CChannelNameSet::onBtnOk);
  connect(cancel, &QPushButton::clicked, this, &CChannelNameSet::onBtnCancel);
}

void CChannelNameSet::getChannelNames(char* names) {
  // Each name is cut on a character boundary to leave its terminator.
  for (int i = 0; i < m_edits.size(); ++i)
    RecordBytes::writeText(m_names.data(), kTableBytes, i * kSlotBytes, kSlotBytes, m_edits[i]->text());
  if (names) std::memcpy(names, m_names.data(), m_names.size());
}

void CChannelNameSet::onChannelNameChanged(const QString& text) {
  if (text.toUtf8().size() >= kSlotBytes) FancyMessageBox::showMessage(tr("The channel name is too long!"));
}
