#include "camera/CCamearAdvanceWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "camera/CameraExposureRows.h"
#include "camera/CameraPageForm.h"
#include "camera/CameraParamGroups.h"
#include "camera/CameraParamRecord.h"
#include "framework/DeviceConfigContext.h"

namespace R = CameraParamRecord;

namespace {

int64_t halved(int64_t stored) { return int64_t(uint32_t(stored) / 2); }
int64_t doubled(int64_t shown) { return shown * 2; }

constexpr int kComboWidth = 150;
constexpr int kVolume = 32;
constexpr int kVolumeCopy = 36;  // written with the volume, never read

}  // namespace

RecordTable CCamearAdvanceWidget::recordTable() {
  using F = BoundField;
  using K = FieldKind;
  RecordTable table = CameraParamGroups::table(kType);
  const char* number = QT_TRANSLATE_NOOP("CConfigPageBase", "Invalid value");
  table.groups = {
      BoundGroup::channelEntries(
          R::kExposure, R::kExposureBytes, R::kChannels,
          {
              F::integer("lineEditAEReference", 8, K::UInt32).range(0, 100, number),
              F::onOff("checkBoxAutoIris", 12),
              F::onOff("checkBoxBlacklight", 16),
              F::combo("comboBoxExposureMode", R::kExposureMode),
              // Any text is taken; one that is no number saves 0.
              F::integer("lineEditAGCUpper", 32, K::UInt32).range(0, UINT32_MAX, nullptr),
              F::onOff("checkBoxAGC", 36),
              F::onOff("checkBoxAntiFlashing", 48),
              F::combo("comboBoxSlowShutter", 52).converted(&halved, &doubled),
              F::combo("comboBoxIRCUT", 56),
              F::integer("horizontalSliderAESensitivity", 64, K::Int32),
              F::combo("comboBoxDayNTLevel", 68),
              F::combo("comboBoxNightNTLevel", 72),
          }),
      CameraParamGroups::clearFog("checkBoxClearFog"),
      BoundGroup::channelEntries(R::kIsp, R::kIspBytes, R::kChannels,
                                 {F::onOff("checkBoxNoRedFaceExposure", 40)})
          .gated({FieldGate::RecordByte, R::kNoRedFaceFlag}),
      BoundGroup::channelEntries(R::kVolume, R::kVolumeBytes, R::kChannels,
                                 {F::integer("sliderVolume", kVolume, K::Int32)})
          .gated({FieldGate::RecordByte, R::kVolumeFlag}),
  };
  table.minimumChanged = 10;
  return table;
}

CCamearAdvanceWidget::CCamearAdvanceWidget(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CCameraParamConfig"));
  resize(741, 670);
  initConfigBuffer(kType, &m_record, kSize);
  const CameraPageForm form(this);
  QVBoxLayout* outer = nullptr;
  QGridLayout* grid = form.pageGrid(&outer, 10, 15);
  const auto box = [&form](const char* name) { return form.checkBox(name); };
  const auto row = [grid](int at, std::initializer_list<QWidget*> widgets) {
    int column = 0;
    for (QWidget* w : widgets) grid->addWidget(w, at, column++);
  };
  QComboBox* mode = form.combo("comboBoxExposureMode", {});
  mode->setMinimumWidth(kComboWidth);
  QLineEdit* lower = form.timeEdit("lineEditExposureModeTimeLower");
  QLineEdit* upper = form.timeEdit("lineEditExposureModeTimeUpper");
  grid->addWidget(form.label("labelMinExposure", tr("MinTime")), 0, 2);
  grid->addWidget(form.label("labelMaxExposure", tr("MaxTime")), 0, 3);
  row(1, {form.label("label", tr("Exposure Mode")), mode, lower, upper, form.label("label_4", tr("ms"))});
  row(2, {form.label("label_12", tr("AE Reference")), form.numberEdit("lineEditAEReference"),
          form.label("label_3", tr("Default")), form.label("label_10", QStringLiteral("50"))});
  auto* agcUpper = new QLineEdit(this);
  agcUpper->setObjectName(QStringLiteral("lineEditAGCUpper"));
  agcUpper->setContextMenuPolicy(Qt::NoContextMenu);
  row(3,
      {form.label("label_15", tr("AGC")), box("checkBoxAGC"), form.label("label_16", tr("Upper")), agcUpper});
  QCheckBox* fog = box("checkBoxClearFog");
  QLineEdit* fogLevel = form.numberEdit("lineEditClearFogLevel");
  row(4, {form.label("labelClearFog", tr("Clear Fog")), fog, form.label("labelClearFogLevel", tr("Level")),
          fogLevel});
  const QStringList levels = {"0", "1", "2", "3", "4", "5"};
  row(5, {form.label("label_21", tr("Day NT Level")), form.combo("comboBoxDayNTLevel", levels)});
  row(6, {form.label("label_22", tr("Night NT Level")), form.combo("comboBoxNightNTLevel", levels)});
  row(7, {form.label("label_20", tr("IR_CUT")),
          form.combo("comboBoxIRCUT", {tr("SyncSwitch"), tr("AutoSwitch")})});
  QSlider* sensitivity = form.slider("horizontalSliderAESensitivity", 1, 10, 5);
  QLabel* sensitivityValue = form.label("labelAEValue", QStringLiteral("5"));
  row(8, {form.label("label_13", tr("AE Sensitivity")), sensitivity, sensitivityValue});
  row(9, {form.label("label_27", tr("Slow shutter")),
          form.combo("comboBoxSlowShutter", {tr("None"), tr("Low"), tr("Middle"), tr("Strong")})});
  row(10, {form.label("label_7", tr("Backlight")), box("checkBoxBlacklight")});
  row(11, {form.label("label_8", tr("Auto Iris")), box("checkBoxAutoIris")});
  row(12, {form.label("label_25", tr("Anti flashing")), box("checkBoxAntiFlashing")});
  row(13, {form.label("labelNoRedFaceExposure", tr("NoRedFaceExposure")), box("checkBoxNoRedFaceExposure")});
  QSlider* volume = form.slider("sliderVolume", 0, 100, 50);
  QLabel* volumeValue = form.label("labelVolumeValue", QStringLiteral("50"));
  row(14, {form.label("labelVolume", tr("VolumeAdjustment")), volume, volumeValue});
  grid->setColumnStretch(5, 1);
  outer->addStretch();
  QToolButton *apply = nullptr, *ok = nullptr, *cancel = nullptr;
  outer->addLayout(form.buttonRow(&apply, &ok, &cancel));

  bindRecord(recordTable());
  m_exposure = std::make_unique<CameraExposureRows>(this, mode, lower, upper);
  connect(ok, &QToolButton::clicked, this, &CCamearAdvanceWidget::onOK);
  connect(cancel, &QToolButton::clicked, this, &CCamearAdvanceWidget::returnToMainPanel);
  connect(apply, &QToolButton::clicked, this, &CCamearAdvanceWidget::onApply);
  connect(sensitivity, &QSlider::valueChanged, sensitivityValue,
          [sensitivityValue](int v) { sensitivityValue->setText(QStringLiteral("%1").arg(v)); });
  connect(volume, &QSlider::valueChanged, volumeValue,
          [volumeValue](int v) { volumeValue->setText(QStringLiteral("%1").arg(v)); });
  connect(mode, &QComboBox::currentIndexChanged, this, &CCamearAdvanceWidget::onCurrentIndexChangedScene);
}

