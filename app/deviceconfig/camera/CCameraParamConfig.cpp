#include "camera/CCameraParamConfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "camera/CameraDayNightRows.h"
#include "camera/CameraExposureRows.h"
#include "camera/CameraPageForm.h"
#include "camera/CameraParamGroups.h"
#include "camera/CameraParamRecord.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigRouter.h"
#include "widgets/messages/FancyMessageBox.h"

namespace R = CameraParamRecord;

namespace {

constexpr int kComboWidth = 150;
constexpr int kSwitchWidth = 60;
constexpr int kThresholdWidth = 150;
// Fisheye mountings that offer scenes.
constexpr int kCeiling = 0;
constexpr int kWall = 2;

int64_t halved(int64_t stored) { return int64_t(uint32_t(stored) / 2); }
int64_t doubled(int64_t shown) { return shown * 2; }

const char* const kTimeRow[] = {"label_5", "lineEditExposureModeTimeLower", "label_3",
                                "lineEditExposureModeTimeUpper", "label_4"};
const char* const kDebugRow[] = {"labelBugInformation", "lineEditDebugInfo", "btnSend", "btnSave"};

}  // namespace

RecordTable CCameraParamConfig::recordTable() {
  using F = BoundField;
  using K = FieldKind;
  RecordTable table = CameraParamGroups::table(kType);
  const char* number = QT_TRANSLATE_NOOP("CConfigPageBase", "Invalid value");
  table.groups = {
      BoundGroup::channelEntries(
          R::kExposure, R::kExposureBytes, R::kChannels,
          {
              F::combo("comboBoxSceneMode", 0),
              F::combo("comboBoxDayNightMode", R::kDayNightMode, true).firstItemWhenUnlisted(),
              F::integer("lineEditAEReference", 8, K::UInt32).range(0, 100, number),
              F::combo("comboBoxAutoIris", 12),
              F::combo("comboBoxBlacklight", 16),
              F::combo("comboBoxExposureMode", R::kExposureMode),
              F::integer("lineEditAGCUpper", 32, K::UInt32).range(0, 100, number).enabledWhile("comboBoxAGC"),
              F::combo("comboBoxAGC", 36),
              F::combo("comboBoxFlip", 40),
              F::combo("comboBoxMirror", 44),
              F::combo("comboBoxAntiFlashing", 48),
              F::combo("comboBoxSlowShutter", 52).converted(&halved, &doubled),
              F::combo("comboBoxIRCUT", 56),
              F::integer("horizontalSliderDNCThreshold", 60, K::Int32),
              F::integer("horizontalSliderAESensitivity", 64, K::Int32),
              F::combo("comboBoxDayNTLevel", 68),
              F::combo("comboBoxNightNTLevel", 72),
              F::combo("comboBoxIRSwap", 76),
          }),
      BoundGroup::channelEntries(
          R::kIsp, R::kIspBytes, R::kChannels,
          {
              F::integer("lineEditWideDynamicUpper", 0, K::UInt32)
                  .range(0, 100, number)
                  .enabledWhile("comboBoxWideDynamic"),
              F::combo("comboBoxWideDynamic", 4),
              F::combo("comboBoxVideoProfile", 8),
              F::combo("comboBoxParamMode", 32).gated({FieldGate::RecordByte, R::kFlagPictureMode}),
              F::combo("comboBoxNoRedFaceExposure", 40).gated({FieldGate::RecordByte, R::kNoRedFaceFlag}),
              F::integer("SoftPhotoAdjustSlider", 48, K::Int32)
                  .gated({FieldGate::RecordByte, R::kFlagWarmLight}),
              F::integer("sliderLDC", 52, K::Int32).gated({FieldGate::RecordByte, R::kLdcFlag}),
          }),
      CameraParamGroups::clearFog("comboBoxClearFog"),
      BoundGroup::block(0,
                        {
                            F::combo("comboBoxFisheyeApp", R::kFisheyeMounting).readOnlyField(),
                            F::combo("comboBoxFisheyeSecene", R::kFisheyeScene, true).firstItemWhenUnlisted(),
                        })
          .gated({FieldGate::RecordByte, R::kFlagFisheye}),
  };
  // Options the record's flags leave out are not counted.
  table.minimumChanged = 15;
  return table;
}

