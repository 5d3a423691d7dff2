// The program from start-up to shut-down: the one place that knows the order
// in which the program's singletons come and go.
//
//   startUp       crash handler, names, translations, skin, font, the
//                 widgets' environment and toast, the page libraries, the
//                 single-instance guard, the engine facade and its services
//   logIn         automatic login with the remembered account, else the
//                 login dialog
//   openMainWindow  the page manager (tray), the main window with its size
//                 and state (it starts the LAN search), the start pages and
//                 the start flags; a first start without devices runs the
//                 device wizard
//   exec          the event loop; its result 799 asks for a restart; a
//                 confirmed close of the main window ends it, whatever
//                 other windows are open
//   shutDown      the main window first, then the preview, periodic
//                 capture, the update checker, the LAN search (joined), the
//                 facade (the engine stops),
//                 the log (drained), the settings, the page manager and the
//                 guard; a restart starts the program again, detached
//
// Threads: GUI thread (the thread of main()); the application object must
// exist before an instance is made.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

#include "core/services/ProgramRestart.h"

class CLoginDlg;
class CNorvMainWidget;
class DemoMode;
class EngineAccess;
class QSplashScreen;
class QTranslator;
class ShellEnvironment;
class SingleInstanceGuard;
class TerminationSignals;
class TransientDialogs;

class NorvProgram : public QObject {
  Q_OBJECT

 public:
  // The event loop's result that asks for a restart.
  static constexpr int kRestartExitCode = ProgramRestart::kExitCode;

  struct Options {
    // Fatal signals are reported, and SIGTERM/SIGINT end the program in
    // order (off in tests that run in-process).
    bool crashHandler = true;
    // Only one instance per data root.
    bool singleInstance = true;
    // Where the skin folders lie; empty: beside the executable.
    QString resourceFolder;
  };

  // The whole program; returns the process exit code (0).
  static int run(int argc, char** argv);

  NorvProgram();
  explicit NorvProgram(const Options& options);
  // Shuts down when that has not happened yet.
  ~NorvProgram() override;

  // False when the program must not go on (another instance runs).
  bool startUp();
  // True when a user logged in.
  bool logIn();
  void openMainWindow();
  int exec();
  void shutDown(int exitCode);

  CNorvMainWidget* mainWindow() const;
  CLoginDlg* loginDialog() const { return m_login.get(); }
  SingleInstanceGuard* guard() const { return m_guard.get(); }
  bool isLoggedIn() const { return m_loggedIn; }
  // The logged-in user's folder (data/users/<name>), empty before a login.
  QString userFolder() const { return m_userFolder; }

 private:
  void installTranslators();
  void applyLooks();
  bool takeGuard();
  void startEngine();
  void placeMainWindow();
  void actOnStartFlags();
  void runDeviceWizard();
  void onRaiseRequested();
  void onTerminationRequested();
  void onExitConfirmed();
  void runTestAction();
  void showSplash(const QString& picture, const QString& text);

  Options m_options;
  std::unique_ptr<ShellEnvironment> m_environment;
  std::unique_ptr<QTranslator> m_translator;
  std::unique_ptr<QTranslator> m_qtTranslator;
  std::unique_ptr<SingleInstanceGuard> m_guard;
  std::unique_ptr<TerminationSignals> m_termination;
  std::unique_ptr<EngineAccess> m_engineAccess;
  std::unique_ptr<CLoginDlg> m_login;
  std::unique_ptr<TransientDialogs> m_dialogs;
  std::unique_ptr<QSplashScreen> m_splash;
  std::optional<int> m_demoSeconds;
  std::unique_ptr<DemoMode> m_demo;
  QPointer<CNorvMainWidget> m_mainWindow;
  QString m_userFolder;
  bool m_started = false;
  bool m_engineStarted = false;
  bool m_loggedIn = false;
  bool m_raisePending = false;
  bool m_shutDown = false;
  bool m_inLoop = false;  // exec's event loop runs
  // A termination asked for while start-up still ran (its modal dialogs end
  // at once); the event loop is then not entered.
  bool m_quitRequested = false;
  int m_testActionTries = 0;
};
