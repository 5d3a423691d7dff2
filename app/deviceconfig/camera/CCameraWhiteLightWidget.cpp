#include "camera/CCameraWhiteLightWidget.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/EditorForm.h"
#include "framework/DeviceConfigContext.h"

namespace {

constexpr int kListCount = 4;
constexpr int kShortDuration = 60;
constexpr int kLongDuration = 120;  // a warm-light camera's
constexpr int kRowHeight = 25;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;
const char kIntelligent[] = "Intelligent";
const char kClose[] = "Close";

// The texts of a warm-light camera's modes, by key.
struct Named {
  const char* key;
  const char* text;
};
constexpr Named kWarmLightModes[] = {
    {"Auto", QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "WarmLight")},
    {kIntelligent, QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "IntellMotionDetect")},
    {kClose, QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "IntelligentInfrared")}};
// Every key a mode list may hold, for translation.
constexpr const char* kKeys[] = {QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "KeepOpen"),
                                 QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "Auto"),
                                 QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "Timing"),
                                 QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "Intelligent"),
                                 QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "Atmosphere"),
                                 QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "Glint"),
                                 QT_TRANSLATE_NOOP("CCameraWhiteLightWidget", "Close")};

QString modeText(bool warmLight, const QString& key) {
  if (warmLight) {
    for (const Named& mode : kWarmLightModes)
      if (key == QLatin1String(mode.key)) return CCameraWhiteLightWidget::tr(mode.text);
  }
  return CCameraWhiteLightWidget::tr(key.toLatin1().constData());
}

}  // namespace

RecordTable CCameraWhiteLightWidget::recordTable() {
  using F = BoundField;
  using K = FieldKind;
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.perChannel = true;
  table.groups = {BoundGroup::block(
      0, {
             F::comboText("comboBoxWorkMode", kWorkMode, kWorkModeBytes).firstItemWhenUnlisted(),
             F::integer("sliderDuration", kDuration, K::Int32),
             F::combo("comboBoxLevel", kLevel, true).firstItemWhenUnlisted(),
             F::integer("startTimeH", kStartHour, K::Int32),
             F::integer("startTimeM", kStartMinute, K::Int32),
             F::integer("endTimeH", kEndHour, K::Int32),
             F::integer("endTimeM", kEndMinute, K::Int32),
         })};
  table.minimumChanged = 6;
  return table;
}

QStringList CCameraWhiteLightWidget::modeKeys(const char* flags) {
  static const QStringList kLists[kListCount] = {
      {"Auto", kIntelligent, kClose},
      {"KeepOpen", "Auto", "Timing", kClose},
      {"KeepOpen", "Auto", "Timing", kIntelligent, kClose},
      {"KeepOpen", "Auto", "Timing", "Atmosphere", "Glint", kClose}};
  for (int k = 0; k < kListCount; ++k)
    if (flags[k] != 0) return kLists[k];
  return {};
}

QVector<int> CCameraWhiteLightWidget::levels(bool warmLightList, const QString& mode) {
  if (warmLightList && mode == QLatin1String(kIntelligent)) return {1, 3, 5};
  return {1, 2, 3, 4, 5};
}

CCameraWhiteLightWidget::CCameraWhiteLightWidget(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("CCameraWhiteLightWidget"));
  setProperty(kApplyLeavesPage, true);
  resize(823, 605);
  initConfigBuffer(kType, &m_record, kSize);
  (void)kKeys;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 20, 20, 20);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(15);
  outer->addLayout(grid);
  const auto label = [this](const char* name, const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    return l;
  };
  const auto spin = [this](const char* name, int maximum, int width) {
    auto* s = new QSpinBox(this);
    s->setObjectName(QLatin1String(name));
    s->setRange(0, maximum);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setMinimumSize(width, kRowHeight);
    return s;
  };
  m_mode = new QComboBox(this);
  m_mode->setObjectName(QStringLiteral("comboBoxWorkMode"));
  m_mode->setFixedHeight(kRowHeight);
  grid->addWidget(label("label", tr("Work Mode")), 0, 0);
  grid->addWidget(m_mode, 0, 1, 1, 3);
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("line"));
  line->setFrameShape(QFrame::HLine);
  line->setMinimumHeight(20);
  grid->addWidget(line, 1, 0, 1, 5);
  m_level = new QComboBox(this);
  m_level->setObjectName(QStringLiteral("comboBoxLevel"));
  m_level->setFixedHeight(kRowHeight);
  grid->addWidget(label("label_2", tr("Sensitivity")), 2, 0);
  grid->addWidget(m_level, 2, 1, 1, 3);
  m_duration = new QSlider(Qt::Horizontal, this);
  m_duration->setObjectName(QStringLiteral("sliderDuration"));
  m_duration->setMinimumWidth(160);
  m_duration->setRange(0, kShortDuration);
  m_durationValue = label("labelDurationValue", QStringLiteral("60"));
  auto* duration = new QHBoxLayout;
  duration->addWidget(m_duration);
  duration->addWidget(m_durationValue);
  grid->addWidget(label("label_3", tr("Duration")), 3, 0);
  grid->addLayout(duration, 3, 1, 1, 3);
  grid->addWidget(label("label_4", tr("Second")), 3, 4);
  grid->addWidget(label("label_5", tr("Start Time")), 4, 0);
  grid->addWidget(spin("startTimeH", 24, 40), 4, 1);
  grid->addWidget(label("label_6", tr("Hour")), 4, 2);
  grid->addWidget(spin("startTimeM", 59, 60), 4, 3);
  grid->addWidget(label("label_7", tr("Minute")), 4, 4);
  grid->addWidget(label("label_9", tr("End Time")), 5, 0);
  grid->addWidget(spin("endTimeH", 24, 60), 5, 1);
  grid->addWidget(label("label_10", tr("Hour")), 5, 2);
  grid->addWidget(spin("endTimeM", 59, 40), 5, 3);
  grid->addWidget(label("label_8", tr("Minute")), 5, 4);
  grid->setColumnStretch(5, 1);
  outer->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  const QSize size(kButtonWidth, kButtonHeight);
  QToolButton* apply =
      EditorForm::whiteToolButton(this, QStringLiteral("toolButtonApply"), tr("Apply"), size);
  QToolButton* ok = EditorForm::whiteToolButton(this, QStringLiteral("toolButtonOK"), tr("OK"), size);
  QToolButton* cancel =
      EditorForm::whiteToolButton(this, QStringLiteral("toolButtonCancel"), tr("Cancel"), size);
  for (QToolButton* b : {apply, ok, cancel}) buttons->addWidget(b);
  outer->addLayout(buttons);

  bindRecord(recordTable());
  connect(m_duration, &QSlider::valueChanged, this, &CCameraWhiteLightWidget::onDurationChanged);
  connect(m_mode, &QComboBox::currentIndexChanged, this, &CCameraWhiteLightWidget::onWorkModeChanged);
  // Swapped on purpose: "Apply" leaves, "OK" stays.
  connect(apply, &QToolButton::clicked, this, &CCameraWhiteLightWidget::onOK);
  connect(ok, &QToolButton::clicked, this, &CCameraWhiteLightWidget::onApply);
  connect(cancel, &QToolButton::clicked, this, &CCameraWhiteLightWidget::returnToMainPanel);
}

