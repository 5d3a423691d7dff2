#include "camera/CCameraImageWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBlockHook.h"
#include "binding/RecordBytes.h"
#include "camera/CameraColourPeriod.h"
#include "camera/CameraDayNightRows.h"
#include "camera/CameraPageForm.h"
#include "camera/CameraParamGroups.h"
#include "camera/CameraParamRecord.h"
#include "framework/DeviceConfigContext.h"
#include "widgets/editors/CSliderWithLabel.h"

namespace R = CameraParamRecord;
namespace P = CameraColourPeriod;

namespace {

const char kPeriodHook[] = "colourPeriods";
constexpr int kIrCut = 56;  // within the exposure entry
constexpr int kAcutance = 52;
constexpr int kAcutanceMaximum = 15;
constexpr int kColourMaximum = 100;
constexpr int kNibble = 0xF;
constexpr int kVerticalShift = 8;
constexpr int kMinute = 60;  // seconds
constexpr int kThresholdWidth = 150;

// Within a colour section: brightness, contrast, saturation, hue, gain.
constexpr int kColourFields[] = {28, 32, 36, 40, 44};
const char* const kColourNames[] = {"sliderLight", "sliderContrast", "sliderSaturation", "sliderHue",
                                    "sliderGain"};
const char* const kPeriodRow[] = {"labelPeriod", "checkBoxSection1", "checkBoxSection2",
                                  "timeEditB1",  "timeEditE1",       "timeEditB2",
                                  "timeEditE2",  "label1",           "label2"};

int64_t nibble(int64_t stored) { return stored & kNibble; }

int colourAt(const DeviceConfigContext& context, int) {
  return R::entryAt(R::kColour, R::kColourBytes, context.channel);
}

// The adjustment is saved where the device takes it and the record loaded it.
bool adjustSaved(const DeviceConfigContext& context, const char* record, int size) {
  return context.capability(CCameraImageWidget::kCapDayNightAdjust) && R::kFlagWarmLight < size &&
         record[R::kFlagWarmLight] != 0;
}

QString sectionName(const char* name, int section) {
  return QLatin1String(name) + QString::number(section + 1);
}

// The bound channel's IR-cut mode is 0: no period, the second column is the
// IR-cut open profile.
bool synchronousIrCut(const DeviceConfigContext& context, const char* record, int size) {
  const int at = R::entryAt(R::kExposure, R::kExposureBytes, context.channel);
  return at >= 0 && RecordBytes::readInt(record, size, at + kIrCut, 4, true) == 0;
}

// The second column (section 2's period and sliders) is edited while section
// 2 is on, and always as the IR-cut open profile.
bool secondColumnUsable(const DeviceConfigContext& context, const char* record, int size, bool section2) {
  return section2 || synchronousIrCut(context, record, size);
}

}  // namespace

