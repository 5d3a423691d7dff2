#include "maintenance/CResumeDefaultConfig.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"

namespace {

constexpr int kFirstGroupByte = 3;
// The groups by record byte from 3, with their place in the two columns.
struct Group {
  const char* name;
  const char* text;
  int row, column;
};
constexpr Group kGroups[] = {
    {"checkBoxGeneralConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "General Config"), 1, 0},
    {"checkBoxEncodeConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Encode Config"), 1, 1},
    {"checkBoxRecordConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Record Config"), 2, 0},
    {"checkBoxNetService", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Network Service"), 3, 1},
    {"checkBoxNetCommonConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Network Config"), 3, 0},
    {"checkBoxAlarmConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Alarm Config"), 2, 1},
    {"checkBoxCommConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Common Config"), 5, 0},
    {"checkBoxUserManager", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "User Manager"), 4, 1},
    {"checkBoxDisplayConfig", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Display Config"), 4, 0},
    {"checkBoxCameraPara", QT_TRANSLATE_NOOP("CResumeDefaultConfig", "Camera Parameter"), 5, 1},
};
// Offer bytes and the group each shows (as its byte from 3).
constexpr struct {
  int offer, group;
} kOffers[] = {{0, 9 - kFirstGroupByte}, {1, 12 - kFirstGroupByte}, {2, 4 - kFirstGroupByte}};

QToolButton* formButton(QWidget* parent, const char* name, const QString& text) {
  auto* b = new QToolButton(parent);
  b->setText(text);
  b->setProperty("formName", QString::fromLatin1(name));
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  b->setMinimumSize(80, 35);
  return b;
}

}  // namespace

CResumeDefaultConfig::CResumeDefaultConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CResumeDefaultConfig"));
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(50, 50, 30, 30);
  outer->setSpacing(25);
  auto* prompt = new QLabel(tr("Please select the items you want to restore default!"), this);
  prompt->setMinimumHeight(25);
  outer->addWidget(prompt, 0, 0, 1, 2);
  auto* grid = new QGridLayout;
  grid->setSpacing(30);
  m_all = new QCheckBox(tr("All Default"), this);
  m_all->setObjectName(QStringLiteral("checkBoxAllDefault"));
  grid->addWidget(m_all, 0, 0);
  for (const Group& g : kGroups) {
    auto* box = new QCheckBox(tr(g.text), this);
    box->setObjectName(QString::fromLatin1(g.name));
    grid->addWidget(box, g.row, g.column);
    connect(box, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onGroupChanged);
    m_groups.append(box);
  }
  outer->addLayout(grid, 1, 0);
  outer->setColumnStretch(1, 1);
  outer->setRowStretch(2, 1);
  m_apply = formButton(this, "toolButtonApply", tr("Apply"));
  m_ok = formButton(this, "toolButtonOK", tr("OK"));
  QToolButton* cancel = formButton(this, "toolButtonCancel", tr("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_apply);
  buttons->addWidget(m_ok);
  buttons->addWidget(cancel);
  outer->addLayout(buttons, 3, 0, 1, 2);
  initConfigBuffer(kType, &m_record, kSize);
  // The offer is read here and the restore written to another command.
  setRowKind(ConfigPageRow::Action);
  // Only the operator's click selects or clears all.
  connect(m_all, &QCheckBox::clicked, this, &CResumeDefaultConfig::onStateChangedAllDefault);
  connect(m_ok, &QToolButton::clicked, this, &CResumeDefaultConfig::onOK);
  connect(m_apply, &QToolButton::clicked, this, &CResumeDefaultConfig::onApply);
  connect(cancel, &QToolButton::clicked, this, &CConfigPageBase::returnToMainPanel);
}

void CResumeDefaultConfig::showEvent(QShowEvent* event) {
  CConfigPageBase::showEvent(event);
  m_read = false;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->property("formName") != QStringLiteral("toolButtonCancel")) w->setEnabled(false);
  if (DeviceConfigRouter* router = DeviceConfigRouter::current()) router->requestConfig(this, kType, kSize);
}

void CResumeDefaultConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                          int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  m_read = nResult != 0;
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (w->property("formName") != QStringLiteral("toolButtonCancel")) w->setEnabled(m_read);
  for (const auto& o : kOffers) m_groups[o.group]->setVisible(m_read && configBuffer()[o.offer] != 0);
  setGroups(false);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CResumeDefaultConfig::setGroups(bool checked) {
  for (QCheckBox* box : m_groups) box->setChecked(checked);
}

void CResumeDefaultConfig::onStateChangedAllDefault(bool checked) { setGroups(checked); }

void CResumeDefaultConfig::onGroupChanged(int state) {
  if (state != Qt::Checked) {
    m_all->setChecked(false);
    return;
  }
  for (QCheckBox* box : m_groups)
    if (!box->isChecked()) return;
  m_all->setChecked(true);
}

void CResumeDefaultConfig::onSaveConfig() {
  // A failed or missing read leaves nothing the device offered to send.
  if (!m_read) return;
  for (int i = 0; i < m_groups.size(); ++i)
    configBuffer()[kFirstGroupByte + i] = m_groups[i]->isChecked() ? 1 : 0;
  CConfigPageBase::onSaveConfig();
}

void CResumeDefaultConfig::onApply() { onSaveConfig(); }

void CResumeDefaultConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}