void CCameraWhiteLightWidget::fillLevels(const QString& mode, int keep) {
  const QSignalBlocker quiet(m_level);
  m_level->clear();
  for (int level : levels(warmLightList(), mode)) m_level->addItem(QString::number(level), level);
  const int index = m_level->findData(keep);
  m_level->setCurrentIndex(index >= 0 ? index : 0);
}

void CCameraWhiteLightWidget::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig,
                                             int nResult) {
  const DeviceConfigContext& context = DeviceConfigContext::instance();
  if (nType != kType || lDeviceID != context.deviceId || nChannel != context.channel) return;
  m_lockedWithoutModes.release();
  const QStringList keys = modeKeys(m_record + kListFlags);
  const QString stored = RecordBytes::readText(m_record, kSize, kWorkMode, kWorkModeBytes);
  if (nResult != 0) {
    const QSignalBlocker quiet(m_mode);
    m_mode->clear();
    for (const QString& key : keys) m_mode->addItem(modeText(warmLightList(), key), key);
    if (keys.isEmpty()) m_mode->addItem(tr(kClose), QString::fromLatin1(kClose));
    m_duration->setRange(0, warmLightList() ? kLongDuration : kShortDuration);
    fillLevels(stored, int(RecordBytes::readInt(m_record, kSize, kLevel, 4, true)));
  }
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  if (nResult == 0) return;
  onDurationChanged(m_duration->value());
  if (!keys.isEmpty()) return;
  // No mode list: the camera has no lamp to set.
  m_lockedWithoutModes.lock(this);
}

void CCameraWhiteLightWidget::onDurationChanged(int nValue) {
  m_durationValue->setText(QString::number(nValue));
}

void CCameraWhiteLightWidget::onWorkModeChanged(int nIndex) {
  if (nIndex < 0 || !warmLightList()) return;
  fillLevels(m_mode->itemData(nIndex).toString(), m_level->currentData().toInt());
}

bool CCameraWhiteLightWidget::onSaveCameraLightConfig() {
  if (!holdsRecord() || modeKeys(m_record + kListFlags).isEmpty()) return false;
  CConfigPageBase::onSaveConfig();
  return true;
}

bool CCameraWhiteLightWidget::completeRecord(char* record, int size) {
  // What the form shows is what the camera gets: a stored mode or level no
  // item has is replaced by the one shown.
  const QString key = m_mode->currentIndex() >= 0 ? m_mode->currentData().toString() : QString();
  RecordBytes::writeText(record, size, kWorkMode, kWorkModeBytes, key);
  RecordBytes::writeInt(record, size, kLevel, 4,
                        m_level->currentIndex() >= 0 ? m_level->currentData().toInt() : 0);
  RecordBytes::writeInt(record, size, kDuration, 4, m_duration->value());
  for (auto [name, at] : {std::pair{"startTimeH", kStartHour},
                          {"startTimeM", kStartMinute},
                          {"endTimeH", kEndHour},
                          {"endTimeM", kEndMinute}}) {
    if (auto* spin = findChild<QSpinBox*>(QLatin1String(name)))
      RecordBytes::writeInt(record, size, at, 4, spin->value());
  }
  return true;
}

void CCameraWhiteLightWidget::onOK() {
  if (onSaveCameraLightConfig()) emit returnToMainPanel();
}
