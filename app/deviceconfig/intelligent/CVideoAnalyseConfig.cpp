#include "intelligent/CVideoAnalyseConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <cstring>

#include "alarm/CChannelAlarmPage.h"
#include "alarm/CPtzActivationList.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/CAlarmPeriod.h"
#include "editors/CRegulationGoods.h"
#include "editors/CRegulationPainting.h"
#include "editors/RuleRecords.h"
#include "editors/WeekSchedule.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "intelligent/CRegulationDomeCamera.h"
#include "intelligent/CRegulationdiagnosis.h"

namespace {

constexpr int kEnabledState = 2;  // Qt::Checked as stateChanged reports it
constexpr int kIntervalAt = CVideoAnalyseConfig::kBlock + AlarmLinkage::kInterval;
constexpr int kIntervalMax = 600;
constexpr int kAlarmOutTyped = 3000;
constexpr int kPeriodAt = CVideoAnalyseConfig::kBlock + AlarmLinkage::kAlarmPeriod;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
constexpr int kLinkageRow = 4;
constexpr int kButtonRow = 16;
constexpr const char* kFormName = CChannelAlarmPage::kFormName;

// Left alone by the enable box: the box itself and the three buttons.
const char* const kSpared[] = {"checkBoxEnable", "toolButtonApply", "toolButtonOK", "toolButtonCancel"};

// What dome tracking takes out of the operator's hands (rows 4-11 and the
// period button; the record delay's seconds label stays).
const char* const kLinkageWidgets[] = {"alarmOutFrame",
                                       "recordFrame",
                                       "snapFrame",
                                       "tourFrame",
                                       "lineEditInterval",
                                       "lineEditAlarmOutDelay",
                                       "lineEditRecordDelay",
                                       "comboBoxShowMessage",
                                       "comboBoxSendEmail",
                                       "comboBoxWriteLog",
                                       "comboBoxBuzzer",
                                       "comboBoxFTP",
                                       "comboBoxPhoneReport",
                                       "comboBoxPTZActivitionChannel",
                                       "comboBoxPTZActionOpr",
                                       "labelAlarmOut",
                                       "labelDelayAlarmOut",
                                       "labelSecondsAlarmOut",
                                       "labelRecord",
                                       "labelDelayRecord",
                                       "labelSnapshot",
                                       "labelTour",
                                       "labelPTZLink",
                                       "labelWriteLog",
                                       "labelShowMessage",
                                       "labelSendEmail",
                                       "labelBuzzer",
                                       "labelFTP",
                                       "labelPMS"};

QString formName(const QWidget* widget) {
  const QVariant name = widget->property(kFormName);
  return name.isValid() ? name.toString() : widget->objectName();
}

bool spared(const QWidget* widget) {
  const QString name = formName(widget);
  for (const char* s : kSpared) {
    if (name == QLatin1String(s)) return true;
  }
  return false;
}

bool domeTracking(int algorithm) {
  return algorithm == CVideoAnalyseConfig::kBct || algorithm == CVideoAnalyseConfig::kBctOld;
}

// A word of the page's record.
int32_t word(const char* record, int at) {
  return int32_t(RecordBytes::readInt(record, CVideoAnalyseConfig::kSize, at, 4, true));
}

}  // namespace

AlarmLinkage::Layout CVideoAnalyseConfig::layout() {
  AlarmLinkage::Layout l;
  l.block = kBlock;
  // This record's header offers rows by other bytes than the detection
  // records'; the record row and FTP are always there.
  l.supportPhoneReport = 0;
  l.supportSnapshot = 1;
  l.supportPtz = 3;
  l.supportWriteLog = 4;
  l.channelCount = 8;
  l.channelCount2 = 12;
  l.alarmOutCount = 16;
  l.alarmOutBelow =
      QT_TRANSLATE_NOOP("CConfigPageBase", "The time of intelligentAnalyse delay must be more than the 10!");
  l.alarmOutAbove = QT_TRANSLATE_NOOP("CConfigPageBase",
                                      "The time of intelligentAnalyse delay must be less than the 3000!");
  l.alarmOutTyped = kAlarmOutTyped;
  // The form's own names and order of its switch rows.
  l.alarmOutSeconds = "labelSecondsAlarmOut";
  l.recordSeconds = "labelSecondsRecord";
  l.switches = AlarmLinkage::Switches::MessageFirst;
  return l;
}

