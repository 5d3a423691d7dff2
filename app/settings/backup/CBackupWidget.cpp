/*
 * Builds the page's two forms and carries out the three jobs behind them. The Browse buttons fill
 * disabled path fields through replaceable choosers, and the action buttons read their paths back
 * from those fields and check them again before acting. A backup runs on a worker thread that
 * writes m_result; the thread's finished signal then brings control to onBackupDone on the GUI
 * thread, which frees the button and shows the outcome. A restore hands the folders to a separate
 * program and ends this one. A conversion is passed to CGlobalLogic, whose success signal brings
 * up the closing notice.
 */
#include "CBackupWidget.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "core/facade/CGlobalLogic.h"
#include "core/facade/EventPayload.h"
#include "core/services/ProgramFiles.h"
#include "core/settings/CMainIni.h"
#include "kelmconf/PathSanitizer.h"
#include "settings/ClientSettingsLog.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// Counted with the dot. aviPath cuts this many characters off the name without looking at them, so
// onbtnConvertClicked checks the extension first; an accepted extension of another length would
// need a different cut.
constexpr int kExtensionLength = 5;  // ".h264" and ".h265"

// The field is disabled, so the operator cannot type into it and its text comes only from
// browse(), after acceptPath has passed it.
QLineEdit* pathField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QLatin1String(name));
  field->setEnabled(false);
  return field;
}

// A titled group box in the page's column holding a form of a fixed size at
// (30, 30); the form's grid.
QGridLayout* groupForm(QWidget* page, QVBoxLayout* column, const QString& title, QSize size) {
  auto* group = new QGroupBox(title, page);
  group->setObjectName(QStringLiteral("ButtonPanelGroup"));
  // The form sits in no layout of the group: its size is fixed and it is placed by hand. The
  // returned grid is installed on it, so a caller gets the form back through the grid's
  // parentWidget().
  auto* form = new QWidget(group);
  form->setFixedSize(size);
  form->move(30, 30);
  column->addWidget(group);
  return new QGridLayout(form);
}

QToolButton* button(QWidget* parent, const QString& text, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QStringLiteral("WhiteToolButton"));
  // The buttons made here share one object name, so the accessible name is what tells them apart.
  b->setAccessibleName(QLatin1String(name));
  b->setText(text);
  return b;
}
}  // namespace

CBackupWidget::CBackupWidget(QWidget* parent) : CDropWidget(parent) {
  setObjectName(QStringLiteral("MainWidget_CBackupWidget"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 4);

  QGridLayout* databaseGrid = groupForm(this, layout, tr("Database Backup"), QSize(700, 150));
  QWidget* databaseForm = databaseGrid->parentWidget();
  m_backupPath = pathField(databaseForm, "BackupPath");
  m_recoveryPath = pathField(databaseForm, "RecoveryPath");
  QToolButton* backupBrowse = button(databaseForm, tr("Browse"), "BackupBrowse");
  m_backupButton = button(databaseForm, tr("Backup"), "Backup");
  QToolButton* recoveryBrowse = button(databaseForm, tr("Browse"), "RecoveryBrowse");
  QToolButton* recovery = button(databaseForm, tr("Recovery"), "Recovery");
  databaseGrid->addWidget(new QLabel(tr("Backup data path:"), databaseForm), 0, 0);
  databaseGrid->addWidget(m_backupPath, 0, 1);
  databaseGrid->addWidget(backupBrowse, 0, 2);
  databaseGrid->addWidget(m_backupButton, 0, 3);
  databaseGrid->addWidget(new QLabel(tr("Recovery data path:"), databaseForm), 1, 0);
  databaseGrid->addWidget(m_recoveryPath, 1, 1);
  databaseGrid->addWidget(recoveryBrowse, 1, 2);
  databaseGrid->addWidget(recovery, 1, 3);

  QGridLayout* recordGrid = groupForm(this, layout, tr("Record Backup"), QSize(780, 150));
  QWidget* recordForm = recordGrid->parentWidget();
  m_recordFile = pathField(recordForm, "RecordFile");
  m_aviPath = pathField(recordForm, "AviPath");
  m_aviPath->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QToolButton* recordBrowse = button(recordForm, tr("Browse"), "RecordBrowse");
  QToolButton* aviBrowse = button(recordForm, tr("Browse"), "AviBrowse");
  QToolButton* convert = button(recordForm, tr("H26x to avi Convert"), "Convert");
  recordGrid->addWidget(new QLabel(tr("Record file:"), recordForm), 3, 0);
  recordGrid->addWidget(m_recordFile, 3, 1);
  recordGrid->addWidget(recordBrowse, 3, 2);
  recordGrid->addWidget(new QLabel(tr("Save avi File path:"), recordForm), 4, 0);
  recordGrid->addWidget(m_aviPath, 4, 1);
  recordGrid->addWidget(aviBrowse, 4, 2);
  recordGrid->addWidget(convert, 4, 3);

  // The choosers, the launcher and the quit action are held as functions so that the setters can
  // replace them; these are the defaults. A cancelled dialog returns an empty string.
  m_chooseFolder = [](QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title, QStringLiteral("/"), QFileDialog::ShowDirsOnly);
  };
  m_chooseFile = [](QWidget* parent, const QString& title) {
    return QFileDialog::getOpenFileName(parent, title, QStringLiteral("/"),
                                        tr("Record File") + QStringLiteral("(*.h264 *.h265)"));
  };
  // Detached, because the tool has to outlive this program, which ends right after the start.
  m_launch = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  // Asks the event loop to return with code 0 instead of ending the process on the spot, so the
  // click handler still finishes normally.
  m_quit = [] { QCoreApplication::exit(0); };

  connect(backupBrowse, &QToolButton::clicked, this, &CBackupWidget::onDevicesExportPathBtnClicked);
  connect(m_backupButton, &QToolButton::clicked, this, &CBackupWidget::onDevicesExportClicked);
  connect(recoveryBrowse, &QToolButton::clicked, this, &CBackupWidget::onDevicesImportPathBtnClicked);
  connect(recovery, &QToolButton::clicked, this, &CBackupWidget::onDevicesImportClicked);
  connect(recordBrowse, &QToolButton::clicked, this, &CBackupWidget::onbtnH264BackClicked);
  connect(aviBrowse, &QToolButton::clicked, this, &CBackupWidget::onbtnAviBrowseClicked);
  connect(convert, &QToolButton::clicked, this, &CBackupWidget::onbtnConvertClicked);
  connect(CGlobalLogic::Instance(), &CGlobalLogic::emitConverSuccess, this,
          &CBackupWidget::onShowConverFinish);
}

