#include "maintenance/CUserManagerAddGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include "maintenance/CUserManagerConfig.h"
#include "maintenance/DeviceUserList.h"
#include "maintenance/UserFormRules.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/LogTableLook.h"

namespace L = DeviceUserList;

namespace {
constexpr int kGroupChars = 15;
constexpr int kPresentNameAt = 0;
constexpr int kModifiedGroupAt = 32;  // the group record follows the present name
}  // namespace

CUserManagerAddGroup::CUserManagerAddGroup(CUserManagerConfig* page)
    : CDialogWidget(page, tr("Add Group")), m_page(page) {
  setObjectName(QStringLiteral("CUserManagerAddGroup"));
  QFrame* frame = UserFormRules::boxFrame(this, contentLayout());
  auto* outer = new QGridLayout(frame);
  outer->setSpacing(10);
  outer->setContentsMargins(40, 20, 40, 40);
  auto* fields = new QGridLayout;
  fields->setSpacing(6);
  const auto label = [&](const QString& text, const char* name, int row) {
    auto* l = new QLabel(text, frame);
    l->setObjectName(QLatin1String(name));
    l->setFixedSize(120, 25);
    fields->addWidget(l, row, 0);
    return l;
  };
  m_groupLabel = label(tr("Group"), "labelGroup", 0);
  m_group = new QComboBox(frame);
  m_group->setObjectName(QStringLiteral("comboBoxGroupName"));
  m_group->setFixedSize(110, 25);
  fields->addWidget(m_group, 0, 1);
  label(tr("GroupName"), "labelGroupName", 1);
  m_name = UserFormRules::lineEdit(frame, "lineEditGroup", kGroupChars, false);
  m_name->setFixedSize(110, 25);
  fields->addWidget(m_name, 1, 1);
  label(tr("Memo"), "labelDescribe", 2);
  m_memo = UserFormRules::lineEdit(frame, "lineEditDescribe", UserFormRules::kMemoChars, false);
  m_memo->setFixedSize(170, 25);
  fields->addWidget(m_memo, 2, 1);
  m_selectAll = new QCheckBox(tr("SelectAll"), frame);
  m_selectAll->setObjectName(QStringLiteral("checkBoxSelectAll"));
  m_selectAll->setFixedSize(120, 25);
  fields->addWidget(m_selectAll, 3, 0);
  fields->setColumnStretch(2, 1);
  outer->addLayout(fields, 0, 0);
  m_model = new QStandardItemModel(0, 2, this);
  m_model->setHorizontalHeaderLabels({tr("No."), tr("Authority")});
  QTableView* table = LogTableLook::table(frame, m_model, {70, 300});
  table->setObjectName(QStringLiteral("tableViewRight"));
  outer->addWidget(table, 1, 0);
  m_ok = UserFormRules::button(frame, "toolButtonOK", tr("OK"));
  QToolButton* cancel = UserFormRules::button(frame, "toolButtonCancel", tr("Cancel"));
  outer->addLayout(UserFormRules::buttonRow(m_ok, cancel), 2, 0);
  resize(522, 530);
  connect(m_ok, &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnOK);
  connect(cancel, &QToolButton::clicked, this, &CUserManagerAddGroup::onbtnCancel);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CUserManagerAddGroup::onIsSelectAll);
  connect(m_group, &QComboBox::currentIndexChanged, this, &CUserManagerAddGroup::onGroupNameChanged);
}

int CUserManagerAddGroup::setUserManageInfo(int type, const QByteArray& list, const QStringList& keys,
                                            const QStringList& displays) {
  m_type = type;
  m_list = list;
  m_keys = keys;
  m_displays = displays;
  m_waiting = false;
  m_ok->setEnabled(true);
  m_ok->setText(modifying() ? tr("Modify") : tr("Add"));
  setTitle(modifying() ? tr("Modify Group") : tr("Add Group"));
  m_selectAll->setChecked(false);
  const QSignalBlocker quiet(m_group);
  m_group->clear();
  m_groupLabel->setVisible(modifying());
  m_group->setVisible(modifying());
  if (modifying()) {
    for (int i = 0; i < L::groupCount(m_list); ++i) {
      const QString name = L::groupName(L::group(m_list, i));
      m_group->addItem(name, name);
    }
    m_group->setCurrentIndex(m_group->count() > 0 ? 0 : -1);
  }
  onGroupNameChanged(m_group->count() > 0 ? 0 : -1);
  return 1;
}

void CUserManagerAddGroup::onGroupNameChanged(int index) {
  const QStringList known = L::authorities(m_list);
  if (!modifying()) {
    m_name->clear();
    m_memo->clear();
    UserFormRules::fillAuthorities(*m_model, known, known, m_keys, m_displays);
    return;
  }
  // The group an item names, found by that name in this opening's list.
  const int at = index < 0 ? -1 : L::findGroup(m_list, m_group->itemData(index).toString());
  const QByteArray group = at < 0 ? QByteArray() : L::group(m_list, at);
  m_name->setText(at < 0 ? QString() : L::groupName(group));
  m_memo->setText(at < 0 ? QString() : L::groupMemo(group));
  UserFormRules::fillAuthorities(*m_model, known, at < 0 ? QStringList() : L::groupAuthorities(group), m_keys,
                                 m_displays);
}

void CUserManagerAddGroup::onIsSelectAll(int state) {
  UserFormRules::checkAll(*m_model, state == Qt::Checked);
}

void CUserManagerAddGroup::onbtnOK() {
  if (m_waiting) return;
  if (!UserFormRules::nameAllowed(m_name->text())) {
    FancyMessageBox::showMessage(UserFormRules::groupNameRuleText());
    return;
  }
  const int at = modifying() ? kModifiedGroupAt : 0;
  QByteArray record(modifying() ? L::kModifyGroupSize : L::kGroupSize, '\0');
  if (modifying()) {
    // A device without groups has none to change.
    const QString present = m_group->currentData().toString();
    if (L::findGroup(m_list, present) < 0) {
      FancyMessageBox::showMessage(L::resultText(m_type, 0));
      return;
    }
    L::writeName(record, kPresentNameAt, L::kNameBytes, present);
  }
  // The name goes as typed, blanks around it too.
  if (!L::writeName(record, at + L::kGroupNameAt, L::kNameBytes, m_name->text())) {
    FancyMessageBox::showMessage(UserFormRules::tooLongText(tr("GroupName")));
    return;
  }
  L::writeMemo(record, at + L::kGroupMemoAt, m_memo->text());
  const QStringList chosen = UserFormRules::checkedAuthorities(*m_model, L::authorities(m_list));
  if (chosen.isEmpty()) {
    FancyMessageBox::showMessage(tr("Empty Authority"));
    return;
  }
  L::writeAuthorities(record, at, at + L::kGroupAuthoritiesAt, chosen);
  if (!m_page->sendOperation(modifying() ? L::kTypeModifyGroup : L::kTypeAddGroup, record)) return;
  m_waiting = true;
  m_ok->setEnabled(false);
}

void CUserManagerAddGroup::answered(int type, int result) {
  // An answer to the other operation belongs to no opening of this one.
  if ((type == L::kTypeModifyGroup) != modifying()) return;
  if (UserFormRules::takeAnswer(m_waiting, m_ok, type, result)) accept();
}

void CUserManagerAddGroup::onUpdateAddGroupResult(int result) { answered(L::kTypeAddGroup, result); }

void CUserManagerAddGroup::onUpdateModifyGroupResult(int result) { answered(L::kTypeModifyGroup, result); }

void CUserManagerAddGroup::onbtnCancel() { reject(); }
