#include "CAlarmGlobalConfigWidget.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "CGlobalLogic.h"
#include "IAlarmSound.h"
#include "core/services/CGlobalData.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// The hidden pre-record field takes whole seconds in this range.
constexpr int kMaxPreRecordSeconds = 10;
}  // namespace

const std::vector<CAlarmGlobalConfigWidget::RowLayout>& CAlarmGlobalConfigWidget::rows() {
  static const std::vector<RowLayout> table = {
      {2, CMainIni::MotionDetect, QT_TR_NOOP("Motion Detect"), "checkBoxEnableMotionDetect",
       "checkBoxEnableMDSound", "lineEditSoundFileMD", "toolButtonPlayMDSound", "toolButtonBrowseMotion",
       "motion.wav"},
      {4, CMainIni::BlindDetect, QT_TR_NOOP("Camera Masking"), "checkBoxBlindDetect", "checkBoxBDSound",
       "lineEditSoundFileBD", "toolButtonPlayBDSound", "toolButtonBrowseMasking", "cover.wav"},
      {0, CMainIni::VideoLoss, QT_TR_NOOP("Video Loss"), "checkBoxEnableVideoLoss", "checkBoxEnableVLSound",
       "lineEditSoundFileVL", "toolButtonPlayVLSound", "toolButtonBrowseVideoLoss", "lost.wav"},
      {1, CMainIni::IOAlarm, QT_TR_NOOP("IO Alarm"), "checkBoxEnableIOAlarm", "checkBoxEnableIOASound",
       "lineEditSoundFileIOA", "toolButtonPlayIOASound", "toolButtonBrowseIOAlarm", "outAlarm.wav"},
      {3, CMainIni::VideoAnalyse, QT_TR_NOOP("Video Analyse"), "checkBoxEnableVideoAnalyse",
       "checkBoxEnableVASound", "lineEditSoundFileVA", "toolButtonPlayVASound", "toolButtonBrowseVAAlarm",
       "analyze.wav"},
      {8, CMainIni::HumanDetect, QT_TR_NOOP("Human Detect"), "checkBoxEnableHumanDetect",
       "checkBoxEnableHumanDetectSound", "lineEditSoundFileHumanDetect", "toolButtonPlayHumanDetectSound",
       "toolButtonBrowseHumanDetect", "humanDetect.wav"},
      {9, CMainIni::FaceDetect, QT_TR_NOOP("Face Detect"), "checkBoxEnableFaceDetect",
       "checkBoxEnableFDSound", "lineEditSoundFileFD", "toolButtonPlayFDSound", "toolButtonBrowseFDAlarm",
       "facedetect.wav"},
      {5, CMainIni::DiskFull, QT_TR_NOOP("Disk Full"), "checkBoxEnableDiskFull", "checkBoxEnableDFSound",
       "lineEditSoundFileDF", "toolButtonPlayDFSound", "toolButtonBrowseDFAlarm", "diskfull.wav"},
      {6, CMainIni::DiskError, QT_TR_NOOP("Disk Error"), "checkBoxEnableDiskError", "checkBoxEnableDESound",
       "lineEditSoundFileDE", "toolButtonPlayDESound", "toolButtonBrowseDEAlarm", "diskerror.wav"},
  };
  return table;
}