// The copy writes the page's result: it never outlives the page.
CBackupWidget::~CBackupWidget() {
  // The worker's lambda holds this page's pointer and writes m_result. That member is declared
  // after m_worker and so is destroyed before it, which makes waiting here, ahead of any member's
  // end, necessary. Closing the page during a backup therefore blocks until the copy is done.
  if (m_worker) m_worker->wait();
}

QString CBackupWidget::userFolder() {
  Kelm_UserInfo user;
  std::memset(&user, 0, sizeof user);
  // Nobody logged in gives the same empty result as a name that is refused below.
  if (CGlobalLogic::Instance()->getLoginedUser(&user) <= 0) return {};
  const QString name = EventPayload::field(user.Name);
  // The name comes from the engine's store and becomes a folder: it must stay one.
  if (!PathSanitizer::isSafeComponent(name)) return {};
  // For a user named "anna" this is the program's data directory followed by "/data/users/anna".
  return CMainIni::appDir() + QStringLiteral("/data/users/") + name;
}

QString CBackupWidget::aviPath(const QString& recordFile, const QString& aviFolder) {
  // The slash stays at the front of the name and later serves as the separator. For
  // "/rec/cam1.h264" and "/out" the last slash is at 4, the name is "/cam1.h264" with 10
  // characters, the first 5 of them are "/cam1", and the result is "/out/cam1.avi".
  const QString name = recordFile.mid(recordFile.lastIndexOf(QLatin1Char('/')));
  return aviFolder + name.left(name.size() - kExtensionLength) + QStringLiteral(".avi");
}

// Shows the notice itself, so a caller only has to return on false. An empty path passes; the
// action handlers test for that separately.
bool CBackupWidget::acceptPath(const QString& path) {
  if (!path.contains(QLatin1Char('\''))) return true;
  FancyMessageBox::showMessage(tr("path name can't contains American single quotes!"));
  return false;
}

void CBackupWidget::browse(QLineEdit* field, const Chooser& chooser, const QString& title) {
  const QString path = chooser(this, title);
  // A refused path leaves the field's earlier text in place, while a cancelled chooser's empty
  // path passes and clears the field.
  if (acceptPath(path)) field->setText(path);
}

void CBackupWidget::onDevicesExportPathBtnClicked() {
  browse(m_backupPath, m_chooseFolder, tr("browse folder"));
}

void CBackupWidget::onDevicesImportPathBtnClicked() {
  browse(m_recoveryPath, m_chooseFolder, tr("browse folder"));
}

void CBackupWidget::onbtnAviBrowseClicked() { browse(m_aviPath, m_chooseFolder, tr("browse folder")); }

void CBackupWidget::onbtnH264BackClicked() { browse(m_recordFile, m_chooseFile, tr("Look up File")); }

