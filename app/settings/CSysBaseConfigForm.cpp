// The form of the full basic settings page: one scrolling grid, a label or
// check box in column 0 and the value in column 1, the folder rows, and the
// rows the page keeps hidden.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "CSysBaseConfig.h"
#include "SettingsFrame.h"

namespace {
using SettingsFrame::checkBox;
using SettingsFrame::label;

QComboBox* comboBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setMinimumSize(120, 25);
  box->setMaximumWidth(150);
  return box;
}

QLineEdit* lineEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  return edit;
}

// The skin selects buttons by object name; tests and the operator's tools
// find them by their own name, kept as the accessible name.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const char* style) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(style ? style : name));
  button->setAccessibleName(QLatin1String(name));
  button->setText(text);
  return button;
}
}  // namespace

void CSysBaseConfig::buildForm() {
  resize(676, 743);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scrollArea"));
  scroll->setWidgetResizable(true);
  outer->addWidget(scroll);
  auto* contents = new QWidget(scroll);
  contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
  scroll->setWidget(contents);
  auto* grid = new QGridLayout(contents);
  grid->setSpacing(10);
  grid->setContentsMargins(11, 11, 11, 11);

  // The five choices: label (minimum width 120 where given), then the box.
  const struct {
    const char* label;
    QString text;
    int minWidth;
    const char* box;
    QComboBox** member;
  } choices[] = {
      {"labelLogRetentionTime", tr("Log Saved Time"), 120, "comboBoxLogRetentionTime", &m_logRetention},
      {"labelAlarmInfoNum", tr("Alarm infomation number"), 0, "comboBoxAlarmInfoNum", &m_alarmInfoNum},
      {"label_2", tr("Language"), 120, "comboBoxLanguage", &m_language},
      {"labelFluencyLevel", tr("Fluency Level"), 0, "comboBoxFluencyLevel", &m_fluency},
      {"PlayBackDownType", tr("Playback Download Format"), 0, "comboBoxPlaybackDownFormat", &m_downFormat},
  };
  int choiceRow = 0;
  for (const auto& c : choices) {
    QLabel* choiceLabel = SettingsFrame::label(contents, c.label, c.text);
    choiceLabel->setMinimumSize(c.minWidth, 25);
    *c.member = comboBox(contents, c.box);
    grid->addWidget(choiceLabel, choiceRow, 0);
    grid->addWidget(*c.member, choiceRow, 1);
    ++choiceRow;
  }

  m_autoCapture = checkBox(contents, "checkBoxAutoCapture", tr("Auto capture"));
  grid->addWidget(m_autoCapture, 5, 0);
  auto* captureRow = new QHBoxLayout;
  m_captureSeconds = new QSpinBox(contents);
  m_captureSeconds->setObjectName(QStringLiteral("lineEditAutoCapture"));
  m_captureSeconds->setButtonSymbols(QAbstractSpinBox::NoButtons);
  m_captureSeconds->setMinimumWidth(80);
  m_captureSeconds->setMaximumWidth(90);
  captureRow->addWidget(m_captureSeconds);
  captureRow->addWidget(label(contents, "labelCaptureTime", tr("second")));
  captureRow->addStretch();
  grid->addLayout(captureRow, 5, 1);

  m_bitRate = checkBox(contents, "checkBoxBitRate", tr("Show Frame And BitRate"));
  grid->addWidget(m_bitRate, 6, 0);
  m_startRealplay = checkBox(contents, "checkBoxStartRealplay", tr("Auto Start Realplay"));
  grid->addWidget(m_startRealplay, 9, 0);
  m_autoLogin = checkBox(contents, "checkBoxAutoLogin", tr("Auto login"));
  grid->addWidget(m_autoLogin, 11, 0);
  m_rememberPassword = checkBox(contents, "checkBoxRememberPassword", tr("Remember login password"));
  grid->addWidget(m_rememberPassword, 14, 0);
  m_autoStartApp = checkBox(contents, "checkBoxAutoStartApp", tr("Auto start application"));
  grid->addWidget(m_autoStartApp, 15, 0);
  m_autoStream =
      checkBox(contents, "checkBoxAutoSelectStream", tr("Auto Switching between Sub Stream and Main Stream"));
  grid->addWidget(m_autoStream, 16, 0, 1, 2);
  m_showAlarmTips = checkBox(contents, "checkBoxShowAlarmTips", tr("Show Alarm Tips"));
  grid->addWidget(m_showAlarmTips, 17, 0);
  m_forbidChange = checkBox(contents, "checkBoxForbidChange", tr("Forbid change the window mode"));
  grid->addWidget(m_forbidChange, 18, 0);
  m_resumePreview =
      checkBox(contents, "checkBoxResumeLastPreviewStatus", tr("Resume the last preview status"));
  grid->addWidget(m_resumePreview, 19, 0);
  m_autoSyncTime = checkBox(contents, "checkBoxAutoSyncSystemTime", tr("Auto Synchronised the System Time"));
  grid->addWidget(m_autoSyncTime, 20, 0);
  m_showWizard = checkBox(contents, "checkBoxShowWizard", tr("Show Start Up Wizard"));
  grid->addWidget(m_showWizard, 21, 0);
  m_showWizardButton = toolButton(contents, "toolButtonShowWizard", tr("Show Wizard"), nullptr);
  m_showWizardButton->setMinimumSize(120, 25);
  grid->addWidget(m_showWizardButton, 21, 1);

  // Folder rows: label, disabled field, "Browse".
  auto* folders = new QGridLayout;
  struct FolderRow {
    const char* label;
    QString text;
    const char* field;
    const char* button;
    const char* style;
    QLineEdit** edit;
    void (CSysBaseConfig::*pick)();
  };
  const FolderRow rows[] = {
      {"label_3", tr("Picture Path"), "lineEditPicturePath", "toolButtonBrowse", "WhiteToolButton",
       &m_picturePath, &CSysBaseConfig::onOpenFilePath},
      {"labelDownloadPath", tr("Download Path"), "lineEditDownloadPath", "toolButtonDownloadBrowse",
       "WhiteToolButton", &m_downloadPath, &CSysBaseConfig::onOpenDownloadFilePath},
      {"label", tr("Log Export Path"), "lineEditLogPath", "toolButtonLogPath", "WhiteToolButton", &m_logPath,
       &CSysBaseConfig::onOpenLogFilePath},
      {"label_4", tr("Alarm Record Path"), "lineEditAlarmRecordPath", "toolButtonAlarmRecordBrowse",
       "WhiteToolButton", &m_alarmRecordPath, &CSysBaseConfig::onAlarmRecordFilePath},
      // The plate row's button stays unconnected: the row is never shown.
      {"labelPlatePicturePath", tr("Plate Picture Path"), "lineEditPlatePicturePath", "toolButtonPlateBrowse",
       nullptr, &m_platePath, nullptr},
  };
  int row = 0;
  for (const FolderRow& r : rows) {
    QLabel* rowLabel = label(contents, r.label, r.text);
    QLineEdit* field = lineEdit(contents, r.field);
    field->setEnabled(false);
    if (r.edit != &m_platePath) field->setMinimumWidth(400);
    QToolButton* browse = toolButton(contents, r.button, tr("Browse"), r.style);
    browse->setMinimumSize(80, 25);
    const int span = row == 0 ? 2 : 1;
    folders->addWidget(rowLabel, row, 0, span, 1);
    folders->addWidget(field, row, 1, span, 1);
    folders->addWidget(browse, row, 2, span, 1);
    row += span;
    *r.edit = field;
    if (r.pick) connect(browse, &QToolButton::clicked, this, r.pick);
    if (r.edit == &m_alarmRecordPath || r.edit == &m_platePath) m_unusedRows << rowLabel << field << browse;
  }
  m_picturePath->setContextMenuPolicy(Qt::NoContextMenu);
  grid->addLayout(folders, 22, 0, 1, 2);

  // Rows kept for stored keys only; never shown.
  auto* upload = new QHBoxLayout;
  QWidget* uploadWidgets[] = {
      label(contents, "labelIpAddress", tr("Upload IpAdd")), lineEdit(contents, "lineEditIpAdress"),
      label(contents, "labelPort", tr("Upload Port")), lineEdit(contents, "lineEditPort")};
  for (QWidget* w : uploadWidgets) {
    upload->addWidget(w);
    m_unusedRows << w;
  }
  grid->addLayout(upload, 23, 0, 1, 2);
  QCheckBox* autoUpload = checkBox(contents, "checkAutoUpload", tr("Auto Upload Alarm"));
  grid->addWidget(autoUpload, 24, 0);
  QLabel* startLabel = label(contents, "labelAutoModfiyIpStart", tr("AutoModfiyIpStart"));
  m_startIp = lineEdit(contents, "lineEditStartIp");
  m_startIp->setMaximumWidth(90);
  grid->addWidget(startLabel, 25, 0);
  grid->addWidget(m_startIp, 25, 1);
  QLabel* endLabel = label(contents, "labelAutoModfiyIpEnd", tr("AutoModfiyIpEnd"));
  m_endIp = lineEdit(contents, "lineEditEndIp");
  m_endIp->setMaximumWidth(90);
  grid->addWidget(endLabel, 26, 0);
  grid->addWidget(m_endIp, 26, 1);
  m_unusedRows << autoUpload << startLabel << m_startIp << endLabel << m_endIp << m_forbidChange
               << m_showWizardButton;

  auto* buttons = new QHBoxLayout;
  auto* apply = toolButton(contents, "toolButtonApply", tr("Apply"), "WhiteToolButton");
  auto* restore = toolButton(contents, "toolButtonDefault", tr("Default"), "WhiteToolButton");
  apply->setMinimumSize(80, 35);
  restore->setMinimumSize(80, 35);
  buttons->addStretch();
  buttons->addWidget(apply);
  buttons->addWidget(restore);
  buttons->addStretch();
  grid->addLayout(buttons, 28, 0, 1, 2);
  grid->setRowStretch(27, 1);
  grid->setColumnStretch(2, 1);

  connect(apply, &QToolButton::clicked, this, &CSysBaseConfig::onApply);
  connect(restore, &QToolButton::clicked, this, &CSysBaseConfig::onSettingDefault);
  connect(m_showWizardButton, &QToolButton::clicked, this, &CSysBaseConfig::onShowWizard);
}
