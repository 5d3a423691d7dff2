#include "alarm/CSmartAlertPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "alarm/AlarmLinkage.h"
#include "alarm/AlarmPageForm.h"
#include "alarm/CSmartAlertAdvanced.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "panel/PanelRules.h"

namespace {

namespace L = AlarmLinkage;
namespace M = MotionAlarmRecord;

constexpr int kEnabledState = 2;  // Qt::Checked as stateChanged reports it
constexpr int kButtonWidth = 80;
constexpr int kSettingHeight = 25;
constexpr int kButtonHeight = 30;
constexpr int kGroupMinWidth = 450;
constexpr int kGroupMaxHeight = 200;
constexpr int kSensitivityMinWidth = 130;
constexpr int kButtonRow = 5;

bool recordByte(const char* record, int size, int at) {
  return RecordBytes::readInt(record, size, at, 1, false) != 0;
}

int entryOf(const DeviceConfigContext& context) { return M::channelIndex(context.channel); }

// An ability byte of the bound channel's entry.
bool channelAbility(const DeviceConfigContext& context, const char* record, int size, int byte) {
  const int at = M::channelAbilityAt(entryOf(context));
  return at >= 0 && recordByte(record, size, at + byte);
}

// The channel's alarm light, where the record's channel abilities apply.
bool alarmLightOffered(const DeviceConfigContext& context, const char* record, int size) {
  return recordByte(record, size, M::kSupportChannelAbility) &&
         channelAbility(context, record, size, M::kAbilityAlarmLight);
}

// Humanoid detection: offered by the device, on a channel that has it (a
// camera's one channel always does).
bool humanoidOffered(const DeviceConfigContext& context, const char* record, int size) {
  const bool device =
      recordByte(record, size, M::kSupportHumanoid) || recordByte(record, size, M::kSupportChannelAbility);
  return device && (channelAbility(context, record, size, M::kAbilityHumanoid) ||
                    context.deviceType == DeviceConfigContext::kCameraDeviceType);
}

// Recording linked to an alarm, where the device records: a recorder
// without storage has none, whatever its record says.
bool recordOffered(const DeviceConfigContext& context, const char* record, int size) {
  return !context.capability(PanelRules::kCapNoStorage) && recordByte(record, size, M::kSupportRecord);
}

bool phoneReportOffered(const DeviceConfigContext&, const char* record, int size) {
  return recordByte(record, size, M::kSupportPhoneReport);
}

FieldGate custom(bool (*holds)(const DeviceConfigContext&, const char*, int)) {
  return FieldGate{FieldGate::Custom, 0, false, holds};
}

// A form's label and the field whose visibility it follows.
struct Follower {
  const char* label;
  const char* field;
};
constexpr Follower kFollowers[] = {
    {"labelRecord", "checkBoxRecord"},
    {"labelPMS", "checkBoxPhoneReport"},
    {"labelAlarmSound", "checkBoxAlarmSound"},
    {"labelAlarmLight", "checkBoxAlarmLight"},
    {"labelHumanoidDetect", "checkBoxHumanoidDetect"},
    {"labelFace", "checkBoxFaceDetect"},
    {"labelFaceDetect", "checkBoxFaceDetect"},
    {"btnAdvanceFace", "checkBoxFaceDetect"},
};
// The region button, under Enable as every row: a grid the record sizes, or
// the humanoid rule in the device's rule mode.
bool regionUsable(const DeviceConfigContext& context, const char* record, int size, bool humanoid) {
  return MotionRegionEditors::buttonUsable(record, size, true,
                                           humanoid && humanoidOffered(context, record, size));
}

}  // namespace

