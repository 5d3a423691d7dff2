#include "panel/CDeviceConfigPanel.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "KelmChannelCounts.h"
#include "framework/ConfigPageTable.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "panel/PanelButtons.h"
#include "panel/PanelRules.h"
#include "widgets/Skin.h"
#include "widgets/buttons/CButtonPanel.h"
#include "widgets/buttons/CFunToolButton.h"

namespace {

struct GroupTitle {
  int group;
  const char* objectName;
  const char* title;
};

const GroupTitle kGroups[] = {
    {PanelButtons::kGeneral, "GeneralConfigGroup", QT_TRANSLATE_NOOP("CDeviceConfigPanel", "General Config")},
    {PanelButtons::kAlarm, "AlarmConfigGroup", QT_TRANSLATE_NOOP("CDeviceConfigPanel", "Alarm Config")},
    {PanelButtons::kStorage, "StorageConfigGroup", QT_TRANSLATE_NOOP("CDeviceConfigPanel", "Storage Config")},
    {PanelButtons::kSystemTool, "SystemToolGroup", QT_TRANSLATE_NOOP("CDeviceConfigPanel", "System Tool")},
};

constexpr int kSpacing = 5;

}  // namespace

CDeviceConfigPanel::CDeviceConfigPanel(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigPanel"));
  initConfigBuffer(kCapabilityType, &m_capabilities, DeviceConfigContext::kCapabilityBytes);
  DeviceConfigContext::instance().capabilities = m_capabilities;
  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(kSpacing);
  for (const GroupTitle& entry : kGroups) {
    auto* group = new CButtonPanel(this);
    group->setObjectName(QLatin1String(entry.objectName));
    group->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    group->setTitle(tr(entry.title));
    group->setEnabled(false);
    connect(group, &CButtonPanel::btnClicked, this, &CDeviceConfigPanel::functionSelected);
    layout->addWidget(group, 0);
    m_groups.insert(entry.group, group);
  }
  layout->addStretch(1);
}

CDeviceConfigPanel::~CDeviceConfigPanel() {
  // Pages must not read the capability record after the panel is gone.
  DeviceConfigContext& context = DeviceConfigContext::instance();
  if (context.capabilities == m_capabilities) context.capabilities = nullptr;
}

int CDeviceConfigPanel::addFunctionButton(int group, const QString& label, const QString& whatsThis,
                                          const QIcon& icon, int functionId, const QString& objectName) {
  CButtonPanel* panel = m_groups.value(group);
  if (!panel) return -1;
  const QIcon picture(skinPath() + QStringLiteral("/buttons/") + objectName + QStringLiteral("_normal.png"));
  const QList<QSize> sizes = picture.availableSizes();
  const QSize size = sizes.isEmpty() ? QSize(kDefaultButtonSize, kDefaultButtonSize) : sizes.first();
  m_groupOf[functionId] = group;
  const int id = panel->addButton(label, whatsThis, icon, functionId, size, objectName);
  return id;
}

void CDeviceConfigPanel::addStandardButtons() {
  int count = 0;
  const PanelButton* buttons = PanelButtons::table(&count);
  for (int i = 0; i < count; ++i) {
    const PanelButton& b = buttons[i];
    const QString label = tr(b.label);
    const QString help = b.whatsThis ? tr(b.whatsThis) : label;
    const QString name = QLatin1String(b.objectName);
    addFunctionButton(b.group, label, help,
                      QIcon(skinPath() + QStringLiteral("/buttons/") + name + QStringLiteral(".png")),
                      b.functionId, name);
  }
  showButtons();
}

void CDeviceConfigPanel::setFunctionButtonHidden(int group, int functionId, bool hidden) {
  if (CButtonPanel* panel = m_groups.value(group)) panel->setButtonHidden(functionId, hidden);
}

