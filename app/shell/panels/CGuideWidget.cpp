/*
 * Collects storage choices in a form and writes them through GuideSettings only when Save passes
 * its checks. The constructor builds the fields first, then fills them from the settings and the
 * volume source. The browse buttons change nothing but the text of their field. onApply works on a
 * copy of the record settings and reads the fields and volume boxes at that moment, so leaving the
 * guide any other way stores nothing.
 */
#include "CGuideWidget.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "GuideSettings.h"
#include "PanelsLog.h"
#include "core/services/DriveSource.h"
#include "core/services/RecordDrives.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
constexpr int kFormMargin = 30;
constexpr int kFormSpacing = 6;
constexpr int kLabelMinWidth = 120;
constexpr int kLabelMinHeight = 20;
constexpr int kEditMinWidth = 400;
constexpr int kButtonMinWidth = 150;
constexpr int kButtonMinHeight = 30;
// Where a folder choice starts when its field is empty.
const char* const kDefaultStartFolder = "/home";

// The default folder chooser. It returns an empty string on cancel, which the callers take as
// "keep the old path", and it leaves symbolic links in the chosen path as they are.
QString chooseWithDialog(QWidget* parent, const QString& start) {
  return QFileDialog::getExistingDirectory(parent, QObject::tr("Open Directory"), start,
                                           QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}
}  // namespace

// buildForm() has to run before the first setText(), because it creates the fields;
// updateDiskInfo() needs both the volume grid from there and m_volumes.
CGuideWidget::CGuideWidget(QWidget* parent, std::unique_ptr<GuideSettings> settings,
                           std::shared_ptr<DriveSource> volumes)
    : CDialogWidget(parent, tr("Setup Wizard")),
      m_settings(settings ? std::move(settings) : std::make_unique<FacadeGuideSettings>()),
      m_volumes(volumes ? std::move(volumes) : DriveSource::current()),
      m_chooseFolder(chooseWithDialog) {
  setObjectName(QStringLiteral("BoxDialog_CGuideWidget"));
  buildForm();
  m_picturePath->setText(m_settings->capturePath());
  m_downloadPath->setText(m_settings->downloadPath());
  m_logPath->setText(m_settings->logExportPath());
  updateDiskInfo();
  m_autoAdd->setChecked(m_settings->autoAddDevice());
}

// Runs while the form still exists, so the base destructor finds no volume boxes left to delete.
CGuideWidget::~CGuideWidget() { removeDiskCheckBox(); }

bool CGuideWidget::showOnFirstRun(QWidget* parent, std::unique_ptr<GuideSettings> settings,
                                  std::shared_ptr<DriveSource> volumes) {
  if (!CMainIni::firstRun()) return false;
  {
    // The inner scope destroys the guide, and with it the services moved into it, before the flag
    // is cleared.
    CGuideWidget guide(parent, std::move(settings), std::move(volumes));
    guide.exec();
  }
  CMainIni::setFirstRun(false);
  return true;
}