RecordTable CCameraImageWidget::recordTable() {
  using F = BoundField;
  using K = FieldKind;
  RecordTable table = CameraParamGroups::table(kType);
  const char* number = QT_TRANSLATE_NOOP("CConfigPageBase", "Invalid value");
  // Names outlive the table: they are kept in a static list.
  static QVector<QByteArray> names;
  if (names.isEmpty()) {
    for (int section = 0; section < 2; ++section) {
      for (const char* name : kColourNames) names.append(sectionName(name, section).toLatin1());
      names.append(sectionName("sliderHA", section).toLatin1());
      names.append(sectionName("sliderVA", section).toLatin1());
    }
  }
  // Section 2's switch first: the round trip turns it last, after the
  // fields it governs.
  QVector<BoundField> colour = {F::onOff("checkBoxSection2", P::kSectionBytes + P::kEnable)};
  for (int section = 0; section < 2; ++section) {
    const int base = P::kSectionBytes * section;
    const int first = 7 * section;
    const auto column = [section](BoundField field) {
      return section == 0 ? field : field.enabledWhen("checkBoxSection2", &secondColumnUsable);
    };
    for (int i = 0; i < 5; ++i)
      colour.append(column(F::integer(names[first + i].constData(), base + kColourFields[i], K::Int32)));
    // The acutances are nibbles of one word; a save writes the word whole.
    colour.append(column(
        F::integer(names[first + 5].constData(), base + kAcutance, K::UInt8).converted(&nibble, nullptr)));
    colour.append(column(F::integer(names[first + 6].constData(), base + kAcutance + 1, K::UInt8)
                             .converted(&nibble, nullptr)));
  }
  table.groups = {
      BoundGroup::channelEntries(R::kColour, R::kColourBytes, R::kChannels, colour),
      BoundGroup::channelEntries(
          R::kExposure, R::kExposureBytes, R::kChannels,
          {
              F::combo("comboBoxSceneMode", 0),
              F::combo("comboBoxDayNightMode", R::kDayNightMode, true).firstItemWhenUnlisted(),
              F::onOff("checkBoxFlip", 40),
              F::onOff("checkBoxMirror", 44),
              F::integer("horizontalSliderDNCThreshold", 60, K::Int32),
              F::onOff("checkBoxIRSwap", 76),
          }),
      BoundGroup::channelEntries(
          R::kIsp, R::kIspBytes, R::kChannels,
          {
              F::integer("lineEditWideDynamicUpper", 0, K::UInt32)
                  .range(0, 100, number)
                  .gated({FieldGate::RecordByte, R::kFlagWideDynamic})
                  .enabledWhile("checkBoxWideDynamic"),
              F::onOff("checkBoxWideDynamic", 4).gated({FieldGate::RecordByte, R::kFlagWideDynamic}),
              F::combo("comboBoxVideoProfile", 8),
              F::onOff("checkBoxParamMode", 32).gated({FieldGate::RecordByte, R::kFlagPictureMode}),
              F::integer("SoftPhotoAdjustSlider", 48, K::Int32)
                  .gated({FieldGate::Custom, 0, false, &adjustSaved}),
          }),
      BoundGroup::editorBlock(kPeriodHook, R::kColour, R::kColourBytes).movingWith(&colourAt),
      BoundGroup::widgets({"timeEditB2", "timeEditE2"}).enabledWhen("checkBoxSection2", &secondColumnUsable),
  };
  // Options the record's flags leave out are not counted.
  table.minimumChanged = 15;
  return table;
}

QVector<QWidget*> CCameraImageWidget::editPeriod(QWidget* page) {
  auto* begin = page->findChild<QTimeEdit*>(QStringLiteral("timeEditB2"));
  auto* end = page->findChild<QTimeEdit*>(QStringLiteral("timeEditE2"));
  if (!begin || !end || !begin->isVisibleTo(page) || !begin->isEnabled()) return {};
  // Both ends an hour later, the end first, so they never meet.
  end->setTime(end->time().addSecs(3600));
  begin->setTime(begin->time().addSecs(3600));
  return {begin, end};
}

