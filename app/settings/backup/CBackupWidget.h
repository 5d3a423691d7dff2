// The backup page (function 48): backs the logged-in user's data folder up
// into a folder of the operator's choice (on a worker, see BackupCopy),
// restores such a backup by starting the restore tool beside the program and
// ending the program, and converts a recorded .h264/.h265 file into an AVI
// file through the engine. The path fields only show what a chooser gave;
// no path may contain a single quote.
// Threads: GUI thread only; the copy runs on a worker and reports back
// queued.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "BackupCopy.h"
#include "widgets/frames/CDropWidget.h"

class QLineEdit;
class QThread;
class QToolButton;

class CBackupWidget : public CDropWidget {
  Q_OBJECT

 public:
  // Choosers of a folder or a record file (title): the path, empty when cancelled.
  using Chooser = std::function<QString(QWidget* parent, const QString& title)>;
  // Starts the restore tool detached; false when it could not be started.
  using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;
  // The restore tool, beside the program.
  static constexpr const char* kRestoreTool = "norvdesk-restore";

  explicit CBackupWidget(QWidget* parent = nullptr);
  ~CBackupWidget() override;

  void setFolderChooser(Chooser chooser) { m_chooseFolder = std::move(chooser); }
  void setFileChooser(Chooser chooser) { m_chooseFile = std::move(chooser); }
  void setLauncher(Launcher launcher) { m_launch = std::move(launcher); }
  // Replaces ending the event loop after the restore tool started (tests).
  void setQuit(std::function<void()> quit) { m_quit = std::move(quit); }

  // The logged-in user's data folder; empty when the name cannot name one.
  static QString userFolder();
  // "<avi folder>/<record file's name without its extension>.avi".
  static QString aviPath(const QString& recordFile, const QString& aviFolder);
  // From the Backup click until its outcome is shown.
  bool backupRunning() const { return m_running; }

 public slots:
  void onDevicesExportPathBtnClicked();
  void onDevicesExportClicked();
  void onDevicesImportPathBtnClicked();
  void onDevicesImportClicked();
  void onbtnH264BackClicked();
  void onbtnAviBrowseClicked();
  void onbtnConvertClicked();
  void onShowConverFinish();

 private:
  // False, with the notice, when path holds a single quote.
  static bool acceptPath(const QString& path);
  void browse(QLineEdit* field, const Chooser& chooser, const QString& title);
  void onBackupDone();

  QLineEdit* m_backupPath;
  QLineEdit* m_recoveryPath;
  QLineEdit* m_recordFile;
  QLineEdit* m_aviPath;
  QToolButton* m_backupButton = nullptr;
  Chooser m_chooseFolder;
  Chooser m_chooseFile;
  Launcher m_launch;
  std::function<void()> m_quit;
  std::unique_ptr<QThread> m_worker;
  BackupCopy::Result m_result;  // written by the worker, read once it has ended
  bool m_running = false;
};