CCameraParamConfig::CCameraParamConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CCameraParamConfig"));
  resize(790, 696);
  initConfigBuffer(kType, &m_record, kSize);
  const CameraPageForm form(this);
  QVBoxLayout* outer = nullptr;
  QGridLayout* grid = form.pageGrid(&outer, 15, 15);
  // Each row: label, field, label, field, ... from column 0.
  auto row = [&](int at, std::initializer_list<QWidget*> widgets) {
    int column = 0;
    for (QWidget* widget : widgets) grid->addWidget(widget, at, column++);
  };

  m_exposureMode = form.combo("comboBoxExposureMode", {});
  m_exposureMode->setFixedWidth(kComboWidth);
  m_lower = form.timeEdit("lineEditExposureModeTimeLower");
  m_upper = form.timeEdit("lineEditExposureModeTimeUpper");
  row(0, {form.label("label", tr("Exposure Mode")), m_exposureMode, form.label("label_5", tr("Time")),
          m_lower, form.label("label_3", tr("--")), m_upper, form.label("label_4", tr("ms"))});

  m_dayNight = form.combo("comboBoxDayNightMode", {});
  QSlider* adjust = form.slider("SoftPhotoAdjustSlider", 0, 5, 3);
  QSlider* threshold = form.slider("horizontalSliderDNCThreshold", 10, 50, 20);
  threshold->setMaximumWidth(kThresholdWidth);
  QLabel* adjustValue = form.label("SoftPhotoAdjustSliderValue", QStringLiteral("3"));
  QLabel* thresholdValue = form.label("label_13", QStringLiteral("30"));
  row(1, {form.label("label_2", tr("Day/Night Mode")), m_dayNight,
          form.label("SoftPhotoAdjustLabel", tr("Dayandnightadjustment")), adjust, adjustValue});
  // The mode shows either the threshold or the adjustment: the threshold
  // takes the same cells beside the list, not cells of its own far off.
  grid->addWidget(form.label("label_11", tr("DNC Threshold")), 1, 2);
  grid->addWidget(threshold, 1, 3);
  grid->addWidget(thresholdValue, 1, 4);
  row(2, {form.label("label_6", tr("Scene Mode")),
          form.combo("comboBoxSceneMode", {tr("Auto"), tr("Indoor"), tr("Outdoor")})});
  row(3, {form.label("label_17", tr("Video Profile")),
          form.combo("comboBoxVideoProfile", {tr("Style1"), tr("Style2"), tr("Style3")}),
          form.label("label_27", tr("Slow shutter")),
          form.combo("comboBoxSlowShutter", {tr("None"), tr("Low"), tr("Middle"), tr("Strong")})});
  const QStringList levels = {"0", "1", "2", "3", "4", "5"};
  row(4, {form.label("label_21", tr("Day NT Level")), form.combo("comboBoxDayNTLevel", levels),
          form.label("label_22", tr("Night NT Level")), form.combo("comboBoxNightNTLevel", levels)});
  QComboBox* agc = form.onOff("comboBoxAGC");
  QLineEdit* agcUpper = form.numberEdit("lineEditAGCUpper");
  row(5, {form.label("label_15", tr("AGC")), agc, form.label("label_16", tr("Upper")), agcUpper});
  QComboBox* wide = form.onOff("comboBoxWideDynamic");
  QLineEdit* wideUpper = form.numberEdit("lineEditWideDynamicUpper");
  row(6, {form.label("label_18", tr("Wide Dynamic")), wide, form.label("label_19", tr("Upper")), wideUpper});
  row(7, {form.label("label_9", tr("AE Reference")), form.numberEdit("lineEditAEReference"),
          form.label("label_10", tr("(Default 50)"))});
  QSlider* sensitivity = form.slider("horizontalSliderAESensitivity", 1, 10, 5);
  QLabel* sensitivityValue = form.label("label_14", QStringLiteral("5"));
  row(8, {form.label("label_12", tr("AE Sensitivity")), sensitivity, sensitivityValue});
  row(9, {form.label("labelMode", tr("Mode")),
          form.combo("comboBoxParamMode",
                     {tr("NormalMode"), tr("CorridorMode1"), tr("Reflection"), tr("CorridorMode2")})});
  row(10, {form.label("label_20", tr("IR_CUT")),
           form.combo("comboBoxIRCUT", {tr("SyncSwitch"), tr("AutoSwitch")})});
  m_ldc = form.slider("sliderLDC", 0, 10, 5);
  QLabel* ldcValue = form.label("labelLDCValue", QStringLiteral("5"));
  row(11, {form.label("labelLDC", tr("LDC")), m_ldc, ldcValue});
  QComboBox* fog = form.onOff("comboBoxClearFog");
  fog->setCurrentIndex(-1);
  QLineEdit* fogLevel = form.numberEdit("lineEditClearFogLevel");
  row(12, {form.label("labelClearFog", tr("Clear Fog")), fog, form.label("labelClearFogLevel", tr("Level")),
           fogLevel});
  QComboBox* mounting = form.combo("comboBoxFisheyeApp", {tr("Ceil"), tr("Tabl"), tr("Wall")});
  mounting->setEnabled(false);
  m_fisheyeScene = form.combo("comboBoxFisheyeSecene", {});
  // The scenes a camera names are longer than the form's box: shown whole.
  m_fisheyeScene->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  row(13, {form.label("labelFisheyeApp", tr("Fisheye App")), mounting,
           form.label("labelFisheyeSecene", tr("Fisheye Secene")), m_fisheyeScene});
  row(14, {form.label("label_7", tr("Backlight")), form.onOff("comboBoxBlacklight"),
           form.label("label_23", tr("Mirror")), form.onOff("comboBoxMirror"),
           form.label("label_25", tr("Anti flashing")), form.onOff("comboBoxAntiFlashing")});
  QComboBox* switches[] = {form.onOff("comboBoxAutoIris"), form.onOff("comboBoxFlip"),
                           form.onOff("comboBoxIRSwap"), form.onOff("comboBoxNoRedFaceExposure")};
  for (QComboBox* box : switches) box->setFixedWidth(kSwitchWidth);
  row(15, {form.label("label_8", tr("Auto Iris")), switches[0], form.label("label_24", tr("Flip")),
           switches[1], form.label("label_26", tr("IR Swap")), switches[2],
           form.label("labelNoRedFaceExposure", tr("NoRedFaceExposure")), switches[3]});
  m_debugText = new QLineEdit(this);
  m_debugText->setObjectName(QStringLiteral("lineEditDebugInfo"));
  auto* send = new QToolButton(this);
  send->setObjectName(QStringLiteral("btnSend"));
  send->setText(tr("Send"));
  auto* save = new QToolButton(this);
  save->setObjectName(QStringLiteral("btnSave"));
  save->setText(tr("Save"));
  grid->addWidget(form.label("labelBugInformation", tr("BugInformation")), 16, 0);
  grid->addWidget(m_debugText, 16, 1, 1, 3);
  grid->addWidget(send, 16, 4);
  grid->addWidget(save, 16, 5);
  grid->setColumnStretch(8, 1);
  outer->addStretch();
  QToolButton *apply = nullptr, *ok = nullptr, *cancel = nullptr;
  outer->addLayout(form.buttonRow(&apply, &ok, &cancel));
  for (QToolButton* button : {send, save}) {
    button->setProperty(ConfigRecordBinder::kFormNameProperty, button->objectName());
    button->setObjectName(QStringLiteral("WhiteToolButton"));
  }
  adjust->hide();
  adjustValue->hide();
  findChild<QLabel*>(QStringLiteral("SoftPhotoAdjustLabel"))->hide();

  bindRecord(recordTable());
  m_dayNightRows = std::make_unique<CameraDayNightRows>(
      this, m_dayNight, QStringList{"label_11", "horizontalSliderDNCThreshold", "label_13"},
      QStringList{"SoftPhotoAdjustLabel", "SoftPhotoAdjustSlider", "SoftPhotoAdjustSliderValue"});
  m_exposure = std::make_unique<CameraExposureRows>(this, m_exposureMode, m_lower, m_upper);
  connect(ok, &QToolButton::clicked, this, &CCameraParamConfig::onOK);
  connect(cancel, &QToolButton::clicked, this, &CCameraParamConfig::returnToMainPanel);
  connect(apply, &QToolButton::clicked, this, &CCameraParamConfig::onApply);
  connect(send, &QToolButton::clicked, this, &CCameraParamConfig::on_btnSend_clicked);
  connect(save, &QToolButton::clicked, this, &CCameraParamConfig::on_btnSave_clicked);
  const auto showValue = [](QLabel* label) {
    return [label](int v) { label->setText(QStringLiteral("%1").arg(v)); };
  };
  connect(threshold, &QSlider::valueChanged, this, showValue(thresholdValue));
  connect(sensitivity, &QSlider::valueChanged, this, showValue(sensitivityValue));
  connect(adjust, &QSlider::valueChanged, this, showValue(adjustValue));
  connect(m_ldc, &QSlider::valueChanged, this, showValue(ldcValue));
  connect(m_exposureMode, &QComboBox::currentIndexChanged, this,
          &CCameraParamConfig::onCurrentIndexChangedScene);
}

