#include "maintenance/CUserManagerDeleteGroup.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "binding/RecordBytes.h"
#include "maintenance/CUserManagerConfig.h"
#include "maintenance/DeviceUserList.h"
#include "maintenance/UserFormRules.h"
#include "widgets/messages/FancyMessageBox.h"

namespace L = DeviceUserList;

CUserManagerDeleteGroup::CUserManagerDeleteGroup(CUserManagerConfig* page)
    : CDialogWidget(page, tr("Delete Group")), m_page(page) {
  setObjectName(QStringLiteral("CUserManagerDeleteGroup"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  frame->setMinimumSize(484, 230);
  contentLayout()->addWidget(frame);
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(40, 20, 40, 40);
  m_group = new QComboBox(frame);
  m_group->setObjectName(QStringLiteral("comboBoxGroup"));
  m_group->setFixedSize(110, 25);
  m_name = UserFormRules::lineEdit(frame, "lineEditGroupName", UserFormRules::kModifyNameChars, false);
  grid->addWidget(new QLabel(tr("Group"), frame), 0, 0);
  grid->addWidget(m_group, 0, 1);
  grid->addWidget(new QLabel(tr("GroupName"), frame), 1, 0);
  grid->addWidget(m_name, 1, 1);
  m_ok = UserFormRules::button(frame, "toolButtonOK", tr("OK"));
  QToolButton* cancel = UserFormRules::button(frame, "toolButtonCancel", tr("Cancel"));
  grid->addLayout(UserFormRules::buttonRow(m_ok, cancel), 2, 0, 1, 2);
  connect(m_ok, &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnOK);
  connect(cancel, &QToolButton::clicked, this, &CUserManagerDeleteGroup::onbtnCancel);
  connect(m_group, &QComboBox::currentIndexChanged, this, &CUserManagerDeleteGroup::onGroupNameChanged);
}

int CUserManagerDeleteGroup::setUserManageInfo(const QByteArray& list) {
  m_list = list;
  setWaiting(false);
  m_group->clear();
  for (int i = 0; i < L::groupCount(m_list); ++i) {
    const QString name = L::groupName(L::group(m_list, i));
    m_group->addItem(name, name);
  }
  m_group->setCurrentIndex(m_group->count() > 0 ? 0 : -1);
  onGroupNameChanged(m_group->currentIndex());
  return 1;
}

void CUserManagerDeleteGroup::onGroupNameChanged(int index) {
  if (index < 0) {
    m_name->clear();
    return;
  }
  m_name->setText(m_group->itemData(index).toString());
}

void CUserManagerDeleteGroup::setWaiting(bool waiting) {
  m_sent = waiting ? m_sent : QString();
  m_ok->setEnabled(!waiting);
  m_group->setEnabled(!waiting);
}

void CUserManagerDeleteGroup::onbtnOK() {
  if (!m_sent.isEmpty() || m_group->currentIndex() < 0) return;
  // The group named by the chosen item, wherever its record now lies.
  const QString name = m_group->currentData().toString();
  const int at = L::findGroup(m_list, name);
  if (at < 0) return;
  if (!m_page->sendOperation(L::kTypeDeleteGroup, L::group(m_list, at))) return;
  m_sent = name;
  setWaiting(true);
}

void CUserManagerDeleteGroup::onUpdateDeleteGroupResult(int result) {
  if (m_sent.isEmpty()) return;
  const QString sent = m_sent;
  setWaiting(false);
  FancyMessageBox::showMessage(L::resultText(L::kTypeDeleteGroup, result));
  if (result <= 0) return;
  const int at = L::findGroup(m_list, sent);
  const int count = L::groupCount(m_list);
  if (at >= 0) {
    // The later groups move up; the last slot is cleared and the count drops.
    char* groups = m_list.data() + L::kGroupsAt;
    std::memmove(groups + at * L::kGroupSize, groups + (at + 1) * L::kGroupSize,
                 size_t(count - at - 1) * L::kGroupSize);
    std::memset(groups + (count - 1) * L::kGroupSize, 0, L::kGroupSize);
    RecordBytes::writeInt(m_list.data(), int(m_list.size()), L::kGroupCountAt, 4, count - 1);
  }
  const int item = m_group->findData(sent);
  if (item >= 0) m_group->removeItem(item);
  m_group->setCurrentIndex(m_group->count() > 0 ? 0 : -1);
  onGroupNameChanged(m_group->currentIndex());
}

void CUserManagerDeleteGroup::onbtnCancel() { reject(); }