RecordTable CVideoAnalyseConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  const AlarmLinkage::Layout l = layout();
  table.groups = {
      BoundGroup::block(0,
                        {
                            BoundField::onOff("checkBoxEnable", kEnable, 1),
                            // Each item carries its algorithm's id; an id no item has is kept.
                            BoundField::combo("comboBoxArithmetic", kAlgorithm, true),
                            BoundField::integer("lineEditInterval", kIntervalAt, FieldKind::Int32),
                        }),
      BoundGroup::block(kBlock, AlarmLinkage::fields(l)),
      AlarmLinkage::ptzGroup(l),
  };
  table.minimumChanged = 8;
  return table;
}

CVideoAnalyseConfig::CVideoAnalyseConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceCOnfigWidget_CVideoAnalyseConfig"));
  m_period = new CAlarmPeriod(this);
  m_pea = new CRegulationPainting(this);
  m_osc = new CRegulationGoods(this);
  m_avd = new CRegulationdiagnosis(this);
  m_bct = new CRegulationDomeCamera(this);
  initConfigBuffer(kType, &m_record, kSize);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 40, 40, 20);
  grid->setSpacing(15);
  auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  auto button = [this](const QString& text) {
    auto* b = new QToolButton(this);
    b->setText(text);
    return b;
  };
  m_enable = new QCheckBox(tr("Enable"), this);
  m_enable->setObjectName(QStringLiteral("checkBoxEnable"));
  grid->addWidget(m_enable, 0, 0, 1, 2);
  m_algorithms = new QComboBox(this);
  m_algorithms->setObjectName(QStringLiteral("comboBoxArithmetic"));
  m_algorithms->setMinimumWidth(180);
  grid->addWidget(label("label", tr("Arithmetic")), 1, 0);
  grid->addWidget(m_algorithms, 1, 1);
  m_periodButton = button(tr("Setting"));
  m_ruleButton = button(tr("Setting"));
  m_showTraces = new QCheckBox(tr("Show traces"), this);
  m_showTraces->setObjectName(QStringLiteral("checkBoxEnableShowTraces"));
  m_displayRule = new QCheckBox(tr("DisplayRegulation"), this);
  m_displayRule->setObjectName(QStringLiteral("checkBoxEnableRegulation"));
  grid->addWidget(label("label_2", tr("Period")), 2, 0);
  grid->addWidget(m_periodButton, 2, 1);
  grid->addWidget(label("label_3", tr("Regulation")), 2, 2);
  grid->addWidget(m_ruleButton, 2, 3);
  grid->addWidget(m_showTraces, 2, 4);
  grid->addWidget(m_displayRule, 2, 5);
  auto* interval = new QLineEdit(this);
  interval->setObjectName(QStringLiteral("lineEditInterval"));
  interval->setValidator(new QIntValidator(0, kIntervalMax, interval));
  interval->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addWidget(label("label_4", tr("Interval")), 3, 0);
  grid->addWidget(interval, 3, 1);
  grid->addWidget(label("label_5", tr("Seconds")), 3, 2);
  m_ptz = AlarmLinkage::addRows(this, grid, kLinkageRow, layout());

  QToolButton* apply = button(tr("Apply"));
  QToolButton* ok = button(tr("OK"));
  QToolButton* cancel = button(tr("Cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QToolButton* b : {apply, ok, cancel}) {
    b->setMinimumSize(kButtonWidth, kButtonHeight);
    buttons->addWidget(b);
  }
  grid->addLayout(buttons, kButtonRow, 0, 1, 6);
  grid->setRowStretch(kButtonRow - 1, 1);
  grid->setColumnStretch(5, 1);
  // The style names the buttons alike; their form names stay as a property.
  const std::pair<QToolButton*, const char*> named[] = {{m_periodButton, "toolButtonPeriodSetting"},
                                                        {m_ruleButton, "toolButtonRegulationSetting"},
                                                        {apply, "toolButtonApply"},
                                                        {ok, "toolButtonOK"},
                                                        {cancel, "toolButtonCancel"}};
  for (const auto& [b, name] : named) {
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setProperty(kFormName, QLatin1String(name));
  }

  bindRecord(recordTable());
  connect(ok, &QToolButton::clicked, this, &CVideoAnalyseConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CVideoAnalyseConfig::returnToMainPanel);
  connect(apply, &QToolButton::clicked, this, &CVideoAnalyseConfig::onApply);
  connect(m_ruleButton, &QToolButton::clicked, this, &CVideoAnalyseConfig::onFunctionChoice);
  connect(m_algorithms, &QComboBox::currentIndexChanged, this, &CVideoAnalyseConfig::onArithmethisChoice);
  connect(m_enable, &QCheckBox::stateChanged, this, &CVideoAnalyseConfig::onEnableCheckStatusChanged);
  connect(m_periodButton, &QToolButton::clicked, this, &CVideoAnalyseConfig::onBtnPeriodSetting);
  connect(m_period, &CAlarmPeriod::getAlarmPeriod, this, &CVideoAnalyseConfig::onGetAlarmPeriod);
  connect(m_pea, &CRegulationPainting::getStrRulePea, this, &CVideoAnalyseConfig::onGetStrRulePea);
  connect(m_osc, &CRegulationGoods::getStrPuleOSC, this, &CVideoAnalyseConfig::onGetStrRuleOSC);
  connect(m_avd, &CRegulationdiagnosis::getStrRuleAVD, this, &CVideoAnalyseConfig::onGetStrRulwAVD);
  connect(m_bct, &CRegulationDomeCamera::getStrRuleBCT, this, &CVideoAnalyseConfig::onGetStrRulwBCT);
  connect(this, &CVideoAnalyseConfig::updateRuleBCTCapturepic, m_bct,
          &CRegulationDomeCamera::updateCapturePic);
  connect(m_bct, &CRegulationDomeCamera::ptzControllOrder, this, &CVideoAnalyseConfig::ptzControllOrder);
  connect(this, &CVideoAnalyseConfig::updateRuleCapturePic, this, &CVideoAnalyseConfig::onRuleCapturepicType);
  connect(this, &CVideoAnalyseConfig::updateRulePEACapturepic, m_pea, &CRegulationPainting::updateCapturePic);
  connect(this, &CVideoAnalyseConfig::updateRuleOSACapturepic, m_osc, &CRegulationGoods::updateCapturePic);
  for (QCheckBox* box : {m_showTraces, m_displayRule})
    connect(box, &QCheckBox::toggled, this, &CVideoAnalyseConfig::onRuleBoxToggled);
}