CCameraImageWidget::CCameraImageWidget(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CCameraParamConfig"));
  resize(834, 658);
  initConfigBuffer(kType, &m_record, kSize);
  const CameraPageForm form(this);
  QVBoxLayout* outer = nullptr;
  QGridLayout* grid = form.pageGrid(&outer, 10, 15);
  const auto box = [&form](const char* name) { return form.checkBox(name); };
  const auto timeEdit = [this](const char* name) {
    auto* edit = new QTimeEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("H:mm"));
    edit->setTime(QTime(0, 0));
    return edit;
  };
  const auto period = [&](QCheckBox* check, QTimeEdit* from, const char* dash, QTimeEdit* to) {
    auto* row = new QHBoxLayout;
    row->addWidget(check);
    row->addWidget(from);
    row->addWidget(form.label(dash, tr("--")));
    row->addWidget(to);
    row->addStretch();
    return row;
  };
  m_section1 = box("checkBoxSection1");
  m_section2 = box("checkBoxSection2");
  m_b1 = timeEdit("timeEditB1");
  m_e1 = timeEdit("timeEditE1");
  m_b2 = timeEdit("timeEditB2");
  m_e2 = timeEdit("timeEditE2");
  grid->addWidget(form.label("labelPeriod", tr("Period")), 0, 0);
  grid->addLayout(period(m_section1, m_b1, "label1", m_e1), 0, 1);
  grid->addLayout(period(m_section2, m_b2, "label2", m_e2), 0, 3);
  m_section1->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{m_section1, m_b1, m_e1}) w->setEnabled(false);
  grid->addWidget(form.label("labelIrcutClose", tr("IrcutClose")), 1, 1);
  grid->addWidget(form.label("labelIrcutOpen", tr("IrcutOpen")), 1, 3);

  const char* rowLabels[][2] = {{"label", QT_TR_NOOP("Brightness")},
                                {"labelContrast", QT_TR_NOOP("Contrast")},
                                {"labelSaturation", QT_TR_NOOP("Saturation")},
                                {"labelHue", QT_TR_NOOP("Hue")},
                                {"labelGain", QT_TR_NOOP("Gain")},
                                {"labelHA", QT_TR_NOOP("Horizontal Acutance")},
                                {"labelVA", QT_TR_NOOP("Vertical Acutance")}};
  const char* sliderNames[] = {kColourNames[0], kColourNames[1], kColourNames[2], kColourNames[3],
                               kColourNames[4], "sliderHA",      "sliderVA"};
  for (int row = 0; row < 7; ++row) {
    grid->addWidget(form.label(rowLabels[row][0], tr(rowLabels[row][1])), 2 + row, 0);
    for (int section = 0; section < 2; ++section) {
      auto* slider = new CSliderWithLabel(this);
      slider->setRange(0, row < 5 ? kColourMaximum : kAcutanceMaximum);
      // The slider itself carries the form's name: the binder reads it.
      slider->slider()->setObjectName(sectionName(sliderNames[row], section));
      grid->addWidget(slider, 2 + row, 1 + 2 * section);
    }
  }

  m_dayNight = form.combo("comboBoxDayNightMode", {});
  QSlider* adjust = form.slider("SoftPhotoAdjustSlider", 0, 5, 3);
  QLabel* adjustValue = form.label("SoftPhotoAdjustSliderValue", QStringLiteral("3"));
  QLabel* adjustLabel = form.label("SoftPhotoAdjustLabel", tr("Dayandnightadjustment"));
  QSlider* threshold = form.slider("horizontalSliderDNCThreshold", 10, 50, 20);
  QLabel* thresholdValue = form.label("labelDNCValue", QStringLiteral("30"));
  grid->addWidget(form.label("label_2", tr("Day/Night Mode")), 10, 0);
  grid->addWidget(m_dayNight, 10, 1);
  threshold->setMaximumWidth(kThresholdWidth);
  auto* dayNightRow = new QHBoxLayout;
  dayNightRow->setSpacing(10);
  for (QWidget* w : std::initializer_list<QWidget*>{form.label("labelDNC", tr("DNC Threshold")), threshold,
                                                    thresholdValue, adjustLabel, adjust, adjustValue})
    dayNightRow->addWidget(w);
  dayNightRow->addStretch();
  grid->addLayout(dayNightRow, 10, 2, 1, 2);
  for (QWidget* w : std::initializer_list<QWidget*>{adjust, adjustValue, adjustLabel}) w->hide();
  grid->addWidget(form.label("labelProfile", tr("Video Profile")), 11, 0);
  grid->addWidget(form.combo("comboBoxVideoProfile", {tr("Style1"), tr("Style2"), tr("Style3")}), 11, 1);
  grid->addWidget(form.label("label_19", tr("Scene Mode")), 11, 2);
  grid->addWidget(form.combo("comboBoxSceneMode", {tr("Auto"), tr("Indoor"), tr("Outdoor")}), 11, 3);
  QCheckBox* wide = box("checkBoxWideDynamic");
  QLineEdit* wideUpper = form.numberEdit("lineEditWideDynamicUpper");
  grid->addWidget(form.label("labelDynamic", tr("Wide Dynamic")), 12, 0);
  grid->addWidget(wide, 12, 1);
  grid->addWidget(form.label("labelDynamicUpper", tr("Upper")), 12, 2);
  grid->addWidget(wideUpper, 12, 3);
  const char* switches[][3] = {{"label_23", "checkBoxMirror", QT_TR_NOOP("Mirror")},
                               {"label_24", "checkBoxFlip", QT_TR_NOOP("Flip")},
                               {"labelMode", "checkBoxParamMode", QT_TR_NOOP("Mode")},
                               {"label_26", "checkBoxIRSwap", QT_TR_NOOP("IR Swap")}};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(form.label(switches[i][0], tr(switches[i][2])), 14 + i, 0);
    grid->addWidget(box(switches[i][1]), 14 + i, 1);
  }
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  outer->addStretch();
  QToolButton *apply = nullptr, *ok = nullptr, *cancel = nullptr;
  outer->addLayout(form.buttonRow(&apply, &ok, &cancel));

  new RecordBlockHook(
      QLatin1String(kPeriodHook), nullptr,
      [this](char* block, int size) {
        P::store(block, size, m_section2->isChecked(), m_b2->time(), m_e2->time());
      },
      this);
  bindRecord(recordTable());
  m_dayNightRows = std::make_unique<CameraDayNightRows>(
      this, m_dayNight, QStringList{"labelDNC", "horizontalSliderDNCThreshold", "labelDNCValue"},
      QStringList{"SoftPhotoAdjustLabel", "SoftPhotoAdjustSlider", "SoftPhotoAdjustSliderValue"});

  connect(m_b2, &QTimeEdit::timeChanged, this, &CCameraImageWidget::onTimeB2Changed);
  // The periods are the hook's: a change of them is an edit of the form.
  for (QTimeEdit* edit : {m_b2, m_e2})
    connect(edit, &QTimeEdit::timeChanged, this, [this] { binder()->noteEdit(); });
  connect(m_e2, &QTimeEdit::timeChanged, this, &CCameraImageWidget::onTimeE2Changed);
  connect(m_section2, &QCheckBox::stateChanged, this, &CCameraImageWidget::onDealTimeSection);
  connect(ok, &QToolButton::clicked, this, &CCameraImageWidget::onOK);
  connect(cancel, &QToolButton::clicked, this, &CCameraImageWidget::returnToMainPanel);
  connect(apply, &QToolButton::clicked, this, &CCameraImageWidget::onApply);
  const auto showValue = [](QLabel* label) {
    return [label](int v) { label->setText(QStringLiteral("%1").arg(v)); };
  };
  connect(threshold, &QSlider::valueChanged, this, showValue(thresholdValue));
  connect(adjust, &QSlider::valueChanged, this, showValue(adjustValue));
}

