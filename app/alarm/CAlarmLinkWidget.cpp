#include "CAlarmLinkWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <cstring>

#include "widgets/messages/FancyMessageBox.h"

namespace {

// Form rows (row 6 stays empty).
enum FormRow {
  kRowEnable = 0,
  kRowSound = 1,
  kRowSoundPath = 2,
  kRowMaxWindow = 3,
  kRowWindowTip = 4,
  kRowShow = 5,
  kRowCatch = 7,
  kRowRecord = 8,
  kRowPtz = 9,
  kRowAlarmTime = 10,
  kRowIgnored = 11,
};
// PTZ linkage kinds, as the combo box lists them.
enum PtzKind { kPtzNone = 0, kPtzPreset = 1, kPtzCruise = 2 };
// Presets and cruises a PTZ linkage may name.
constexpr int kMinPtzParam = 1;
constexpr int kMaxPtzParam = 255;
// Alarm types that are about the device, not a picture: no video, no PTZ.
bool isDeviceAlarm(int type) { return type == 0 || type == 4 || type == 5 || type == 6; }

QLineEdit* numberEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setMaximumWidth(120);
  return edit;
}
QCheckBox* box(QWidget* parent, const char* name) {
  auto* check = new QCheckBox(parent);
  check->setObjectName(QLatin1String(name));
  return check;
}
QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}
QTime timeOfDay(int seconds) { return QTime(seconds / 3600, seconds / 60 % 60, seconds % 60); }

}  // namespace

CAlarmLinkWidget::CAlarmLinkWidget(QWidget* parent) : QWidget(parent) {
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  const auto put = [&](int row, QLabel* caption, std::initializer_list<QWidget*> controls) {
    grid->addWidget(caption, row, 0);
    auto* line = new QHBoxLayout;
    for (QWidget* control : controls) line->addWidget(control);
    line->addStretch();
    grid->addLayout(line, row, 1);
  };
  m_enable = box(this, "checkBoxEnable");
  put(kRowEnable, label(this, "labelEnable", tr("Enable")), {m_enable});
  m_sound = box(this, "checkBoxAlamSound");
  put(kRowSound, label(this, "labelAlamSound", tr("Alam Sound")), {m_sound});
  m_soundPath = numberEdit(this, "lineEditSoundPath");
  m_soundPath->setMinimumWidth(300);
  m_soundPath->setMaximumWidth(QWIDGETSIZE_MAX);
  auto* browse = new QToolButton(this);
  browse->setObjectName(QStringLiteral("WhiteToolButton"));
  browse->setProperty("designerName", QStringLiteral("toolButtonBrowse"));
  browse->setText(tr("Browse"));
  put(kRowSoundPath, label(this, "labelSoundPath", tr("Sound Path")), {m_soundPath, browse});
  m_maxWindow = box(this, "checkBoxMaxWindow");
  put(kRowMaxWindow, label(this, "labelMaxWindow", tr("Max Window")), {m_maxWindow});
  m_tip = box(this, "checkBoxWindowAlarmTip");
  put(kRowWindowTip, label(this, "labelWindowAlarmTip", tr("Window Alarm Tip")), {m_tip});
  m_show = box(this, "checkBoxShow");
  m_showTime = numberEdit(this, "lineEditShowTime");
  put(kRowShow, label(this, "labelShow", tr("Show Video")),
      {m_show, m_showTime, label(this, "labelShowTime", "s")});
  m_catch = box(this, "checkBoxCatchPic");
  m_catchNum = numberEdit(this, "lineEditCatchPicNum");
  put(kRowCatch, label(this, "labelCatchPic", tr("Catch Pic")),
      {m_catch, m_catchNum, label(this, "labelCatchPicNumTip", tr("Leaf"))});
  m_record = box(this, "checkBoxRecord");
  m_recordTime = numberEdit(this, "lineEditRecordTime");
  put(kRowRecord, label(this, "labelRecord", tr("Record")),
      {m_record, m_recordTime, label(this, "labelRecordTime", "s")});
  m_ptz = new QComboBox(this);
  m_ptz->setObjectName(QStringLiteral("comboBoxPTZ"));
  m_ptzParam = numberEdit(this, "lineEditPTZ");
  m_ptzParam->setValidator(new QIntValidator(kMinPtzParam, kMaxPtzParam, m_ptzParam));
  put(kRowPtz, label(this, "labelPTZLink", tr("PTZ Activation")), {m_ptz, m_ptzParam});
  m_begin = new QTimeEdit(this);
  m_begin->setObjectName(QStringLiteral("timeEditAlarmTimeBegin"));
  m_begin->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  m_end = new QTimeEdit(this);
  m_end->setObjectName(QStringLiteral("timeEditAlarmTimeEnd"));
  m_end->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  put(kRowAlarmTime, label(this, "labelAlarmTime", tr("Alarm Time")),
      {m_begin, label(this, "labelAlarmTimeTip", "-"), m_end});
  m_ignored = numberEdit(this, "lineEditIgnoredSecond");
  put(kRowIgnored, label(this, "labelIgnoredSecond", tr("Ignored Time")),
      {m_ignored, label(this, "labelIgnoredSecondTip", "s")});
  grid->setColumnStretch(1, 1);
  outer->addStretch();

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("line"));
  line->setFrameShape(QFrame::HLine);
  m_line = line;
  outer->addWidget(line);
  auto* buttons = new QHBoxLayout;
  m_default = new QToolButton(this);
  m_default->setObjectName(QStringLiteral("WhiteToolButton"));
  m_default->setProperty("designerName", QStringLiteral("toolButtonDefault"));
  m_default->setText(tr("Default"));
  m_apply = new QToolButton(this);
  m_apply->setObjectName(QStringLiteral("WhiteToolButton"));
  m_apply->setProperty("designerName", QStringLiteral("toolButtonApply"));
  m_apply->setText(tr("Apply"));
  buttons->addStretch();
  buttons->addWidget(m_default);
  buttons->addWidget(m_apply);
  outer->addLayout(buttons);

  connect(browse, &QToolButton::clicked, this, &CAlarmLinkWidget::onBtnBrowse);
  connect(m_apply, &QToolButton::clicked, this, &CAlarmLinkWidget::onBtnApply);
  connect(m_default, &QToolButton::clicked, this, &CAlarmLinkWidget::onDefault);
  connect(m_enable, &QCheckBox::stateChanged, this, &CAlarmLinkWidget::onAlarmEnableChanged);
  m_ptz->addItems({tr("None"), tr("Preset"), tr("Cruise")});
  connect(m_ptz, &QComboBox::currentIndexChanged, this, &CAlarmLinkWidget::onPTZTypeChanged);
  m_ptzParam->hide();
}