void CVideoAnalyseConfig::noteEdit() {
  if (binder() && holdsRecord()) binder()->noteEdit();
}

bool CVideoAnalyseConfig::channelOffers(int array) const {
  // A channel past the per-channel arrays offers nothing there, instead of
  // reading the next array's bytes.
  if (m_channel < 0 || m_channel >= kChannelBytes) return false;
  return m_record[array + m_channel] != 0;
}

void CVideoAnalyseConfig::fillAlgorithms() {
  // Rebuilt quietly: filling the list is not the operator choosing.
  const QSignalBlocker block(m_algorithms);
  m_algorithms->clear();
  if (channelOffers(kPeaOffered)) m_algorithms->addItem(tr("Surrounding the alert"), kPea);
  if (channelOffers(kOscOffered)) m_algorithms->addItem(tr("Items care"), kOsc);
  if (channelOffers(kAvdOffered)) m_algorithms->addItem(tr("Video diagnostic"), kAvd);
  if (DeviceConfigContext::instance().capability(kCapDome)) m_algorithms->addItem(tr("Dome Camera"), kBct);
}

int CVideoAnalyseConfig::shownAlgorithm() const {
  // With no item to show, the record's algorithm stays what the page follows.
  return m_algorithms->currentIndex() >= 0 ? m_algorithms->currentData().toInt() : word(m_record, kAlgorithm);
}

int CVideoAnalyseConfig::ruleWordsAt(int algorithm) {
  if (algorithm == kPea) return kPeaRule;
  if (algorithm == kOsc) return kOscRule;
  return -1;
}