RecordTable CSmartAlertPage::recordTable() {
  const int block = M::kLinkage;
  QVector<BoundField> front{
      BoundField::onOff("checkBoxEnable", M::kEnable, 1),
      AlarmPageForm::sensitivityField("comboBoxSensitivity", M::kSensitivity),
      BoundField::onOff("checkBoxRecord", block + L::kRecordEnable, 1).gated(custom(&recordOffered)),
      BoundField::onOff("checkBoxPhoneReport", block + L::kPhoneReport, 1).gated(custom(&phoneReportOffered)),
  };
  front += L::shifted({L::alarmSound("checkBoxAlarmSound"),
                       L::alarmLightAtShowMessage("checkBoxAlarmLight", custom(&alarmLightOffered))},
                      block);
  const QVector<BoundField> humanoid{
      BoundField::onOff("checkBoxHumanoidDetect", 0, 1).gated(custom(&humanoidOffered))};
  const QVector<BoundField> face{
      BoundField::onOff("checkBoxFaceDetect", 0, 1),
      // A row the device does not offer is hidden whole, the face column's box too.
      BoundField::onOff("checkBoxRecordFace", M::kFaceLinkage + L::kRecordEnable, 1)
          .gated(custom(&recordOffered)),
      BoundField::onOff("checkBoxPhoneReportFace", M::kFaceLinkage + L::kPhoneReport, 1)
          .gated(custom(&phoneReportOffered)),
  };
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {
      BoundGroup::block(0, front),
      BoundGroup::channelEntries(M::kHumanoidRules, M::kHumanoidRuleBytes, M::kChannels, humanoid, &entryOf),
      // The face column is usable while face detection is on.
      BoundGroup::channelEntries(M::kFaceEntries, M::kFaceEntryBytes, M::kChannels, face, &entryOf)
          .gated({FieldGate::RecordByte, M::kSupportFaceDetect})
          .enabledWhile("checkBoxFaceDetect")
          .alsoRuling({"labelFace", "labelFaceDetect", "btnAdvanceFace"}),
      BoundGroup::widgets({"toolButtonRegionSetting"}).enabledWhen("checkBoxHumanoidDetect", &regionUsable),
  };
  // Enable rules every row and the group of actions with its contents.
  table.formRule = FormRule{EnableRule{"checkBoxEnable"},
                            {"comboBoxCho", "toolButtonApply", "toolButtonOK", "toolButtonCancel"}};
  table.minimumChanged = 6;
  return table;
}