bool CAlarmLinkWidget::soundPathFits(const QString& path) {
  return size_t(path.toLocal8Bit().size()) < sizeof(AlarmTypeSetting::SoundFile);
}

void CAlarmLinkWidget::loadAlarmUnit(const ChannelAlarmSettings* settings) {
  std::memset(&m_entry, 0, sizeof m_entry);
  if (settings && m_alarmType >= 0 && m_alarmType < KELM_ALARM_TYPE_COUNT)
    m_entry = settings->Settings[m_alarmType];
  showAlarmUnit();
}

void CAlarmLinkWidget::storeAlarmUnit(ChannelAlarmSettings* settings) const {
  if (settings && m_alarmType >= 0 && m_alarmType < KELM_ALARM_TYPE_COUNT)
    settings->Settings[m_alarmType] = m_entry;
}

void CAlarmLinkWidget::showAlarmUnit() {
  m_enable->setChecked(m_entry.Enable != 0);
  // A state change alone greys the form; the same state must still apply.
  onAlarmEnableChanged(m_enable->checkState());
  m_sound->setChecked(m_entry.Sound != 0);
  m_maxWindow->setChecked(m_entry.MaxWnd != 0);
  m_tip->setChecked(m_entry.WndAlarmTip != 0);
  m_show->setChecked(m_entry.ShowVideo != 0);
  m_catch->setChecked(m_entry.CatchPicEnable != 0);
  m_record->setChecked(m_entry.RecordEnable != 0);
  m_showTime->setText(QString::number(m_entry.ShowTime));
  m_recordTime->setText(QString::number(m_entry.RecordTime));
  m_catchNum->setText(QString::number(m_entry.CatchPicNum));
  m_ignored->setText(QString::number(m_entry.IgnoredSecond));
  m_soundPath->setText(QString::fromLocal8Bit(
      m_entry.SoundFile, qsizetype(strnlen(m_entry.SoundFile, sizeof m_entry.SoundFile))));
  m_begin->setTime(timeOfDay(m_entry._nBeginTime));
  m_end->setTime(timeOfDay(m_entry._nEndTime));
  const int kind = m_entry.PTZType >= kPtzNone && m_entry.PTZType <= kPtzCruise ? m_entry.PTZType : kPtzNone;
  m_ptz->setCurrentIndex(kind);
  m_ptzParam->setVisible(kind != kPtzNone && !isDeviceAlarm(m_alarmType));
  m_ptzParam->setText(QString::number(m_entry.PTZParam));
}