CCameraImageWidget::~CCameraImageWidget() = default;

void CCameraImageWidget::showNamed(std::initializer_list<const char*> names, bool shown) {
  for (const char* name : names)
    if (QWidget* widget = ConfigRecordBinder::findNamed(this, name)) widget->setVisible(shown);
}

bool CCameraImageWidget::irCutSynchronous() const {
  return synchronousIrCut(DeviceConfigContext::instance(), m_record, kSize);
}

void CCameraImageWidget::onDealTimeSection() {
  // Section 1 runs from the end of section 2 to its start.
  const bool on = m_section2->isChecked();
  m_b1->setTime(on ? m_e2->time() : QTime(0, 0));
  m_e1->setTime(on ? m_b2->time() : QTime(0, 0));
}

void CCameraImageWidget::onTimeB2Changed(QTime time) {
  // A period of no length is one minute long.
  if (m_e2->time() == time) m_e2->setTime(time.addSecs(kMinute));
  onDealTimeSection();
}

void CCameraImageWidget::onTimeE2Changed(QTime time) {
  if (m_b2->time() == time) m_e2->setTime(m_b2->time().addSecs(kMinute));
  onDealTimeSection();
}

void CCameraImageWidget::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  if (nResult != 0) m_dayNightRows->rebuild(m_record, kSize);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  const int colour = R::entryAt(R::kColour, R::kColourBytes, nChannel);
  if (nResult == 0 || colour < 0) return;
  const bool period = !irCutSynchronous();
  for (const char* name : kPeriodRow) showNamed({name}, period);
  showNamed({"labelIrcutClose", "labelIrcutOpen"}, !period);
  m_section1->setEnabled(false);
  // In the order the slots expect: a section-2 end equal to its start moves.
  const char* entry = m_record + colour;
  m_b1->setTime(P::start(entry, R::kColourBytes, 0));
  m_e1->setTime(P::end(entry, R::kColourBytes, 0));
  m_b2->setTime(P::start(entry, R::kColourBytes, 1));
  m_e2->setTime(P::end(entry, R::kColourBytes, 1));
  onDealTimeSection();
  const int mode = int(RecordBytes::readInt(
      m_record, kSize, R::entryAt(R::kExposure, R::kExposureBytes, nChannel) + R::kDayNightMode, 4, true));
  m_dayNightRows->showRowsFor(mode);
  const bool wide = m_record[R::kFlagWideDynamic] != 0;
  showNamed({"labelDynamic", "labelDynamicUpper"}, wide);
  showNamed({"labelMode"}, m_record[R::kFlagPictureMode] != 0);
  for (auto [slider, label] : {std::pair{"horizontalSliderDNCThreshold", "labelDNCValue"},
                               {"SoftPhotoAdjustSlider", "SoftPhotoAdjustSliderValue"}}) {
    auto* from = qobject_cast<QSlider*>(ConfigRecordBinder::findNamed(this, slider));
    auto* to = qobject_cast<QLabel*>(ConfigRecordBinder::findNamed(this, label));
    if (from && to) to->setText(QStringLiteral("%1").arg(from->value()));
  }
  // What the load itself moved (a period of no length) is no edit.
  binder()->noteEdit();
}