void CVideoAnalyseConfig::setLinkageEnabled(bool on) {
  m_showTraces->setVisible(on);
  m_periodButton->setEnabled(on);
  for (const char* name : kLinkageWidgets) {
    if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setEnabled(on);
  }
}

void CVideoAnalyseConfig::followAlgorithm(int algorithm) {
  // Video diagnosis draws nothing: neither box applies, whatever the
  // linkage shows.
  setLinkageEnabled(!domeTracking(algorithm));
  if (algorithm == kAvd) m_showTraces->setVisible(false);
  m_displayRule->setVisible(algorithm != kAvd);
}

void CVideoAnalyseConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                         int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  qCDebug(lcDeviceConfig) << "update CVideoAnalyseConfig";
  m_channel = nChannel;
  const AlarmLinkage::Layout l = layout();
  fillAlgorithms();
  m_ptz->setChannelCount(AlarmLinkage::channelCount(l, m_record, kSize));
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_ptz->setRowVisible(m_record[l.supportPtz] != 0);
  AlarmLinkage::syncRows(this, l, m_record, kSize);
  m_period->setAlarmPeriod(m_record + kPeriodAt);
  const int algorithm = word(m_record, kAlgorithm);
  const int words = ruleWordsAt(algorithm);
  {
    const QSignalBlocker traces(m_showTraces);
    const QSignalBlocker display(m_displayRule);
    m_showTraces->setChecked(words >= 0 && word(m_record, words + kRuleShowTraces) != 0);
    m_displayRule->setChecked(words >= 0 && word(m_record, words + kRuleDisplay) != 0);
    if (domeTracking(algorithm)) m_showTraces->setChecked(word(m_record, kBctRule + kRuleShowTraces) != 0);
  }
  if (algorithm == kAvd)
    m_avd->initRule(QByteArray(m_record + kAvdRule, CRegulationdiagnosis::kBytes),
                    context.capability(kCapMoreDiagnosis));
  followAlgorithm(shownAlgorithm());
  onEnableCheckStatusChanged(m_enable->isChecked() ? kEnabledState : 0);
}

void CVideoAnalyseConfig::storeRuleBoxes(int algorithm, char* record, int size) const {
  // A word the boxes do not change keeps what the device stored.
  const int words = ruleWordsAt(algorithm);
  if (words < 0) return;
  const std::pair<int, bool> boxes[] = {{words + kRuleShowTraces, m_showTraces->isChecked()},
                                        {words + kRuleDisplay, m_displayRule->isChecked()}};
  for (const auto& [at, on] : boxes) {
    if ((word(record, at) != 0) != on) RecordBytes::writeInt(record, size, at, 4, on ? 1 : 0);
  }
}

void CVideoAnalyseConfig::onRuleBoxToggled() {
  if (!holdsRecord()) return;
  storeRuleBoxes(shownAlgorithm(), m_record, kSize);
  noteEdit();
}

bool CVideoAnalyseConfig::completeRecord(char* record, int size) {
  AlarmLinkage::completeRecord(layout(), record, size);
  // The trace and display boxes belong to the saved algorithm's rule.
  storeRuleBoxes(word(record, kAlgorithm), record, size);
  return true;
}

void CVideoAnalyseConfig::onOK() {
  onSaveConfig();
  emit returnToMainPanel();
}

void CVideoAnalyseConfig::onBtnPeriodSetting() {
  m_period->setAlarmPeriod(m_record + kPeriodAt);
  m_period->exec();
}

void CVideoAnalyseConfig::onGetAlarmPeriod() {
  std::memcpy(m_record + kPeriodAt, m_period->alarmPeriod().constData(), WeekSchedule::kWeekBytes);
  noteEdit();
}

void CVideoAnalyseConfig::onEnableCheckStatusChanged(int state) {
  // Without a record read the base keeps the form locked.
  if (!holdsRecord()) return;
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!child->isWindow() && !spared(child)) child->setEnabled(state == kEnabledState);
  }
  if (state == kEnabledState && domeTracking(shownAlgorithm())) setLinkageEnabled(false);
}

void CVideoAnalyseConfig::onArithmethisChoice(int index) {
  if (index < 0) return;
  followAlgorithm(m_algorithms->itemData(index).toInt());
}