CCameraParamConfig::~CCameraParamConfig() = default;

void CCameraParamConfig::setWidgetsShown(std::initializer_list<const char*> names, bool shown) {
  for (const char* name : names)
    if (QWidget* widget = ConfigRecordBinder::findNamed(this, name)) widget->setVisible(shown);
}

void CCameraParamConfig::rebuildLists(int channel) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  // Filled quietly: the slots run once the binder shows the loaded values.
  const QSignalBlocker exposureBlock(m_exposureMode);
  m_dayNightRows->rebuild(m_record, kSize);
  // The console talks to a camera only.
  for (const char* name : kDebugRow) setWidgetsShown({name}, context.deviceType == kDeviceTypeCamera);

  const QSignalBlocker sceneBlock(m_fisheyeScene);
  m_fisheyeScene->clear();
  const int mounting = int(RecordBytes::readInt(m_record, kSize, R::kFisheyeMounting, 4, true));
  if (mounting == kCeiling) {
    for (const auto& [name, scene] : {std::pair{"ORIG", 0}, {"R", 1}, {"P360_SEPE", 6}, {"RRRR_R", 10}})
      m_fisheyeScene->addItem(QLatin1String(name), scene);
  } else if (mounting == kWall) {
    m_fisheyeScene->addItem(QStringLiteral("ORIG"), 3);
  }
  // The grid would give the box less than its longest scene's name.
  m_fisheyeScene->setMinimumWidth(m_fisheyeScene->sizeHint().width());

  const QSignalBlocker ldcBlock(m_ldc);
  const int low = int(RecordBytes::readInt(m_record, kSize, R::kLdcMinimum, 2, true));
  const int high = int(RecordBytes::readInt(m_record, kSize, R::kLdcMaximum, 2, true));
  m_ldc->setRange(std::min(low, high), std::max(low, high));

  m_exposure->load(m_record, kSize, channel);
}

void CCameraParamConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  m_channelInRecord = R::entryAt(0, 1, nChannel) >= 0;
  // What a channel past the record locked, a load of another channel frees.
  m_lockedPastRecord.release();
  if (nResult != 0) rebuildLists(nChannel);
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nResult == 0) return;
  if (!m_channelInRecord) {
    // The record holds 64 channels' entries: another channel has none here.
    FancyMessageBox::showMessage(tr("This channel has no camera parameters"));
    m_lockedPastRecord.lock(this);
    return;
  }
  // The binder showed the loaded values quietly: the rules follow them now.
  onCurrentIndexChangedScene(m_exposureMode->currentIndex());
  const int mode = int(RecordBytes::readInt(
      m_record, kSize, R::entryAt(R::kExposure, R::kExposureBytes, nChannel) + R::kDayNightMode, 4, true));
  m_dayNightRows->showRowsFor(mode);
  const bool ldc = m_record[R::kLdcFlag] != 0;
  setWidgetsShown({"labelLDC", "labelLDCValue"}, ldc);
  setWidgetsShown({"labelMode"}, m_record[R::kFlagPictureMode] != 0);
  setWidgetsShown({"labelNoRedFaceExposure"}, m_record[R::kNoRedFaceFlag] != 0);
  setWidgetsShown({"labelClearFog", "labelClearFogLevel"}, m_record[R::kFlagClearFog] != 0);
  setWidgetsShown({"labelFisheyeApp", "labelFisheyeSecene"}, m_record[R::kFlagFisheye] != 0);
  for (auto [slider, label] : {std::pair{"horizontalSliderDNCThreshold", "label_13"},
                               {"horizontalSliderAESensitivity", "label_14"},
                               {"SoftPhotoAdjustSlider", "SoftPhotoAdjustSliderValue"},
                               {"sliderLDC", "labelLDCValue"}}) {
    auto* from = qobject_cast<QSlider*>(ConfigRecordBinder::findNamed(this, slider));
    auto* to = qobject_cast<QLabel*>(ConfigRecordBinder::findNamed(this, label));
    if (from && to) to->setText(QStringLiteral("%1").arg(from->value()));
  }
}