bool CCameraImageWidget::applyConfig() {
  if (R::entryAt(0, 1, DeviceConfigContext::instance().channel) < 0 || !holdsRecord()) return false;
  CConfigPageBase::onSaveConfig();
  return true;
}

bool CCameraImageWidget::completeRecord(char* record, int size) {
  const int channel = DeviceConfigContext::instance().channel;
  const int colour = R::entryAt(R::kColour, R::kColourBytes, channel);
  const int exposure = R::entryAt(R::kExposure, R::kExposureBytes, channel);
  if (colour < 0 || exposure < 0) return false;
  for (int section = 0; section < 2; ++section) {
    const auto value = [this, section](const char* name) {
      auto* slider =
          qobject_cast<QSlider*>(ConfigRecordBinder::findNamed(this, qPrintable(sectionName(name, section))));
      return slider ? slider->value() : 0;
    };
    RecordBytes::writeInt(record, size, colour + P::kSectionBytes * section + kAcutance, 4,
                          value("sliderHA") | value("sliderVA") << kVerticalShift);
  }
  // No mode offered: the camera gets mode 0.
  if (m_dayNight->count() == 0) RecordBytes::writeInt(record, size, exposure + R::kDayNightMode, 4, 0);
  if (m_dayNight->currentIndex() >= 0 && m_dayNight->currentData().toInt() == R::kIntellMotionDetect)
    RecordBytes::writeInt(record, size, R::entryAt(R::kMotion, R::kMotionBytes, channel), 1, 1);
  return true;
}

void CCameraImageWidget::onOK() {
  if (applyConfig()) emit returnToMainPanel();
}
