#include "alarm/CExceptionHandling.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

#include "alarm/AlarmLinkage.h"
#include "alarm/AlarmPageForm.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"

namespace {

namespace L = AlarmLinkage;
using Page = CExceptionHandling;

constexpr int kEnabledState = 2;  // Qt::Checked as stateChanged reports it
constexpr int kLowerLimitMax = 99;
constexpr const char* kEventList = "comboBoxExceptionHandlingEvent";

const char* const kEventNames[Page::EventCount] = {
    QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Device Not Exist"),
    QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Space Lack Alarm"),
    QT_TRANSLATE_NOOP("CExceptionHandling", "Storage Failure"),
    QT_TRANSLATE_NOOP("CExceptionHandling", "IP Conflict"),
    QT_TRANSLATE_NOOP("CExceptionHandling", "Network Abort"),
};

QVector<int> offsets(const int (&byEvent)[Page::EventCount]) {
  return QVector<int>(std::begin(byEvent), std::end(byEvent));
}

// Only one event has the field: every other entry has none.
QVector<int> onlyIn(int event, int offset) {
  QVector<int> none(Page::EventCount, -1);
  none[event] = offset;
  return none;
}

QString channelText(int channel, bool on) {
  QString text = QCoreApplication::translate("CExceptionHandling", "Channel") + QString::number(channel + 1);
  if (on) text += QLatin1Char(' ') + QCoreApplication::translate("CExceptionHandling", "Enable");
  return text;
}

}  // namespace

RecordTable CExceptionHandling::recordTable() {
  const FieldGate screenTip{FieldGate::RecordByte, kNoScreenTip, true};
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {
      BoundGroup::entriesByItemData(kEventList, offsets(kEntryOf), 1,
                                    {BoundField::onOff("checkBoxEnable", 0, 1)})
          .droppingEditOnSwitch(),
      BoundGroup::entriesByItemData(
          kEventList, offsets(kLinkageOf), L::kBlockBytes,
          {BoundField::onOff("checkBoxScreenTip", L::kShowMessage, 1).gated(screenTip),
           BoundField::onOff("checkBoxBusser", L::kBuzzer, 1).gated({FieldGate::RecordByte, kSupportBuzzer}),
           BoundField::onOff("checkBoxSendEmail", L::kSendEmail, 1)
               .gated({FieldGate::RecordByte, kSupportSendEmail}),
           BoundField::onOff("checkBoxPMS", L::kPhoneReport, 1)
               .gated({FieldGate::RecordByte, kSupportPhoneReport})})
          .droppingEditOnSwitch(),
      BoundGroup::entriesByItemData(kEventList, onlyIn(StorageLack, kLowerLimit), 4,
                                    {BoundField::integer("lineEditLowerLimit", 0, FieldKind::Int32)})
          .droppingEditOnSwitch(),
      BoundGroup::entriesByItemData(
          kEventList, onlyIn(StorageFailure, kAutoReboot), 1,
          {BoundField::onOff("checkBoxAutoReboot", 0, 1).gated({FieldGate::Capability, kCapAutoReboot})})
          .droppingEditOnSwitch(),
  };
  // The event's Enable rules every row of the page; the event list and the
  // buttons stay.
  table.formRule =
      FormRule{EnableRule{"checkBoxEnable"},
               {kEventList, "labelEventTag", "toolButtonApply", "toolButtonOK", "toolButtonCancel"}};
  table.minimumChanged = 3;
  return table;
}

CExceptionHandling::CExceptionHandling(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CExceptionHandling"));
  setWindowTitle(QStringLiteral("CExceptionHandling"));
  resize(710, 483);
  initConfigBuffer(kType, &m_record, kSize);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 40, 40);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(15);
  auto label = [this](const char* name, const QString& text) {
    return AlarmPageForm::label(this, name, text);
  };
  auto check = [this](const char* name, const QString& text) {
    auto* c = new QCheckBox(text, this);
    c->setObjectName(QLatin1String(name));
    return c;
  };
  m_events = new QComboBox(this);
  m_events->setObjectName(QLatin1String(kEventList));
  m_events->setMinimumWidth(220);
  QCheckBox* enable = check("checkBoxEnable", tr("Enable"));
  grid->addWidget(label("labelEventTag", tr("Event")), 0, 0);
  grid->addWidget(m_events, 0, 1, 1, 2);
  grid->addWidget(enable, 0, 4);
  auto* limit = new QLineEdit(this);
  limit->setObjectName(QStringLiteral("lineEditLowerLimit"));
  limit->setFixedWidth(100);
  limit->setContextMenuPolicy(Qt::NoContextMenu);
  limit->setValidator(new QIntValidator(0, kLowerLimitMax, limit));
  grid->addWidget(label("labelLowerLimit", tr("Lower Limit")), 1, 0);
  grid->addWidget(limit, 1, 1);
  grid->addWidget(label("labelPercent", tr("%")), 1, 2);
  grid->addWidget(check("checkBoxScreenTip", tr("Screen Tip")), 2, 0, 1, 2);
  grid->addWidget(check("checkBoxBusser", tr("Buzzer")), 3, 0, 1, 2);
  // The device keeps a write-log switch here that no row shows: carried.
  QCheckBox* writeLog = check("checkBoxWriteLog", tr("WriteLog"));
  writeLog->hide();
  grid->addWidget(writeLog, 4, 0, 1, 2);
  grid->addWidget(check("checkBoxSendEmail", tr("Send Email")), 5, 0, 1, 2);
  grid->addWidget(check("checkBoxPMS", tr("Phone Report")), 6, 0, 1, 2);
  grid->addWidget(check("checkBoxAutoReboot", tr("Auto Reboot")), 7, 0, 1, 2);
  m_recordChannels = new QComboBox(this);
  m_recordChannels->setObjectName(QStringLiteral("comboBoxRecordChannel"));
  m_recordChannels->setMaximumHeight(25);
  m_recordChannels->setMinimumWidth(160);
  m_enableRecord = check("checkBoxEnableRecord", tr("Enable"));
  m_enableRecord->setLayoutDirection(Qt::RightToLeft);
  grid->addWidget(label("labelRecord", tr("Record")), 8, 0);
  grid->addWidget(m_recordChannels, 8, 1);
  grid->addWidget(m_enableRecord, 8, 2);
  grid->setColumnStretch(5, 1);
  grid->setRowStretch(9, 1);
  const QVector<QAbstractButton*> made = AlarmPageForm::addButtons(
      this, grid, 10, 6, {"toolButtonApply", "toolButtonOK", "toolButtonCancel"}, false, 35);

  bindRecord(recordTable());
  connect(made[0], &QAbstractButton::clicked, this, &CExceptionHandling::onApply);
  connect(made[1], &QAbstractButton::clicked, this, &CExceptionHandling::onOK);
  connect(made[2], &QAbstractButton::clicked, this, &CExceptionHandling::returnToMainPanel);
  // After the binder's own handler: the entry is loaded when these run.
  connect(m_events, &QComboBox::currentIndexChanged, this, &CExceptionHandling::onEventSelected);
  connect(m_recordChannels, &QComboBox::currentIndexChanged, this,
          &CExceptionHandling::onSelectRecordChannel);
  connect(m_enableRecord, &QCheckBox::stateChanged, this, &CExceptionHandling::onEnableChannelRecord);
}