void CAlarmLinkWidget::onBtnApply() {
  const QByteArray sound = m_soundPath->text().toLocal8Bit();
  // The stored field holds at most 255 bytes; a longer path is refused
  // rather than cut to a file that does not exist.
  if (!soundPathFits(m_soundPath->text())) {
    FancyMessageBox::showMessage(tr("Sound path is too long!"));
    return;
  }
  // The validator still lets "300" through as unfinished typing; a preset
  // or cruise number outside 1-255 must not reach the camera.
  if (m_ptz->currentIndex() != kPtzNone && !m_ptzParam->hasAcceptableInput()) {
    FancyMessageBox::showMessage(tr("PTZ number must be 1 to 255!"));
    return;
  }
  m_entry.Enable = m_enable->isChecked() ? 1 : 0;
  m_entry.Sound = m_sound->isChecked() ? 1 : 0;
  m_entry.MaxWnd = m_maxWindow->isChecked() ? 1 : 0;
  m_entry.WndAlarmTip = m_tip->isChecked() ? 1 : 0;
  m_entry.ShowVideo = m_show->isChecked() ? 1 : 0;
  m_entry.CatchPicEnable = m_catch->isChecked() ? 1 : 0;
  m_entry.RecordEnable = m_record->isChecked() ? 1 : 0;
  m_entry.ShowTime = m_showTime->text().toInt();
  m_entry.RecordTime = m_recordTime->text().toInt();
  m_entry.CatchPicNum = m_catchNum->text().toInt();
  m_entry.IgnoredSecond = m_ignored->text().toInt();
  const QTime begin = m_begin->time();
  const QTime end = m_end->time();
  m_entry._nBeginTime = secondsOfDay(begin.hour(), begin.minute(), begin.second());
  m_entry._nEndTime = secondsOfDay(end.hour(), end.minute(), end.second());
  std::memset(m_entry.SoundFile, 0, sizeof m_entry.SoundFile);
  std::memcpy(m_entry.SoundFile, sound.constData(), size_t(sound.size()));
  m_entry.PTZType = m_ptz->currentIndex();
  m_entry.PTZParam = m_ptzParam->text().toInt();
  emit saveAlarmUnit(m_alarmType);
}

void CAlarmLinkWidget::onDefault() {
  m_enable->setChecked(true);
  m_sound->setChecked(true);
  m_soundPath->setText(QString::fromLocal8Bit(
      m_entry.SoundFile, qsizetype(strnlen(m_entry.SoundFile, sizeof m_entry.SoundFile))));
  m_maxWindow->setChecked(false);
  m_tip->setChecked(true);
  m_show->setChecked(false);
  m_showTime->setText(QStringLiteral("20"));
  m_catch->setChecked(false);
  m_catchNum->setText(QStringLiteral("0"));
  m_record->setChecked(false);
  m_recordTime->setText(QStringLiteral("20"));
  m_ptz->setCurrentIndex(kPtzNone);
  m_ptzParam->hide();
  m_ptzParam->setText(QStringLiteral("0"));
  m_begin->setTime(QTime(0, 0, 0));
  m_end->setTime(QTime(23, 59, 59));
  m_ignored->setText(QStringLiteral("0"));
}

void CAlarmLinkWidget::onAlarmEnableChanged(int state) {
  const bool on = state > 0;
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child == m_enable || child == m_apply || child == m_default) continue;
    child->setEnabled(on);
  }
}

void CAlarmLinkWidget::onPTZTypeChanged(int index) {
  if (index == kPtzPreset || index == kPtzCruise) {
    m_ptzParam->setVisible(!isDeviceAlarm(m_alarmType));
  } else {
    m_ptzParam->setText(QStringLiteral("1"));
    m_ptzParam->hide();
  }
}

void CAlarmLinkWidget::onBtnBrowse() {
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Select Sound File"), QString(), tr("Sound File") + "(*.wav)");
  if (!path.isEmpty()) m_soundPath->setText(path);
}

void CAlarmLinkWidget::hideRow(int row) {
  auto* grid = findChild<QGridLayout*>();
  if (!grid) return;
  for (int column = 0; column < grid->columnCount(); ++column) {
    QLayoutItem* item = grid->itemAtPosition(row, column);
    if (!item) continue;
    if (QWidget* widget = item->widget()) widget->hide();
    if (QLayout* layout = item->layout())
      for (int i = 0; i < layout->count(); ++i)
        if (QWidget* widget = layout->itemAt(i)->widget()) widget->hide();
  }
}

void CAlarmLinkWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  hideRow(kRowMaxWindow);
  m_line->hide();
  if (isDeviceAlarm(m_alarmType))
    for (int row : {kRowWindowTip, kRowShow, kRowRecord, kRowPtz, kRowIgnored}) hideRow(row);
  if (m_alarmType == 0) hideRow(kRowCatch);
}