CCamearAdvanceWidget::~CCamearAdvanceWidget() = default;

void CCamearAdvanceWidget::showRow(std::initializer_list<const char*> names, bool shown) {
  for (const char* name : names)
    if (QWidget* widget = ConfigRecordBinder::findNamed(this, name)) widget->setVisible(shown);
}

void CCamearAdvanceWidget::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                          int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  if (nResult != 0) m_exposure->load(m_record, kSize, nChannel);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nResult == 0) return;
  auto* mode = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(this, "comboBoxExposureMode"));
  onCurrentIndexChangedScene(mode ? mode->currentIndex() : 0);
  showRow({"labelClearFog", "labelClearFogLevel"}, m_record[R::kFlagClearFog] != 0);
  showRow({"labelNoRedFaceExposure"}, m_record[R::kNoRedFaceFlag] != 0);
  showRow({"labelVolume", "labelVolumeValue"}, m_record[R::kVolumeFlag] != 0);
  for (auto [slider, label] :
       {std::pair{"horizontalSliderAESensitivity", "labelAEValue"}, {"sliderVolume", "labelVolumeValue"}}) {
    auto* from = qobject_cast<QSlider*>(ConfigRecordBinder::findNamed(this, slider));
    auto* to = qobject_cast<QLabel*>(ConfigRecordBinder::findNamed(this, label));
    if (from && to) to->setText(QStringLiteral("%1").arg(from->value()));
  }
}

void CCamearAdvanceWidget::onCurrentIndexChangedScene(int index) {
  showRow({"labelMaxExposure", "labelMinExposure", "lineEditExposureModeTimeLower",
           "lineEditExposureModeTimeUpper"},
          index == 0);
}

bool CCamearAdvanceWidget::applyConfig() {
  if (R::entryAt(0, 1, DeviceConfigContext::instance().channel) < 0 || !holdsRecord()) return false;
  if (!m_exposure->limitsAccepted()) return false;
  CConfigPageBase::onSaveConfig();
  return true;
}

bool CCamearAdvanceWidget::completeRecord(char* record, int size) {
  const int channel = DeviceConfigContext::instance().channel;
  m_exposure->storeLimits(record, size, channel);
  // The volume goes into both words of the entry.
  const int volume = R::entryAt(R::kVolume, R::kVolumeBytes, channel);
  if (volume >= 0 && record[R::kVolumeFlag] != 0)
    RecordBytes::writeInt(record, size, volume + kVolumeCopy, 4,
                          RecordBytes::readInt(record, size, volume + kVolume, 4, true));
  return true;
}

void CCamearAdvanceWidget::onOK() {
  if (applyConfig()) emit returnToMainPanel();
}
