#include "alarm/CVDMotionDetect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "alarm/AlarmPageForm.h"
#include "alarm/CSetSoundPlayType.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"

namespace {

namespace L = AlarmLinkage;
namespace M = MotionAlarmRecord;

constexpr int kEnabledState = 2;  // Qt::Checked as stateChanged reports it
constexpr int kIntervalMax = 600;
constexpr const char* kContext = "CVDMotionDetect";

int entryOf(const DeviceConfigContext& context) { return M::channelIndex(context.channel); }

bool humanoidOffered(const DeviceConfigContext&, const char* record, int size) {
  return RecordBytes::readInt(record, size, M::kSupportHumanoid, 1, false) != 0 ||
         RecordBytes::readInt(record, size, M::kSupportChannelAbility, 1, false) != 0;
}

// The region button, under Enable as every row: a grid the record sizes, or
// the humanoid rule in the device's rule mode.
bool regionUsable(const DeviceConfigContext& context, const char* record, int size, bool humanoid) {
  return MotionRegionEditors::buttonUsable(record, size, true,
                                           humanoid && humanoidOffered(context, record, size));
}

QLabel* label(QWidget* page, const char* name, const char* text) {
  return AlarmPageForm::label(page, name, QCoreApplication::translate(kContext, text));
}

QToolButton* setting(QWidget* page, const char* name) {
  auto* button = new QToolButton(page);
  button->setText(QCoreApplication::translate(kContext, "Setting"));
  AlarmPageForm::restyle(button, name);
  return button;
}

int ownRows(QWidget* page, QGridLayout* grid, int row) {
  auto* humanoid = new QCheckBox(QCoreApplication::translate(kContext, "HumanoidDetect"), page);
  humanoid->setObjectName(QStringLiteral("checkBoxHumanoidDetect"));
  // Beside the enable box, in the row above the page's own.
  grid->addWidget(humanoid, row - 1, 2, 1, 2);
  grid->addWidget(label(page, "label", QT_TRANSLATE_NOOP("CVDMotionDetect", "Sensitivity")), row, 0);
  grid->addWidget(AlarmPageForm::sensitivityBox(page), row, 1);
  grid->addWidget(label(page, "labelRegion", QT_TRANSLATE_NOOP("CVDMotionDetect", "Region")), row, 2);
  QToolButton* region = setting(page, "toolButtonRegionSetting");
  region->setEnabled(false);
  grid->addWidget(region, row, 3);
  return row + 1;
}

// Below the period.
int intervalRow(QWidget* page, QGridLayout* grid, int row) {
  auto* interval = new QLineEdit(page);
  interval->setObjectName(QStringLiteral("lineEditInterval"));
  interval->setValidator(new QIntValidator(0, kIntervalMax, interval));
  interval->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addWidget(label(page, "label_4", QT_TRANSLATE_NOOP("CVDMotionDetect", "Interval")), row, 0);
  grid->addWidget(interval, row, 1);
  grid->addWidget(label(page, "label_5", QT_TRANSLATE_NOOP("CVDMotionDetect", "Seconds")), row, 2);
  return row + 1;
}

// The alarm sound's switch is the last of the buzzer's row; the sound it
// plays follows the switches.
void soundRows(QWidget* page, QGridLayout* grid, int row) {
  auto* sounds = new QComboBox(page);
  sounds->setObjectName(QStringLiteral("comboBoxSoundPlayType"));
  grid->addWidget(label(page, "labelSoundPlayType", QT_TRANSLATE_NOOP("CVDMotionDetect", "SoundPlayType")),
                  row, 0);
  grid->addWidget(sounds, row, 1, 1, 3);
  grid->addWidget(setting(page, "btnSetSound"), row, 4);
}

}  // namespace

CChannelAlarmPage::Shape CVDMotionDetect::shape() {
  Shape s;
  s.type = kType;
  s.size = kSize;
  s.objectName = "DeviceConfigWidget_CVDMotionDetect";
  s.trace = "update VDMotionDetect";
  s.channelLabel = "labelChannel";
  s.boundChannelOnly = true;
  s.periodLabel = "label_2";
  L::Layout& l = s.layout;
  l.block = M::kLinkage;
  l.supportPhoneReport = M::kSupportPhoneReport;
  l.supportRecord = M::kSupportRecord;
  l.supportSnapshot = M::kSupportSnapshot;
  l.supportFtp = M::kSupportFtp;
  l.supportPtz = M::kSupportPtz;
  l.supportWriteLog = M::kSupportWriteLog;
  l.channelCount = M::kChannelCount;
  l.channelCount2 = M::kChannelCount2;
  l.alarmOutCount = M::kAlarmOutCount;
  l.cameraLightsAtMessage = true;
  l.alarmOutSeconds = "labelSecondsAlarmOut";
  l.recordSeconds = "labelSecondsRecord";
  l.switches = L::Switches::MessageFirst;
  l.alarmSoundWithBuzzer = true;
  s.periodButton = "toolButtonPeriodSetting";
  s.enableAt = M::kEnable;
  s.ownRows = &ownRows;
  s.rowsAfterPeriod = &intervalRow;
  s.tailRows = &soundRows;
  s.ownFields = {AlarmPageForm::sensitivityField("comboBoxSensitivity", M::kSensitivity),
                 BoundField::integer("lineEditInterval", M::kLinkage + L::kInterval, FieldKind::Int32)};
  // The sound played is one of the device's list; a stored id the list
  // lacks selects nothing and is carried. Its row is usable while the alarm
  // sound is on.
  s.ownFields +=
      L::shifted({L::alarmSound("comboBoxAlarmSound"),
                  L::soundPlayType("comboBoxSoundPlayType", {FieldGate::RecordByte, M::kSupportSoundPlayType})
                      .enabledWhile("comboBoxAlarmSound")},
                 M::kLinkage);
  s.ownGroups = {
      BoundGroup::channelEntries(M::kHumanoidRules, M::kHumanoidRuleBytes, M::kChannels,
                                 {BoundField::onOff("checkBoxHumanoidDetect", 0, 1)
                                      .gated({FieldGate::Custom, 0, false, &humanoidOffered})},
                                 &entryOf),
      BoundGroup::widgets({"toolButtonRegionSetting"}).enabledWhen("checkBoxHumanoidDetect", &regionUsable),
      BoundGroup::widgets({"labelSoundPlayType", "btnSetSound"}).enabledWhile("comboBoxAlarmSound"),
  };
  s.minimumChanged = 10;
  return s;
}