void CGuideWidget::buildForm() {
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("MainFrame"));
  contentLayout()->addWidget(frame);

  auto* grid = new QGridLayout(frame);
  grid->setObjectName(QStringLiteral("gridLayoutForm"));
  // Only the bottom margin stays as the style gives it.
  const QMargins defaults = grid->contentsMargins();
  grid->setContentsMargins(kFormMargin, kFormMargin, kFormMargin, defaults.bottom());
  grid->setSpacing(kFormSpacing);

  auto label = [frame](const char* name, const QString& text) {
    auto* l = new QLabel(text, frame);
    l->setObjectName(QLatin1String(name));
    l->setMinimumSize(kLabelMinWidth, kLabelMinHeight);
    return l;
  };
  // Adds one row of caption, path field and browse button, and returns the last two for the caller
  // to keep and connect. The field is read-only, so a path changes only through the folder
  // chooser.
  auto pathRow = [&](int row, const char* labelName, const QString& caption, const char* editName,
                     const char* buttonName) {
    grid->addWidget(label(labelName, caption), row, 0);
    auto* edit = new QLineEdit(frame);
    edit->setObjectName(QLatin1String(editName));
    edit->setReadOnly(true);
    edit->setMinimumWidth(kEditMinWidth);
    grid->addWidget(edit, row, 1);
    auto* browse = new QToolButton(frame);
    // The style sheet knows the button by its look's name; tests by its own
    // name, kept in the accessible name.
    browse->setAccessibleName(QLatin1String(buttonName));
    browse->setObjectName(QStringLiteral("WhiteToolButton"));
    browse->setText(tr("Browse"));
    browse->setMinimumSize(kButtonMinWidth, kButtonMinHeight);
    grid->addWidget(browse, row, 2);
    return std::pair{edit, browse};
  };

  QLabel* intro = label("label_10", tr("This is the first time to run, you need to set the storage path"));
  grid->addWidget(intro, 0, 0, 1, 3);

  auto* recordRow = new QHBoxLayout;
  recordRow->addWidget(label("label", tr("Record Path")));
  m_diskGrid = new QGridLayout;
  m_diskGrid->setObjectName(QStringLiteral("gridLayout"));
  recordRow->addLayout(m_diskGrid, 1);
  grid->addLayout(recordRow, 1, 0, 1, 3);

  auto [picture, pictureBrowse] =
      pathRow(2, "label_3", tr("Picture Path"), "lineEditPicturePath", "toolButtonBrowse");
  auto [log, logBrowse] =
      pathRow(3, "label_2", tr("Log Export Path"), "lineEditLogPath", "toolButtonLogPath");
  auto [download, downloadBrowse] = pathRow(4, "labelDownloadPath", tr("Download Path"),
                                            "lineEditDownloadPath", "toolButtonDownloadBrowse");
  m_picturePath = picture;
  m_logPath = log;
  m_downloadPath = download;

  m_autoAdd = new QCheckBox(tr("Auto Search and Add if no Device Added"), frame);
  m_autoAdd->setObjectName(QStringLiteral("checkBoxAutoAdd"));
  grid->addWidget(m_autoAdd, 5, 0, 1, 3);
  // Rows 6 and 8 are empty and share the spare height, which leaves the Save button in row 7
  // between them.
  grid->setRowStretch(6, 1);

  auto* save = new QPushButton(tr("Save"), frame);
  save->setAccessibleName(QStringLiteral("btnSave"));
  save->setObjectName(QStringLiteral("NormalToolButton"));
  save->setMinimumHeight(kButtonMinHeight);
  grid->addWidget(save, 7, 2);
  grid->setRowStretch(8, 1);

  connect(pictureBrowse, &QToolButton::clicked, this, &CGuideWidget::onOpenFilePath);
  connect(logBrowse, &QToolButton::clicked, this, &CGuideWidget::onOpenLogFilePath);
  connect(downloadBrowse, &QToolButton::clicked, this, &CGuideWidget::onOpenDownloadFilePath);
  connect(save, &QPushButton::clicked, this, &CGuideWidget::onApply);
}

// Deleting a box also takes it out of its layout and its parent, so only the map has to be cleared
// of the dead pointers.
void CGuideWidget::removeDiskCheckBox() {
  qDeleteAll(m_diskBoxes);
  m_diskBoxes.clear();
}

// Rebuilds the boxes from the volumes present now. Earlier ticks are lost: afterwards the last
// volume alone is checked, or none when there is no volume.
void CGuideWidget::updateDiskInfo() {
  removeDiskCheckBox();
  int row = 0;
  int column = 0;
  QCheckBox* last = nullptr;
  for (const QString& root : m_volumes->recordRoots()) {
    auto* box = new QCheckBox(root + QLatin1String(RecordDrives::kLocalRecordFolder), this);
    box->setObjectName(QStringLiteral("checkBoxDisk"));
    m_diskGrid->addWidget(box, row, column);
    m_diskBoxes.insert(root, box);
    last = box;
    // Wraps after nine boxes: the ninth sits in row 0, column 8, and the tenth in row 1, column 0.
    if (++column == kBoxesPerRow) {
      column = 0;
      ++row;
    }
  }
  if (last) last->setChecked(true);
}