bool CDeviceConfigPanel::isFunctionShown(int functionId) const {
  const auto group = m_groupOf.find(functionId);
  if (group == m_groupOf.end()) return false;
  CButtonPanel* panel = m_groups.value(group->second);
  const CFunToolButton* button = panel ? panel->button(functionId) : nullptr;
  return button && !button->isHidden();
}

bool CDeviceConfigPanel::groupsEnabled() const {
  for (CButtonPanel* group : m_groups) {
    if (!group->isEnabled()) return false;
  }
  return true;
}

void CDeviceConfigPanel::updateButtonPanel() {
  for (const GroupTitle& entry : kGroups) m_groups.value(entry.group)->updatePanelVisible();
}

void CDeviceConfigPanel::setGroupsEnabled(bool enabled) {
  for (CButtonPanel* group : m_groups) group->setEnabled(enabled);
}

void CDeviceConfigPanel::showButtons() {
  const ConfigPageTable& pages = ConfigPageTable::instance();
  for (const auto& [functionId, group] : m_groupOf) {
    const auto verdict = m_shown.find(functionId);
    const bool shown = verdict != m_shown.end() && verdict->second && pages.offers(functionId);
    setFunctionButtonHidden(group, functionId, !shown);
  }
}

void CDeviceConfigPanel::onBindDeviceChannel(long lDeviceID, int nChannel) {
  setGroupsEnabled(lDeviceID > 0);
  m_boundDevice = lDeviceID;
  if (lDeviceID <= 0) return;
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(int(lDeviceID), &info) < 0) {
    setGroupsEnabled(false);
    return;
  }
  if (!DeviceConfigRouter::configurableVendor(info.Vendor)) setGroupsEnabled(false);

  DeviceConfigContext& context = DeviceConfigContext::instance();
  PanelInputs inputs;
  inputs.channel = nChannel;
  inputs.camera = info.DeviceType == DeviceConfigContext::kCameraDeviceType;
  // The first pass still sees the previous binding's counts and capabilities.
  inputs.analog = context.analogChannels;
  inputs.digital = context.digitalChannels;
  inputs.alarmInputs = context.alarmInputs;
  inputs.alarmOutputs = context.alarmOutputs;
  inputs.capabilities = m_capabilities;
  PanelRules::apply(PanelRules::Pass::First, inputs, &m_shown);

  context.deviceId = lDeviceID;
  context.channel = nChannel;
  context.alarmOutputs = info.AlarmChan;
  context.analogChannels = Kelm_BoundedChannels(info.AnalogChan);
  context.digitalChannels = Kelm_BoundedChannels(info.DigitalChan);
  context.alarmInputs = info.AlarmInputChan;
  context.deviceType = info.DeviceType;
  qstrncpy(context.cloudSerial, info.CloudID, sizeof context.cloudSerial);

  showButtons();
  updateButtonPanel();
  emit getConfig(kCapabilityType, m_capabilities, DeviceConfigContext::kCapabilityBytes);
}

void CDeviceConfigPanel::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kCapabilityType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  const CModelManager* models = CModelManager::Instance();
  const bool online = models && models->isChannelOnline(int(lDeviceID), nChannel);
  PanelInputs inputs;
  inputs.channel = nChannel;
  inputs.camera = context.isCamera();
  inputs.analog = context.analogChannels;
  inputs.digital = context.digitalChannels;
  inputs.alarmInputs = context.alarmInputs;
  inputs.alarmOutputs = context.alarmOutputs;
  inputs.capabilities = m_capabilities;
  inputs.offline = nChannel != -1 && !online;
  inputs.online147 = inputs.cap(PanelRules::kCapDigitalEncode) && online;
  PanelRules::apply(PanelRules::Pass::Final, inputs, &m_shown);
  showButtons();
  updateButtonPanel();
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CDeviceConfigPanel::onUpdateDeviceUpgradeProgress(long deviceId, long a, int b, int progress, int state,
                                                       int c) {
  updateUpgradeProgress(int32_t(deviceId), int32_t(a), b, progress, state, c);
  if (deviceId == m_boundDevice) setGroupsEnabled(false);
}
