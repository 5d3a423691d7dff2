// The crash reporter's window: says that the program stopped, shows the crash
// file's path and the start of its text (the file is read as untrusted text,
// bounded, never as markup), and offers "Restart", which starts the program
// again detached and closes the reporter, "Open Folder" for the crash file's
// folder, and "Close". A program that is not an executable file cannot be
// restarted: its button is disabled with a tooltip saying why.
// GUI thread only.
#pragma once

#include <QDialog>
#include <memory>

#include "CrashReportArguments.h"
#include "ProgramStarter.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CrashReportWindow : public QDialog {
  Q_OBJECT

 public:
  // The most of the crash file that is shown.
  static constexpr qint64 kMaxShownBytes = 64 * 1024;

  explicit CrashReportWindow(CrashReportArguments arguments,
                             std::unique_ptr<ProgramStarter> starter = nullptr, QWidget* parent = nullptr);

 public slots:
  void restartProgram();
  void openCrashFolder();

 private:
  QString crashText() const;

  CrashReportArguments m_arguments;
  std::unique_ptr<ProgramStarter> m_starter;
  QLabel* m_status;
  QPushButton* m_restart;
};