void CBackupWidget::onDevicesExportClicked() {
  const QString target = m_backupPath->text();
  // A click during a running backup is ignored, so there is at most one worker and one writer of
  // m_result at a time.
  if (!acceptPath(target) || m_running) return;
  // The folder is tested at the click and not only when it was chosen, as it may have been removed
  // or unmounted in between.
  if (target.isEmpty() || !QFileInfo(target).isDir()) {
    FancyMessageBox::showMessage(tr("please select file path"));
    return;
  }
  m_running = true;
  m_backupButton->setEnabled(false);
  // A QThread must not be destroyed while it still runs, and the reset below destroys the previous
  // one. After a finished backup this wait returns at once.
  if (m_worker) m_worker->wait();
  // The user's folder is looked up here on the GUI thread, when the lambda is built. The worker
  // gets its own copies of both paths and touches nothing of the page but m_result.
  m_worker.reset(
      QThread::create([this, folder = userFolder(), target] { m_result = BackupCopy::run(folder, target); }));
  // Connected before the start, so that even a very short run is reported. The page lives on the
  // GUI thread, so the slot is queued there although the worker emits the signal.
  connect(m_worker.get(), &QThread::finished, this, &CBackupWidget::onBackupDone);
  m_worker->start();
}

void CBackupWidget::onBackupDone() {
  // The finished signal is sent from the worker just before it ends. Waiting for the real end
  // makes reading m_result free of a race without a lock.
  m_worker->wait();
  // A local copy keeps this outcome unchanged should another backup start once the button is
  // enabled again.
  const BackupCopy::Result result = m_result;
  m_running = false;
  m_backupButton->setEnabled(true);
  // Tested before the failures: a result without a user folder can have an empty failure list,
  // which alone would read as success.
  if (!result.userFolderFound)
    FancyMessageBox::showMessage(tr("User data folder does not exist"));
  else if (!result.failures.isEmpty())
    FancyMessageBox::showMessage(
        tr("Backup data failed: %1 not copied").arg(result.failures.join(QStringLiteral(", "))));
  else
    FancyMessageBox::showMessage(tr("Backup data succeed"));
}

void CBackupWidget::onDevicesImportClicked() {
  const QString source = m_recoveryPath->text();
  if (!acceptPath(source)) return;
  if (source.isEmpty() || !QFileInfo(source).isDir()) {
    FancyMessageBox::showMessage(tr("please select file path"));
    return;
  }
  const int answer =
      CMessageBox::question(QApplication::activeWindow(), tr("Prompt"),
                            tr("Recovery data need reboot the application, do you reboot application now?"),
                            tr("Yes"), tr("No"), QString(), 0, -1);
  // Any answer but 0 leaves everything as it was, with the program still running.
  if (answer != 0) return;
  // Beside the executable, not in the data root: the two differ when the
  // program is installed where it cannot write.
  const QString tool = ProgramFiles::siblingProgram(QLatin1String(kRestoreTool));
  qCDebug(lcClientSettings) << "Restola Path:" << tool;
  // The program keeps running when the tool did not start: nothing would
  // be restored and nothing would start the program again.
  // The name the program's lock and executable carry (the executable's own
  // name), which the tool waits for and starts again; the version file's
  // name may differ or be missing.
  const QString appName = QCoreApplication::applicationName();
  // The arguments go by position: the backup to read, the user folder to restore into and the
  // program's name.
  if (!m_launch(tool, {source, userFolder(), appName})) {
    FancyMessageBox::showMessage(tr("Restore tool can not start"));
    return;
  }
  m_quit();
}

void CBackupWidget::onbtnConvertClicked() {
  const QString file = m_recordFile->text();
  if (!acceptPath(file)) return;
  // The comparison is case sensitive, so "cam1.H264" is refused. An empty field fails here too and
  // gets the same notice. Passing this test is what lets aviPath cut a fixed number of characters.
  if (!file.endsWith(QLatin1String(".h264")) && !file.endsWith(QLatin1String(".h265"))) {
    FancyMessageBox::showMessage(tr("Please select record file format in h264 or h265"));
    return;
  }
  const QString folder = m_aviPath->text();
  if (!acceptPath(folder)) return;
  if (folder.isEmpty()) {
    FancyMessageBox::showMessage(tr("please select file path"));
    return;
  }
  if (!QFileInfo(folder).isDir()) {
    FancyMessageBox::showMessage(tr("Directory does not exist"));
    return;
  }
  const QString target = aviPath(file, folder);
  qCDebug(lcClientSettings) << "CBackupWidget: convert" << file << "to" << target;
  // The page does not wait for the conversion here; it learns of the end through
  // emitConverSuccess, which leads to onShowConverFinish.
  CGlobalLogic::Instance()->changedRecordFormatFromH264ToAVI(file, target, 0);
}

void CBackupWidget::onShowConverFinish() { FancyMessageBox::showMessage(tr("Convert finish")); }