CSmartAlertPage::CSmartAlertPage(QWidget* parent) : CConfigPageBase(parent), m_editors(this) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CIntelligentAlertSystemWidget"));
  initConfigBuffer(kType, &m_record, kSize);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(20, 20, 20, 20);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(15);
  auto label = [](QWidget* parent, const char* name, const QString& text) {
    return AlarmPageForm::label(parent, name, text);
  };
  auto check = [](QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    return box;
  };
  auto setting = [](QWidget* parent, const char* name, int height) {
    auto* button = new QToolButton(parent);
    button->setText(tr("Setting"));
    button->setFixedSize(kButtonWidth, height);
    AlarmPageForm::restyle(button, name);
    return button;
  };
  m_channels = new QComboBox(this);
  m_channels->setObjectName(QStringLiteral("comboBoxCho"));
  m_channels->setMaximumHeight(kSettingHeight);
  grid->addWidget(label(this, "label_2", tr("ChannelNo")), 0, 0);
  grid->addWidget(m_channels, 0, 1);
  QCheckBox* enable = check(this, "checkBoxEnable");
  grid->addWidget(label(this, "label_3", tr("Enable")), 0, 2);
  grid->addWidget(enable, 0, 3);
  m_humanoid = check(this, "checkBoxHumanoidDetect");
  grid->addWidget(label(this, "labelHumanoidDetect", tr("HumanoidDetect")), 1, 0);
  grid->addWidget(m_humanoid, 1, 1);
  QCheckBox* face = check(this, "checkBoxFaceDetect");
  grid->addWidget(label(this, "labelFace", tr("FaceDetect")), 1, 2);
  grid->addWidget(face, 1, 3);

  // The actions: a column of labels, the motion column and the face column.
  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("groupBox"));
  group->setMinimumWidth(kGroupMinWidth);
  group->setMaximumHeight(kGroupMaxHeight);
  auto* actions = new QGridLayout(group);
  m_configType = label(group, "labelConfigType", tr("Motion Detect"));
  actions->addWidget(m_configType, 0, 1);
  actions->addWidget(label(group, "labelFaceDetect", tr("FaceDetect")), 0, 2);
  actions->addWidget(label(group, "labelRecord", tr("Record")), 1, 0);
  actions->addWidget(check(group, "checkBoxRecord"), 1, 1);
  actions->addWidget(check(group, "checkBoxRecordFace"), 1, 2);
  actions->addWidget(label(group, "labelPMS", tr("Phone Report")), 2, 0);
  actions->addWidget(check(group, "checkBoxPhoneReport"), 2, 1);
  actions->addWidget(check(group, "checkBoxPhoneReportFace"), 2, 2);
  actions->addWidget(label(group, "labelAlarmSound", tr("Alarm Sound")), 3, 0);
  actions->addWidget(check(group, "checkBoxAlarmSound"), 3, 1);
  actions->addWidget(label(group, "labelAlarmLight", tr("Alarm Light")), 4, 0);
  actions->addWidget(check(group, "checkBoxAlarmLight"), 4, 1);
  actions->addWidget(label(group, "label_7", tr("Advance")), 5, 0);
  QToolButton* advance = setting(group, "btnAdvance", kSettingHeight);
  QToolButton* advanceFace = setting(group, "btnAdvanceFace", kSettingHeight);
  actions->addWidget(advance, 5, 1);
  actions->addWidget(advanceFace, 5, 2);
  actions->setColumnStretch(3, 1);
  grid->addWidget(group, 2, 0, 1, 5);

  QComboBox* sensitivity = AlarmPageForm::sensitivityBox(this);
  sensitivity->setMinimumWidth(kSensitivityMinWidth);
  sensitivity->setMaximumHeight(kSettingHeight);
  grid->addWidget(label(this, "label", tr("Sensitivity")), 3, 0);
  grid->addWidget(sensitivity, 3, 1);
  m_regionLabel = label(this, "labelRegion", tr("Region"));
  m_region = setting(this, "toolButtonRegionSetting", kSettingHeight);
  m_region->setEnabled(false);
  grid->addWidget(m_regionLabel, 3, 2);
  grid->addWidget(m_region, 3, 3);
  const QVector<QAbstractButton*> buttons = AlarmPageForm::addButtons(
      this, grid, kButtonRow, 5, {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}, false,
      kButtonHeight);
  grid->setRowStretch(kButtonRow - 1, 1);
  grid->setColumnStretch(4, 1);

  bindRecord(recordTable());
  keepUsableWithoutRecord({m_channels});
  connect(m_humanoid, &QCheckBox::stateChanged, this, &CSmartAlertPage::onUpdateHumanoidDetectCheckState);
  connect(m_region, &QToolButton::clicked, this, &CSmartAlertPage::onBtnRegionSetting);
  connect(m_channels, &QComboBox::currentIndexChanged, this, &CSmartAlertPage::onChannelNoChanged);
  connect(buttons[0], &QAbstractButton::clicked, this, &CSmartAlertPage::onApply);
  connect(buttons[1], &QAbstractButton::clicked, this, &CSmartAlertPage::onOK);
  connect(buttons[2], &QAbstractButton::clicked, this, &CSmartAlertPage::returnToMainPanel);
  connect(advance, &QToolButton::clicked, this, &CSmartAlertPage::onAdvance);
  connect(advanceFace, &QToolButton::clicked, this, &CSmartAlertPage::onAdvanceFace);
}

bool CSmartAlertPage::humanoidOn() const { return !m_humanoid->isHidden() && m_humanoid->isChecked(); }

void CSmartAlertPage::syncLabels() {
  for (const Follower& f : kFollowers) {
    QWidget* label = ConfigRecordBinder::findNamed(this, f.label);
    const QWidget* field = ConfigRecordBinder::findNamed(this, f.field);
    if (label && field) label->setHidden(field->isHidden());
  }
}