int CExceptionHandling::shownEvent() const {
  bool ok = false;
  const int event = m_events->currentData().toInt(&ok);
  return ok ? event : -1;
}

bool CExceptionHandling::recordChannelsOffered() const {
  return m_record[kSupportNetAbortRecord] != 0 && m_record[kNoScreenTip] != 0;
}

void CExceptionHandling::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != configType() || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "Update ExceptionHandling";
  m_recordListBuilt = false;
  {
    // The record's offer, in the events' order; not the operator's choice.
    const QSignalBlocker block(m_events);
    m_events->clear();
    for (int event = 0; event < EventCount; ++event) {
      if (m_record[kOfferOf[event]] != 0) m_events->addItem(tr(kEventNames[event]), event);
    }
    m_events->setCurrentIndex(m_events->count() > 0 ? 0 : -1);
  }
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  showEntry(shownEvent());
}

void CExceptionHandling::onEventSelected(int) { showEntry(shownEvent()); }

void CExceptionHandling::showEntry(int event) {
  auto show = [this](const char* name, bool visible) {
    if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setVisible(visible);
  };
  for (const char* name : {"labelLowerLimit", "lineEditLowerLimit", "labelPercent"})
    show(name, event == StorageLack);
  if (event != StorageFailure) show("checkBoxAutoReboot", false);
  // The camera and network events report by neither e-mail nor phone.
  if (event == IpConflict || event == NetAbort || event < 0) {
    show("checkBoxSendEmail", false);
    show("checkBoxPMS", false);
  }
  if (event < 0) {
    for (const char* name : {"checkBoxEnable", "checkBoxScreenTip", "checkBoxBusser"}) show(name, false);
  }
  const bool records = event == NetAbort && recordChannelsOffered();
  for (const char* name : {"labelRecord", "comboBoxRecordChannel", "checkBoxEnableRecord"})
    show(name, records);
  if (records) fillRecordChannels();
}

void CExceptionHandling::fillRecordChannels() {
  // Rebuilt from the record each time the event shows: an unsaved change
  // of the list is dropped with the event's other edits.
  const int channels = std::clamp(DeviceConfigContext::instance().analogChannels, 0, kMaxRecordChannels);
  const char* flags = m_record + kLinkageOf[NetAbort] + L::kRecordChannels;
  {
    const QSignalBlocker block(m_recordChannels);
    m_recordChannels->clear();
    for (int k = 0; k < channels; ++k)
      m_recordChannels->addItem(channelText(k, flags[k] != 0), flags[k] != 0);
    m_recordChannels->setCurrentIndex(channels > 0 ? 0 : -1);
  }
  m_recordListBuilt = true;
  onSelectRecordChannel(m_recordChannels->currentIndex());
}

void CExceptionHandling::onSelectRecordChannel(int index) {
  if (index < 0) return;
  const QSignalBlocker block(m_enableRecord);
  m_enableRecord->setChecked(m_recordChannels->itemData(index).toBool());
}

void CExceptionHandling::onEnableChannelRecord(int state) {
  const int index = m_recordChannels->currentIndex();
  if (index < 0) return;
  m_recordChannels->setItemText(index, channelText(index, state == kEnabledState));
  m_recordChannels->setItemData(index, state == kEnabledState);
  if (binder()) binder()->noteEdit();
}

bool CExceptionHandling::completeRecord(char* record, int size) {
  const int event = shownEvent();
  // No event offered: there is no entry to write.
  if (event < 0) return false;
  // The record channels only when this load's list for them is shown.
  if (event == NetAbort && recordChannelsOffered() && m_recordListBuilt) {
    char* flags = record + kLinkageOf[NetAbort] + L::kRecordChannels;
    if (kLinkageOf[NetAbort] + L::kFlagBytes > size) return false;
    // Flags past the listed channels are carried as the device has them.
    for (int k = 0; k < m_recordChannels->count() && k < kMaxRecordChannels; ++k)
      flags[k] = m_recordChannels->itemData(k).toBool() ? 1 : 0;
  }
  return true;
}

void CExceptionHandling::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}