CAlarmGlobalConfigWidget::CAlarmGlobalConfigWidget(QWidget* parent) : QWidget(parent) {
  auto* top = new QVBoxLayout(this);
  top->setSpacing(6);
  top->setContentsMargins(11, 11, 11, 11);
  m_playing.resize(rows().size());
  for (size_t i = 0; i < rows().size(); ++i) {
    const RowLayout& layout = rows()[i];
    Row row;
    auto* line = new QHBoxLayout;
    row.enable = new QCheckBox(tr(layout.text), this);
    row.enable->setObjectName(QLatin1String(layout.enableBox));
    row.enable->setMinimumSize(150, 25);
    row.sound = new QCheckBox(tr("Sound"), this);
    row.sound->setObjectName(QLatin1String(layout.soundBox));
    row.field = new QLineEdit(this);
    row.field->setObjectName(QLatin1String(layout.field));
    row.field->setEnabled(false);
    auto* browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("SoundToolButton"));
    browse->setProperty("designerName", QLatin1String(layout.browseButton));
    browse->setText(tr("Browse"));
    browse->setMinimumSize(80, 25);
    browse->hide();
    auto* play = new QToolButton(this);
    play->setObjectName(QStringLiteral("SoundToolButton"));
    play->setProperty("designerName", QLatin1String(layout.playButton));
    play->setText(tr("Play"));
    play->setMinimumSize(80, 25);
    line->addWidget(row.enable);
    line->addStretch();
    line->addWidget(row.sound);
    line->addWidget(row.field);
    line->addWidget(browse);
    line->addWidget(play);
    top->addLayout(line);
    const int index = int(i);
    connect(play, &QToolButton::clicked, this, [this, index] { onPlaySound(index); });
    // The video-analysis row never had a browse action.
    if (layout.alarmType != 3)
      connect(browse, &QToolButton::clicked, this, [this, index] { onBrowseSound(index); });
    m_rows.push_back(row);
  }
  top->addStretch();

  // Alarm recording from the client is not offered; the keys stay readable.
  m_alarmRecord = new QCheckBox(tr("Alarm occurs, start the video record"), this);
  m_alarmRecord->setObjectName(QStringLiteral("checkBoxAlarmRecord"));
  auto* preLine = new QHBoxLayout;
  auto* preLabel = new QLabel(tr("PreRecord:"), this);
  preLabel->setObjectName(QStringLiteral("label"));
  m_preRecord = new QLineEdit(this);
  m_preRecord->setObjectName(QStringLiteral("lineEditPreRecord"));
  m_preRecord->setMaximumWidth(40);
  m_preRecord->setValidator(new QIntValidator(0, kMaxPreRecordSeconds, m_preRecord));
  m_preRecord->setEnabled(false);
  auto* seconds = new QLabel(tr("seconds"), this);
  seconds->setObjectName(QStringLiteral("label_2"));
  preLine->addWidget(preLabel);
  preLine->addWidget(m_preRecord);
  preLine->addWidget(seconds);
  preLine->addStretch();
  top->addWidget(m_alarmRecord);
  top->addLayout(preLine);
  for (QWidget* hidden : {static_cast<QWidget*>(m_alarmRecord), static_cast<QWidget*>(preLabel),
                          static_cast<QWidget*>(m_preRecord), static_cast<QWidget*>(seconds)})
    hidden->hide();

  auto* applyLine = new QHBoxLayout;
  auto* apply = new QToolButton(this);
  apply->setObjectName(QStringLiteral("WhiteToolButton"));
  apply->setProperty("designerName", QStringLiteral("toolButtonApply"));
  apply->setText(tr("Apply"));
  apply->setMinimumSize(80, 35);
  applyLine->addStretch();
  applyLine->addWidget(apply);
  applyLine->addStretch();
  top->addLayout(applyLine);

  connect(m_alarmRecord, &QCheckBox::stateChanged, this,
          &CAlarmGlobalConfigWidget::onAlarmRecordStateChanged);
  connect(apply, &QToolButton::clicked, this, &CAlarmGlobalConfigWidget::onApply);
}

CAlarmGlobalConfigWidget::~CAlarmGlobalConfigWidget() = default;

void CAlarmGlobalConfigWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Unapplied changes go whenever the form is shown again.
  if (event->type() == QEvent::Show) loadValues();
}

void CAlarmGlobalConfigWidget::loadValues() {
  const QString folder = CGlobalData::Instance()->soundPath();
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const RowLayout& layout = rows()[i];
    m_rows[i].enable->setChecked(CMainIni::alarmEnabled(layout.category));
    m_rows[i].sound->setChecked(CMainIni::alarmSound(layout.category));
    // The facade always plays the type's own file, so that is what shows.
    m_rows[i].field->setText(folder + QLatin1String(layout.waveFile));
  }
  m_alarmRecord->setChecked(CMainIni::alarmRecord());
  m_preRecord->setText(QString::number(CMainIni::preRecordTime()));
}

void CAlarmGlobalConfigWidget::onApply() {
  bool written = true;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const RowLayout& layout = rows()[i];
    written &= CMainIni::setAlarmEnabled(layout.category, m_rows[i].enable->isChecked());
    written &= CMainIni::setAlarmSound(layout.category, m_rows[i].sound->isChecked());
  }
  written &= CMainIni::setAlarmRecord(m_alarmRecord->isChecked());
  written &= CMainIni::setPreRecordTime(m_preRecord->text().toInt());
  FancyMessageBox::showMessage(written ? tr("Success!") : tr("Save Failed!"));
}

void CAlarmGlobalConfigWidget::onPlaySound(int row) {
  if (row < 0 || row >= int(m_rows.size())) return;
  const QString path = m_rows[size_t(row)].field->text();
  IAlarmSoundFactory* factory = CGlobalLogic::Instance()->soundFactory();
  // A missing or unplayable file stays silent, with no message.
  if (!factory || !QFileInfo(path).isFile()) return;
  std::unique_ptr<IAlarmSound>& slot = m_playing[size_t(row)];
  if (slot) slot->stop();
  slot = factory->create(path);
  if (slot) slot->play();
}

void CAlarmGlobalConfigWidget::onBrowseSound(int row) {
  if (row < 0 || row >= int(m_rows.size())) return;
  const QString path =
      QFileDialog::getOpenFileName(this, tr("Select Sound File"), QString(), tr("Sound File") + "(*.wav)");
  if (!path.isEmpty()) m_rows[size_t(row)].field->setText(path);
}

void CAlarmGlobalConfigWidget::onAlarmRecordStateChanged(int state) {
  m_preRecord->setEnabled(state == Qt::Checked);
}