void CVideoAnalyseConfig::onFunctionChoice() {
  // The picture is asked for first, so it arrives while the dialog is open.
  switch (shownAlgorithm()) {
    case kPea:
      emit catchRulePicture(kPicturePea);
      m_pea->initRule(QByteArray(m_record + kPeaRule, PeaRuleLayout::kBytes));
      m_pea->exec();
      break;
    case kOsc:
      emit catchRulePicture(kPictureOsc);
      m_osc->initRule(QByteArray(m_record + kOscRule, OscRuleLayout::kBytes), word(m_record, kOscKinds));
      m_osc->exec();
      break;
    case kAvd:
      // Diagnosis draws nothing: no picture.
      m_avd->initRule(QByteArray(m_record + kAvdRule, CRegulationdiagnosis::kBytes), false);
      m_avd->exec();
      break;
    case kBct:
    case kBctOld: {
      const int mask = presetMaskAt();
      m_bct->initRule(QByteArray(m_record + kBctRule, CRegulationDomeCamera::kBytes), m_channel,
                      mask >= 0 ? QByteArray(m_record + mask, kPresetMaskBytes) : QByteArray());
      m_bct->exec();
      break;
    }
    default: break;
  }
}

int CVideoAnalyseConfig::presetMaskAt() const {
  return m_channel >= 0 && m_channel < kPresetMaskEntries ? kPresetMasks + kPresetMaskBytes * m_channel : -1;
}

void CVideoAnalyseConfig::onGetStrRulwAVD() {
  // The level and scene change are the page's; the other switches stay the device's.
  const QByteArray& rule = m_avd->rule();
  for (int at : {CRegulationdiagnosis::kLevel, CRegulationdiagnosis::kSceneChange})
    std::memcpy(m_record + kAvdRule + at, rule.constData() + at, 4);
  noteEdit();
}

void CVideoAnalyseConfig::onGetStrRulwBCT() {
  const int mask = presetMaskAt();
  if (mask >= 0) std::memcpy(m_record + mask, m_bct->presetMask().constData(), kPresetMaskBytes);
  constexpr int from = CRegulationDomeCamera::kTakenFrom;
  std::memcpy(m_record + kBctRule + from, m_bct->rule().constData() + from,
              size_t(CRegulationDomeCamera::kTakenTo - from));
  noteEdit();
}

void CVideoAnalyseConfig::onGetStrRulePea() {
  namespace L = PeaRuleLayout;
  const QByteArray& rule = m_pea->rule();
  if (rule.size() != L::kBytes) return;
  char* pea = m_record + kPeaRule;
  std::memcpy(pea + L::kAreaFlag, rule.constData() + L::kAreaFlag, 4);
  std::memcpy(pea + L::kCordonFlag, rule.constData() + L::kCordonFlag, 4);
  if (RecordBytes::readInt(rule.constData(), L::kBytes, L::kCordonFlag, 4, true) != 0) {
    std::memcpy(pea + L::kLine, rule.constData() + L::kLine, L::kLineBytes);
  } else {
    std::memcpy(pea + L::kArea, rule.constData() + L::kArea, L::kAreaBytes);
  }
  noteEdit();
}

void CVideoAnalyseConfig::onGetStrRuleOSC() {
  namespace L = OscRuleLayout;
  const QByteArray& rule = m_osc->rule();
  if (rule.size() != L::kBytes) return;
  char* osc = m_record + kOscRule;
  int chosen = L::kKinds - 1;  // illegal parking when none is enabled
  for (int k = L::kKinds - 1; k >= 0; --k) {
    std::memcpy(osc + L::kEnable[k], rule.constData() + L::kEnable[k], 4);
    if (RecordBytes::readInt(rule.constData(), L::kBytes, L::kEnable[k], 4, true) != 0) chosen = k;
  }
  std::memcpy(osc + L::kArea[chosen], rule.constData() + L::kArea[chosen], L::kAreaBytes);
  noteEdit();
}

void CVideoAnalyseConfig::onRuleCapturepicType(const QString& path, int kind) {
  switch (kind) {
    case kPicturePea: emit updateRulePEACapturepic(path); break;
    case kPictureOsc: emit updateRuleOSACapturepic(path); break;
    case kPictureBct: emit updateRuleBCTCapturepic(path); break;
    default: break;
  }
}