void CCameraParamConfig::onCurrentIndexChangedScene(int index) {
  for (const char* name : kTimeRow) setWidgetsShown({name}, index == 0);
}

void CCameraParamConfig::onCurrentIndexDayNightModeChanged(int index) {
  if (index >= 0) m_dayNightRows->showRowsFor(m_dayNight->itemData(index).toInt());
}

bool CCameraParamConfig::applyConfig() {
  if (!m_channelInRecord || !holdsRecord()) return false;
  if (!m_exposure->limitsAccepted()) return false;
  CConfigPageBase::onSaveConfig();
  return true;
}

void CCameraParamConfig::onSaveConfig() { applyConfig(); }

bool CCameraParamConfig::completeRecord(char* record, int size) {
  const int channel = DeviceConfigContext::instance().channel;
  const int exposure = R::entryAt(R::kExposure, R::kExposureBytes, channel);
  if (exposure < 0) return false;
  m_exposure->storeLimits(record, size, channel);
  // No mode offered: the camera gets mode 0.
  if (m_dayNight->count() == 0) RecordBytes::writeInt(record, size, exposure + R::kDayNightMode, 4, 0);
  if (m_dayNight->currentIndex() >= 0 && m_dayNight->currentData().toInt() == R::kIntellMotionDetect)
    RecordBytes::writeInt(record, size, R::entryAt(R::kMotion, R::kMotionBytes, channel), 1, 1);
  // The picture mode is the camera's to keep where the device does not
  // take it.
  if (!DeviceConfigContext::instance().capability(kCapPictureMode)) {
    const int at = R::entryAt(R::kIsp, R::kIspBytes, channel) + 32;
    const QByteArray& loaded = binder()->lastLoaded();
    if (loaded.size() == size) std::memcpy(record + at, loaded.constData() + at, 4);
  }
  return true;
}

void CCameraParamConfig::onOK() {
  if (applyConfig()) emit returnToMainPanel();
}

void CCameraParamConfig::sendDebug(int type, const QByteArray& bytes) {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  if (!router || bytes.isEmpty()) return;
  router->saveConfigTo(this, type, DeviceConfigContext::kWholeDevice, bytes.constData(), int(bytes.size()));
}

void CCameraParamConfig::on_btnSend_clicked() {
  sendDebug(kTypeDebugSend, m_debugText->text().toLocal8Bit());
}

void CCameraParamConfig::on_btnSave_clicked() {
  static const char kSaveText[] = "debugsave";
  sendDebug(kTypeDebugSave, QByteArray(kSaveText, sizeof kSaveText));
}