void CGuideWidget::onApply() {
  // A local copy: the early returns below leave the stored settings untouched, even when earlier
  // volumes of the loop were already appended to it.
  LocalRecordSettings settings = m_settings->recordSettings();
  QStringList chosen;
  // The map runs in the order of the root paths, not in the order the volume source gave. This
  // decides which volume is refused first and how the disks are appended.
  for (auto it = m_diskBoxes.cbegin(); it != m_diskBoxes.cend(); ++it) {
    if (!it.value()->isChecked()) continue;
    const QString& root = it.key();
    // The reserve is the one in the record settings just read; the form has no field for it.
    if (RecordDrives::spaceMargin(m_volumes->freeGiB(root), settings.LeaveSpace) <
        RecordDrives::kMinimumMarginGiB) {
      FancyMessageBox::showMessage(
          tr("disk %1 was not enough free space, the free space must be more than 5GB").arg(root));
      return;
    }
    // The guide records locally on every chosen volume; the record plan's
    // service takes a path as long, or two bytes longer.
    if (!RecordDrives::recordDiskFits(root, false)) {
      FancyMessageBox::showMessage(RecordDrives::tooLongToRecordOn(root, false));
      return;
    }
    // Once the settings take no more disks, the volume is skipped and stays out of the plan's list
    // too, while the rest is still saved.
    if (!RecordDrives::appendDisk(settings, root)) {
      qCWarning(lcPanels) << "CGuideWidget: the record settings hold no further disk; left out:" << root;
      continue;
    }
    // Comes after the append on purpose of order: a root refused here is already among the record
    // disks and is missing only from the comma-separated list.
    if (!RecordDrives::fitsPlanDiskList(root)) {
      qCWarning(lcPanels) << "CGuideWidget: the record plan's drive list cannot carry; left out of it:"
                          << root;
      continue;
    }
    chosen << root;
  }
  m_settings->setRecordSettings(settings);
  // Two chosen roots "/mnt/a" and "/mnt/b" are stored as "/mnt/a,/mnt/b". With no box checked the
  // list is stored empty.
  m_settings->setDiskNo(chosen.join(QLatin1Char(',')));
  m_settings->setCapturePath(RecordDrives::withSlashes(m_picturePath->text()));
  m_settings->setDownloadPath(RecordDrives::withSlashes(m_downloadPath->text()));
  m_settings->setLogExportPath(RecordDrives::withSlashes(m_logPath->text()));
  m_settings->setAutoAddDevice(m_autoAdd->isChecked());
  // Serves as a plain close: showOnFirstRun() does not look at the dialog's result.
  reject();
}

// An empty chooser acts like a cancelled dialog, since both give an empty string.
QString CGuideWidget::askFolder(const QString& current) {
  const QString start = current.isEmpty() ? QLatin1String(kDefaultStartFolder) : current;
  return m_chooseFolder ? m_chooseFolder(this, start) : QString();
}

void CGuideWidget::onOpenFilePath() {
  const QString folder = askFolder(m_picturePath->text());
  if (!folder.isEmpty()) m_picturePath->setText(folder);
}

void CGuideWidget::onOpenLogFilePath() {
  const QString folder = askFolder(m_logPath->text());
  if (!folder.isEmpty()) m_logPath->setText(folder);
}

void CGuideWidget::onOpenDownloadFilePath() {
  const QString folder = askFolder(m_downloadPath->text());
  if (folder.isEmpty()) return;
  // The limit itself is already too long. A refused folder leaves the former path in the field.
  if (folder.size() >= RecordDrives::kMaxDownloadPathChars) {
    FancyMessageBox::showMessage(tr("Download path is too long, please reset the download path"));
    return;
  }
  m_downloadPath->setText(folder);
}