CVDMotionDetect::CVDMotionDetect(QWidget* parent) : CChannelAlarmPage(shape(), parent), m_editors(this) {
  m_record = configBuffer();
  auto named = [this](const char* name) { return ConfigRecordBinder::findNamed(this, name); };
  m_humanoid = qobject_cast<QCheckBox*>(named("checkBoxHumanoidDetect"));
  m_sounds = qobject_cast<QComboBox*>(named("comboBoxSoundPlayType"));
  m_setSound = qobject_cast<QToolButton*>(named("btnSetSound"));
  m_region = qobject_cast<QToolButton*>(named("toolButtonRegionSetting"));
  m_regionLabel = qobject_cast<QLabel*>(named("labelRegion"));
  connect(m_humanoid, &QCheckBox::stateChanged, this, &CVDMotionDetect::onUpdateHumanoidDetectCheckState);
  connect(m_sounds, &QComboBox::currentIndexChanged, this, &CVDMotionDetect::onSoundPlayTypeChanged);
  connect(m_setSound, &QToolButton::clicked, this, &CVDMotionDetect::on_btnSetSound_clicked);
  connect(m_region, &QToolButton::clicked, this, &CVDMotionDetect::onBtnRegionSetting);
}

bool CVDMotionDetect::humanoidOn() const { return !m_humanoid->isHidden() && m_humanoid->isChecked(); }

void CVDMotionDetect::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  // What a channel past the entries locked, this load's rules decide again.
  m_pastEntries.release();
  m_channel = M::channelIndex(context.channel);
  // The device's sounds, before the record chooses one of them.
  m_sounds->clear();
  for (const M::Sound& sound : M::sounds(m_record, kSize)) m_sounds->addItem(sound.name, sound.id);
  CChannelAlarmPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  L::nameMessageRow(this);
  m_setSound->setHidden(m_sounds->isHidden());
  onSoundPlayTypeChanged(m_sounds->currentIndex());
  m_editors.load(m_record, kSize, m_channel);
  onUpdateHumanoidDetectCheckState(humanoidOn() ? kEnabledState : 0);
  // A channel past the entries: its record is shown, nothing of it may go.
  if (holdsRecord() && m_channel < 0) m_pastEntries.lock(this);
}

void CVDMotionDetect::onUpdateHumanoidDetectCheckState(int state) {
  const bool on = state != 0 && !m_humanoid->isHidden();
  m_regionLabel->setText(on && MotionRegionEditors::ruleMode(m_record, kSize)
                             ? QCoreApplication::translate(kContext, "Rule")
                             : QCoreApplication::translate(kContext, "Region"));
}

void CVDMotionDetect::onSoundPlayTypeChanged(int index) {
  // The custom voice is the one sound the operator records here.
  m_setSound->setVisible(!m_sounds->isHidden() && index >= 0 &&
                         m_sounds->itemData(index).toInt() == L::kCustomVoiceSound);
}

void CVDMotionDetect::on_btnSetSound_clicked() {
  if (!holdsRecord() || m_channel < 0) return;
  // Made once and kept for the page's life.
  if (!m_voice) m_voice = new CSetSoundPlayType(this);
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  m_voice->setDeviceChannel(context.deviceId, m_channel,
                            context.deviceType == DeviceConfigContext::kCameraDeviceType);
  m_voice->exec();
}

void CVDMotionDetect::onUpdateCapturePic(const QString& path) {
  // A picture while the page's own dialog is open opens no editor; the
  // editors drop one for a hidden page or while one of them is open.
  if ((m_voice && m_voice->isVisible()) || !holdsRecord() || m_channel < 0) return;
  if (m_editors.edit(path, humanoidOn(), m_record, kSize, m_channel) && binder()) binder()->noteEdit();
}

bool CVDMotionDetect::completeRecord(char* record, int size) {
  return m_channel >= 0 && CChannelAlarmPage::completeRecord(record, size);
}