void CSmartAlertPage::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update CIntelligentAlertSystemWidget";
  // What a channel past the entries locked, this load's rules decide again.
  m_pastEntries.release();
  m_channel = M::channelIndex(context.channel);
  AlarmPageForm::fillChannels(m_channels, lDeviceID,
                              std::clamp(context.analogChannels + context.digitalChannels, 0, L::kFlagBytes),
                              &m_loadedDevice);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  syncLabels();
  m_editors.load(m_record, kSize, m_channel);
  onUpdateHumanoidDetectCheckState(humanoidOn() ? kEnabledState : 0);
  // A channel past the entries: its record is shown, nothing of it may go.
  if (holdsRecord() && m_channel < 0) m_pastEntries.lock(this, {"comboBoxCho"});
}

void CSmartAlertPage::onUpdateHumanoidDetectCheckState(int state) {
  const bool on = state != 0 && !m_humanoid->isHidden();
  const bool rule = on && MotionRegionEditors::ruleMode(m_record, kSize);
  m_regionLabel->setText(rule ? tr("Rule") : tr("Region"));
  m_configType->setText(on ? tr("HumanoidDetect") : tr("Motion Detect"));
}

void CSmartAlertPage::onUpdateCapturePic(const QString& path) {
  // A picture while the page's own dialog is open opens no editor; the
  // editors drop one for a hidden page or while one of them is open.
  if ((m_advanced && m_advanced->isVisible()) || !holdsRecord() || m_channel < 0) return;
  if (m_editors.edit(path, humanoidOn(), m_record, kSize, m_channel) && binder()) binder()->noteEdit();
}

void CSmartAlertPage::onChannelNoChanged(int index) {
  if (index < 0) return;
  emit updateConfigByChannelChanged(DeviceConfigContext::instance().deviceId,
                                    m_channels->itemData(index).toInt());
}

void CSmartAlertPage::openAdvanced(bool face) {
  if (!holdsRecord() || m_channel < 0) return;
  // Made once and reused, motion and face alike.
  if (!m_advanced) m_advanced = new CSmartAlertAdvanced(this);
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  // The dialog offers the sound to play while the alarm sound is on: as the
  // page's box says now, before a save wrote it.
  QByteArray record(m_record, kSize);
  const auto* sound = qobject_cast<QCheckBox*>(ConfigRecordBinder::findNamed(this, "checkBoxAlarmSound"));
  const int soundAt = M::kLinkage + L::kAlarmSound;
  if (sound && !sound->isHidden() && sound->isChecked() != recordByte(m_record, kSize, soundAt))
    record[soundAt] = sound->isChecked() ? 1 : 0;
  m_advanced->load(context.deviceId, m_channel, record.constData(), kSize,
                   context.capability(L::kCapNoBuzzer), face);
  // Accepted, its block is the record's at once: the next save sends it.
  // The alarm sound stays the page's box's to write (the dialog only shows
  // it), or a box switched back before the save would not be.
  if (m_advanced->exec() != QDialog::Accepted) return;
  const char storedSound = m_record[soundAt];
  if (!m_advanced->storeInto(m_record, kSize)) return;
  m_record[soundAt] = storedSound;
  if (binder()) binder()->noteEdit();
}

bool CSmartAlertPage::completeRecord(char* record, int size) {
  if (m_channel < 0) return false;
  // A recording alarm records its own channel; a cleared switch leaves the
  // channels as they were.
  auto recordOwnChannel = [&](const char* box, int block) {
    const QWidget* shown = ConfigRecordBinder::findNamed(this, box);
    if (!shown || shown->isHidden() || !recordByte(record, size, block + L::kRecordEnable)) return;
    RecordBytes::writeInt(record, size, block + L::kRecordChannels + m_channel, 1, 1);
  };
  recordOwnChannel("checkBoxRecord", M::kLinkage);
  if (recordByte(record, size, M::kSupportFaceDetect))
    recordOwnChannel("checkBoxRecordFace", M::faceLinkageAt(m_channel));
  return true;
}

void CSmartAlertPage::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}
