#include "CAlarmPromptConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "ClientSettingsLog.h"
#include "IAlarmSound.h"
#include "SoundEffectFactory.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/IniFile.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
const QString kGroup = QStringLiteral("AlarmSoundPath");

QWidget* spacer(QWidget* parent, QSizePolicy::Policy horizontal, QSizePolicy::Policy vertical) {
  auto* w = new QWidget(parent);
  w->setSizePolicy(horizontal, vertical);
  return w;
}
}  // namespace

const std::array<const char*, CAlarmPromptConfig::kKinds> CAlarmPromptConfig::kPathKeys = {
    "CameraMaskingPath", "MotionDetectPath", "VideoLossPath",
    "DiskFullPath",      "DiskErrorPath",    "ExternalPath"};

CAlarmPromptConfig::CAlarmPromptConfig(QWidget* parent, std::shared_ptr<IAlarmSoundFactory> sounds)
    : QWidget(parent), m_sounds(sounds ? std::move(sounds) : std::make_shared<SoundEffectFactory>()) {
  setObjectName(QStringLiteral("AlarmPromptConfig"));
  const IniFile ini(CMainIni::userFilePath());
  auto* grid = new QGridLayout(this);

  auto* linkLabel = new QLabel(tr("Link video type:"), this);
  linkLabel->setFixedSize(150, 25);
  grid->addWidget(linkLabel, 0, 0);
  m_linkType = new QComboBox(this);
  m_linkType->setObjectName(QStringLiteral("comboBoxLinkVideoType"));
  m_linkType->addItems({tr("Main Stream"), tr("Sub Stream")});
  m_linkType->setFixedSize(100, 35);
  m_linkType->setCurrentIndex(qBound(0, ini.intValue(kGroup, QStringLiteral("AlarmLinkVideoType"), 0), 1));
  grid->addWidget(m_linkType, 0, 1);
  grid->addWidget(spacer(this, QSizePolicy::Expanding, QSizePolicy::Preferred), 0, 2, 1, 3);

  auto* gap = spacer(this, QSizePolicy::Fixed, QSizePolicy::Fixed);
  gap->setFixedSize(150, 25);
  grid->addWidget(gap, 1, 0);
  m_openVideo = new QCheckBox(tr("Open Video"), this);
  m_openVideo->setObjectName(QStringLiteral("checkBoxOpenVideo"));
  grid->addWidget(m_openVideo, 1, 1);
  m_loop = new QCheckBox(tr("Loop Play"), this);
  m_loop->setObjectName(QStringLiteral("checkBoxLoopPlay"));
  m_loop->setChecked(ini.intValue(kGroup, QStringLiteral("isLoop"), 0) != 0);
  grid->addWidget(m_loop, 1, 2);
  grid->addWidget(spacer(this, QSizePolicy::Expanding, QSizePolicy::Expanding), 1, 3, 1, 3);

  const QString labels[kKinds] = {tr("Camera Masking:"), tr("Motion Detect:"), tr("Video Loss:"),
                                  tr("Disk Full:"),      tr("Disk Error:"),    tr("External:")};
  for (int row = 0; row < kKinds; ++row) {
    auto* label = new QLabel(labels[row], this);
    label->setFixedSize(150, 25);
    grid->addWidget(label, row + 2, 0);
    m_paths[size_t(row)] = new QLineEdit(ini.value(kGroup, QLatin1String(kPathKeys[size_t(row)])), this);
    m_paths[size_t(row)]->setObjectName(QLatin1String(kPathKeys[size_t(row)]));
    grid->addWidget(m_paths[size_t(row)], row + 2, 1, 1, 2);
    auto* browseButton = new QPushButton(tr("Browse"), this);
    browseButton->setObjectName(QStringLiteral("Browse%1").arg(row));
    browseButton->setFixedSize(80, 35);
    grid->addWidget(browseButton, row + 2, 3);
    auto* listenButton = new QToolButton(this);
    listenButton->setObjectName(QStringLiteral("Listen%1").arg(row));
    listenButton->setText(tr("Listen"));
    listenButton->setFixedSize(80, 35);
    grid->addWidget(listenButton, row + 2, 4);
    connect(browseButton, &QPushButton::clicked, this, [this, row] { browse(row); });
    connect(listenButton, &QToolButton::clicked, this, [this, row] { listen(row); });
  }
  grid->addWidget(spacer(this, QSizePolicy::Expanding, QSizePolicy::Expanding), 8, 0, 2, 3);

  auto* buttons = new QHBoxLayout;
  auto* apply = new QToolButton(this);
  apply->setObjectName(QStringLiteral("WhiteToolButton"));
  apply->setAccessibleName(QStringLiteral("Apply"));
  apply->setText(tr("Apply"));
  apply->setFixedSize(80, 35);
  auto* restore = new QToolButton(this);
  restore->setObjectName(QStringLiteral("WhiteToolButton"));
  restore->setAccessibleName(QStringLiteral("Default"));
  restore->setText(tr("Default"));
  restore->setFixedSize(80, 35);
  buttons->addWidget(spacer(this, QSizePolicy::Expanding, QSizePolicy::Preferred));
  buttons->addWidget(apply);
  buttons->addWidget(restore);
  buttons->addWidget(spacer(this, QSizePolicy::Expanding, QSizePolicy::Preferred));
  grid->addLayout(buttons, 10, 0, 1, 4);

  connect(apply, &QToolButton::clicked, this, &CAlarmPromptConfig::onApply);
  connect(restore, &QToolButton::clicked, this, &CAlarmPromptConfig::onsettingDefault);
  m_chooseFile = [](QWidget* owner, const QString& filter) {
    return QFileDialog::getOpenFileName(owner, tr("Open File"), QString(), filter);
  };
}

CAlarmPromptConfig::~CAlarmPromptConfig() = default;

void CAlarmPromptConfig::browse(int row) {
  static const char* const kFilters[kKinds] = {
      QT_TR_NOOP("Camera Masking File"), QT_TR_NOOP("Motion Detect File"), QT_TR_NOOP("Video Loss File"),
      QT_TR_NOOP("Disk Full File"),      QT_TR_NOOP("Disk Error File"),    QT_TR_NOOP("External File")};
  const QString filter = tr(kFilters[row]) + tr("(*.wav)");
  const QString file = m_chooseFile ? m_chooseFile(this, filter) : QString();
  if (!file.isEmpty()) m_paths[size_t(row)]->setText(file);
}

void CAlarmPromptConfig::listen(int row) {
  const QString path = m_paths[size_t(row)]->text();
  if (path.isEmpty()) return;
  // The sound lives until the next Listen, so it can play to its end.
  m_playing = m_sounds->create(path);
  if (m_playing) m_playing->play();
}

void CAlarmPromptConfig::onApply() {
  QList<QPair<QString, QString>> values;
  values << qMakePair(QStringLiteral("AlarmLinkVideoType"), QString::number(m_linkType->currentIndex()));
  values << qMakePair(QStringLiteral("isLoop"), QString::number(m_loop->isChecked() ? 1 : 0));
  for (int row = 0; row < kKinds; ++row)
    values << qMakePair(QLatin1String(kPathKeys[size_t(row)]), m_paths[size_t(row)]->text());
  IniFile ini(CMainIni::userFilePath());
  if (!ini.setValues(kGroup, values)) {
    qCWarning(lcClientSettings) << "CAlarmPromptConfig: cannot write" << ini.path();
    FancyMessageBox::showMessage(tr("Save Failed!"));
  }
}

void CAlarmPromptConfig::onsettingDefault() {}
