#include "CBasePathConfig.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "CGlobalLogic.h"
#include "ClientSettingsLog.h"
#include "SettingsFrame.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
QLineEdit* folderField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setReadOnly(true);
  field->setContextMenuPolicy(Qt::NoContextMenu);
  field->setMinimumWidth(400);
  field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  return field;
}

QToolButton* toolButton(QWidget* parent, const char* name, const char* style, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(style));
  button->setAccessibleName(QLatin1String(name));
  button->setText(text);
  button->setMinimumSize(150, 30);
  return button;
}

QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setMinimumSize(120, 20);
  return l;
}
}  // namespace

CBasePathConfig::CBasePathConfig(QWidget* parent) : QWidget(parent) {
  buildForm();
  m_chooseFolder = FolderPick::dialogChooser();
}

void CBasePathConfig::buildForm() {
  resize(854, 514);
  QGridLayout* grid = SettingsFrame::fill(this, 20, 30);
  QWidget* frame = grid->parentWidget();

  m_picturePath = folderField(frame, "lineEditPicturePath");
  m_logPath = folderField(frame, "lineEditLogPath");
  m_downloadPath = folderField(frame, "lineEditDownloadPath");
  auto* browsePicture = toolButton(frame, "toolButtonBrowse", "WhiteToolButton", tr("Browse"));
  auto* browseLog = toolButton(frame, "toolButtonLogPath", "WhiteToolButton", tr("Browse"));
  auto* browseDownload = toolButton(frame, "toolButtonDownloadBrowse", "WhiteToolButton", tr("Browse"));
  auto* save = toolButton(frame, "btnSave", "NormalToolButton", tr("Save"));

  grid->addWidget(label(frame, "label_3", tr("Picture Path")), 0, 0, 2, 1);
  grid->addWidget(m_picturePath, 0, 1, 2, 1);
  grid->addWidget(browsePicture, 0, 2, 2, 1);
  grid->addWidget(label(frame, "label", tr("Log Export Path")), 2, 0);
  grid->addWidget(m_logPath, 2, 1);
  grid->addWidget(browseLog, 2, 2);
  grid->addWidget(label(frame, "labelDownloadPath", tr("Download Path")), 3, 0);
  grid->addWidget(m_downloadPath, 3, 1);
  grid->addWidget(browseDownload, 3, 2);
  grid->addWidget(save, 4, 2);
  grid->setColumnStretch(3, 1);
  grid->setRowStretch(5, 1);

  connect(save, &QToolButton::clicked, this, &CBasePathConfig::onApply);
  connect(browsePicture, &QToolButton::clicked, this, &CBasePathConfig::onOpenFilePath);
  connect(browseDownload, &QToolButton::clicked, this, &CBasePathConfig::onOpenDownloadFilePath);
  connect(browseLog, &QToolButton::clicked, this, &CBasePathConfig::onOpenLogFilePath);
}

void CBasePathConfig::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (event->type() != QEvent::Show) return;
  m_picturePath->setText(CGlobalLogic::Instance()->getCapturePath());
  m_downloadPath->setText(CGlobalLogic::Instance()->getDownloadPath());
  m_logPath->setText(CMainIni::logExportPath());
}

void CBasePathConfig::pickInto(QLineEdit* field) {
  FolderPick::Limit limit;
  if (field == m_downloadPath)
    limit = {RecordDrives::kMaxDownloadPathChars,
             tr("Download path is too long, please reset the download path")};
  FolderPick::into(field, this, m_chooseFolder, limit);
}

void CBasePathConfig::onOpenFilePath() { pickInto(m_picturePath); }

void CBasePathConfig::onOpenDownloadFilePath() { pickInto(m_downloadPath); }

void CBasePathConfig::onOpenLogFilePath() { pickInto(m_logPath); }

void CBasePathConfig::onApply() {
  CGlobalLogic* logic = CGlobalLogic::Instance();
  const bool picture = logic->setCapturePath(RecordDrives::withSlashes(m_picturePath->text())) == 1;
  const bool download = logic->setDownloadPath(RecordDrives::withSlashes(m_downloadPath->text())) == 1;
  CMainIni::setLogExportPath(RecordDrives::withSlashes(m_logPath->text()));
  if (!picture || !download) {
    qCWarning(lcClientSettings) << "CBasePathConfig: the engine refused a folder; picture" << picture
                                << "download" << download;
    FancyMessageBox::showMessage(tr("Save Failed!"));
    return;
  }
  FancyMessageBox::showMessage(tr("Save Success!"));
}
