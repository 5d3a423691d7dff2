#include "shell/NorvProgram.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <QScreen>
#include <QSplashScreen>
#include <QStyle>
#include <QTimer>
#include <QTranslator>
#include <cstring>
#include <mutex>

#include "CGlobalLogic.h"
#include "CoreFacadeSettings.h"
#include "CoreLogWriter.h"
#include "CoreRunTimeData.h"
#include "EngineAccess.h"
#include "core/logs/CSqlLogManager.h"
#include "core/pages/PageRegistry.h"
#include "core/services/AlarmSoundFiles.h"
#include "core/services/CAppVersionInfo.h"
#include "core/services/CAutoCapture.h"
#include "core/services/CGlobalData.h"
#include "core/services/ProgramFiles.h"
#include "core/settings/CMainIni.h"
#include "core/settings/LoginAccount.h"
#include "devicetree/CModelManager.h"
#include "devicetree/wizard/CWizardDlg.h"
#include "kelmconf/IniFile.h"
#include "kelmconf/KelmPaths.h"
#include "kelmconf/RestoreMarker.h"
#include "shell/CFuncWidgetManager.h"
#include "shell/CLoginDlg.h"
#include "shell/CMainTabBar.h"
#include "shell/CNorvMainWidget.h"
#include "shell/CrashHandler.h"
#include "shell/DemoMode.h"
#include "shell/DesktopAlarmTip.h"
#include "shell/PageLibraries.h"
#include "shell/ShellEnvironment.h"
#include "shell/ShellLog.h"
#include "shell/ShellPaths.h"
#include "shell/SingleInstanceGuard.h"
#include "shell/TerminationSignals.h"
#include "shell/TestHooks.h"
#include "shell/TestSteps.h"
#include "shell/TransientDialogs.h"
#include "widgets/EventLoopChoice.h"
#include "widgets/Skin.h"
#include "widgets/buttons/ButtonTextFit.h"
#include "widgets/messages/CMessageBox.h"
#include "widgets/messages/FancyMessageBox.h"

#ifdef NORV_HAVE_SHELL_PANELS
#include "shell/panels/CAboutDialog.h"
#include "shell/panels/CGuideWidget.h"
#endif

namespace {

// Share of the screen's work area that a window without a stored size takes.
constexpr double kDefaultWindowShare = 0.9;
// A test's "quit" waits this often, this long, for the log to open.
constexpr int kTestActionRetryMs = 50;
constexpr int kTestActionTries = 200;
// Account kind of a cloud account (its logs live under data/cloudusers).
constexpr int kCloudAccount = 1;

// Where the log database lies once a user has logged in. The log writer asks
// for it on its own thread, so it sits under a lock; it is set on the GUI
// thread after the login and never reaches into the facade.
std::mutex g_logPathMutex;
QString g_logPath;

void setLogPath(const QString& path) {
  std::lock_guard lock(g_logPathMutex);
  g_logPath = path;
}

QString logPath() {
  std::lock_guard lock(g_logPathMutex);
  return g_logPath;
}

// The facade's services: the application core's settings, log and run-time
// data; they outlive every facade.
FacadeServices programServices() {
  static CoreFacadeSettings settings;
  static CoreLogWriter logs;
  static CoreRunTimeData runTime;
  FacadeServices services;
  services.notice = FancyMessageBox::Instance();
  services.settings = &settings;
  services.logs = &logs;
  services.runTime = &runTime;
  services.dataRoot = ShellPaths::dataRoot();
  return services;
}

QString loggedInName(Kelm_UserInfo* user) {
  std::memset(user, 0, sizeof *user);
  if (CGlobalLogic::Instance()->getLoginedUser(user) < 1) return QString();
  return QString::fromLocal8Bit(user->Name, int(strnlen(user->Name, sizeof user->Name)));
}

}  // namespace

int NorvProgram::run(int argc, char** argv) {
  int exitCode = 0;
  {
    EventLoopChoice::beforeApplication();
    QApplication application(argc, argv);
    NorvProgram program;
    if (program.startUp()) {
      if (program.logIn()) {
        program.openMainWindow();
        exitCode = program.exec();
      }
    }
    program.shutDown(exitCode);
  }
  TestHooks::event(QStringLiteral("exit %1").arg(exitCode));
  return 0;
}

NorvProgram::NorvProgram() : NorvProgram(Options()) {}

NorvProgram::NorvProgram(const Options& options) : m_options(options) {}

NorvProgram::~NorvProgram() {
  if (m_started && !m_shutDown) shutDown(0);
  if (&WidgetEnvironment::current() == m_environment.get()) WidgetEnvironment::install(nullptr);
}

bool NorvProgram::startUp() {
  m_started = true;
  TestHooks::load();
  const QStringList arguments = QCoreApplication::arguments();
  qCDebug(lcShell) << "NorvProgram: arguments" << arguments.size();
  for (int i = 0; i < arguments.size(); ++i) qCDebug(lcShell) << "argument" << i << arguments.at(i);

  const QString dataRoot = ShellPaths::dataRoot();
  m_demoSeconds = DemoMode::interval(dataRoot);
  if (m_options.crashHandler) {
    QString reporter = TestHooks::crashReporter();
    if (reporter.isEmpty())
      reporter = ProgramFiles::siblingProgram(QString::fromLatin1(CrashHandler::kReporterName));
    if (!QFileInfo(reporter).isExecutable())
      qCWarning(lcShell) << "NorvProgram: no crash reporter at" << reporter
                         << "; a crash is only written down";
    CrashHandler::install(CrashHandler::crashFileFor(dataRoot), reporter, ShellPaths::programFile());
    m_termination = std::make_unique<TerminationSignals>();
    connect(m_termination.get(), &TerminationSignals::terminationRequested, this,
            &NorvProgram::onTerminationRequested);
  }
  QCoreApplication::setApplicationName(ShellPaths::applicationName());

  installTranslators();
  const QString soundFolder = dataRoot + QStringLiteral("/sound/") + CMainIni::language() + QLatin1Char('/');
  CGlobalData::Instance()->setSoundPath(soundFolder);
  // The alarm settings play the tones of the data root's sound folder: the
  // program's own go there when they are not there yet.
  const QString programFolder =
      m_options.resourceFolder.isEmpty() ? KelmPaths::resourceDir() : m_options.resourceFolder;
  AlarmSoundFiles::install(programFolder + QStringLiteral("/sound"), CMainIni::language(), soundFolder);
  QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/plugins"));
  applyLooks();
  TestHooks::event(QStringLiteral("skin ") + skinPath());
  // The toast belongs to the GUI thread, which must make it before any other
  // thread asks for a notice.
  FancyMessageBox::Instance();
  TestHooks::startConfirmingMessages();
  PageRegistry::instance().clear();
  registerPageLibraries(PageRegistry::instance());
  if (TestHooks::active()) {
    QStringList ids;
    for (int id : PageRegistry::instance().ids()) ids << QString::number(id);
    TestHooks::event(QStringLiteral("pages ") + ids.join(QLatin1Char(',')));
  }
#ifdef NORV_HAVE_SHELL_PANELS
  CMainTabBar::setAboutHandler([](QWidget* parent) {
    CAboutDialog about(parent);
    about.exec();
  });
#endif

  if (!takeGuard()) return false;
  // A restore that failed while the program was closed is told once.
  const QString restoreFailure = RestoreMarker::take(ShellPaths::dataRoot());
  if (!restoreFailure.isEmpty()) {
    TestHooks::event(QStringLiteral("restore failed"));
    CMessageBox::information(nullptr, QString(), tr("Recovery data failed: %1").arg(restoreFailure),
                             tr("OK"));
  }
  startEngine();
  return true;
}

void NorvProgram::installTranslators() {
  const QString folder = KelmPaths::resourceDir() + QStringLiteral("/translations/");
  const QString language = CMainIni::language();
  m_translator = std::make_unique<QTranslator>();
  if (m_translator->load(folder + language + QStringLiteral(".qm")))
    QCoreApplication::installTranslator(m_translator.get());
  m_qtTranslator = std::make_unique<QTranslator>();
  if (m_qtTranslator->load(folder + language + QStringLiteral("_Qt.qm")))
    QCoreApplication::installTranslator(m_qtTranslator.get());
}

void NorvProgram::applyLooks() {
  m_environment = std::make_unique<ShellEnvironment>(m_options.resourceFolder);
  WidgetEnvironment::install(m_environment.get());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    CMainIni::setScreenMetrics(screen->availableGeometry().size(),
                               QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight));
  loadSkin();
  QApplication::setWindowIcon(QIcon(skinPath() + QStringLiteral("/icons/norv.png")));
  applySkinToApplication();
  ButtonTextFit::install();
  QFont font = QApplication::font();
  font.setPointSize(CMainIni::fontSize());
  if (!CMainIni::font().isEmpty()) font.setFamily(CMainIni::font());
  QApplication::setFont(font);
}

bool NorvProgram::takeGuard() {
  if (!m_options.singleInstance) return true;
  const QString name = QCoreApplication::applicationName();
  m_guard = std::make_unique<SingleInstanceGuard>(name, ShellPaths::dataRoot());
  switch (m_guard->acquire()) {
    case SingleInstanceGuard::Result::First:
      connect(m_guard.get(), &SingleInstanceGuard::raiseRequested, this, &NorvProgram::onRaiseRequested);
      return true;
    case SingleInstanceGuard::Result::Failed:
      // Better a second copy than no program at all.
      qCWarning(lcShell) << "NorvProgram: running without the single-instance guard";
      return true;
    case SingleInstanceGuard::Result::Second: break;
  }
  TestHooks::event(QStringLiteral("second"));
  CMessageBox::information(nullptr, QString(),
                           QStringLiteral("%1 %2").arg(name, SingleInstanceGuard::tr("is running")),
                           SingleInstanceGuard::tr("OK"));
  m_guard->requestRaise();
  m_guard.reset();
  return false;
}

void NorvProgram::startEngine() {
  CSqlLogManager::setPathSource(&logPath);
  CGlobalLogic::installServices(programServices());
  // The device models come first: they start the facade, and with it the
  // engine, and follow its signals from the first event on.
  CModelManager::Instance();
  CGlobalLogic* logic = CGlobalLogic::Instance();
  m_engineStarted = true;
  m_engineAccess = std::make_unique<EngineAccess>(*logic);
  CAppVersionInfo::setEnvironment(KelmPaths::resourceDir(), m_engineAccess.get());
}

bool NorvProgram::logIn() {
  m_login = std::make_unique<CLoginDlg>();
  // The demo without a display logs the default administrator in; nothing
  // is stored, as with every login from the hidden dialog.
  if (m_demoSeconds) m_login->setAccount(QStringLiteral("admin"), QString());
  bool loggedIn = (m_demoSeconds || CMainIni::autoLogin()) && m_login->onAccept();
  if (!loggedIn) {
    TestHooks::event(QStringLiteral("login"));
    if (m_raisePending) {
      m_raisePending = false;
      QTimer::singleShot(0, m_login.get(), [this] {
        if (m_login) m_login->raise();
      });
    }
    loggedIn = m_login->exec() == QDialog::Accepted;
  }
  if (!loggedIn) return false;
  m_loggedIn = true;

  Kelm_UserInfo user;
  const QString name = loggedInName(&user);
  if (!name.isEmpty()) setCurrentUserName(name);
  // The user's settings always live under data/users; the log of a cloud
  // account under data/cloudusers.
  m_userFolder = ShellPaths::userFolder(name);
  if (!m_userFolder.isEmpty()) {
    const QString logFolder = user.AccountType == kCloudAccount
                                  ? ShellPaths::dataRoot() + QStringLiteral("/data/cloudusers/") + name
                                  : m_userFolder;
    setLogPath(logFolder + QStringLiteral("/logs.db"));
  }
  return true;
}

void NorvProgram::openMainWindow() {
  QApplication::setQuitOnLastWindowClosed(true);
  showSplash(skinPath() + QStringLiteral("/logos/logo.png"), tr("Loading"));

  CFuncWidgetManager* pages = CFuncWidgetManager::Instance();
  connect(pages, &CFuncWidgetManager::closeAllWidget, qApp, &QApplication::closeAllWindows);
  const Qt::WindowFlags flags = CMainIni::hasFrame() ? Qt::WindowFlags() : Qt::FramelessWindowHint;
  m_mainWindow = new CNorvMainWidget(nullptr, flags, 0, pages);
  m_mainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
  connect(m_mainWindow.data(), &CNorvMainWidget::exitConfirmed, this, &NorvProgram::onExitConfirmed);
  m_dialogs = std::make_unique<TransientDialogs>(m_mainWindow);
  CGlobalLogic::Instance()->loadDeviceList();
  CGlobalLogic::Instance()->loadViewProjects();
  m_mainWindow->setWindowTitle(QCoreApplication::applicationName());
  placeMainWindow();
  m_mainWindow->setWindowStatus(CMainIni::windowStatus());
  CModelManager::Instance()->startStatusThread();
  connect(pages, &CFuncWidgetManager::activated, m_mainWindow.data(), &CNorvMainWidget::OnSystemTrayClicked);
  CGlobalData::createFunctionPages(*m_mainWindow);
  // The alarm preview pops up by itself on alarms, so it must exist (hidden)
  // from the start rather than when someone first asks for it.
  if (QWidget* preview = pages->widget(FunctionPageId::AlarmPreview)) preview->hide();
  DesktopAlarmTip::open(*pages, *m_mainWindow);
  if (m_splash) m_splash->finish(m_mainWindow);
  if (m_raisePending) {
    m_raisePending = false;
    m_mainWindow->onShowWindows();
  }
  // Before the start flags: the first-run guide waits modally for an answer
  // nobody gives, and the pictures go on meanwhile.
  if (m_demoSeconds)
    m_demo = std::make_unique<DemoMode>(m_mainWindow, DemoMode::screenshotFile(ShellPaths::dataRoot()),
                                        *m_demoSeconds);
  actOnStartFlags();
  TestSteps::start(m_mainWindow);
  TestHooks::event(QStringLiteral("running"));
  if (!TestHooks::action().isEmpty()) QTimer::singleShot(0, this, &NorvProgram::runTestAction);
}

void NorvProgram::placeMainWindow() {
  const QSize minimum = CMainIni::minimumWindowSize();
  QSize size = CMainIni::windowSize();
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), minimum);
  if (size.width() == 0 || size.height() == 0) {
    size = QSize(int(available.width() * kDefaultWindowShare), int(available.height() * kDefaultWindowShare));
    if (size.width() < minimum.width() || size.height() < minimum.height()) size = minimum;
  }
  m_mainWindow->setMinimumSize(minimum);
  m_mainWindow->setMaximumSize(available.size());
  const QRect desktop = screen ? screen->virtualGeometry() : available;
  m_mainWindow->setGeometry((desktop.width() - size.width()) / 2, (desktop.height() - size.height()) / 2,
                            size.width(), size.height());
}

void NorvProgram::actOnStartFlags() {
  CGlobalData* data = CGlobalData::Instance();
  if (!m_userFolder.isEmpty() && CMainIni::resumePreview()) {
    data->setResumePreview(true);
    data->loadPreview(m_userFolder, *m_mainWindow);
    CGlobalLogic::Instance()->resumeConnectedDevices();
  }
  const IniFile global(CMainIni::globalFilePath());
  if (global.value(QStringLiteral("Gui"), QStringLiteral("AutoStartTour")) == QStringLiteral("true"))
    CGlobalData::startAutoTour(*m_mainWindow);
#ifdef NORV_HAVE_SHELL_PANELS
  // Once per user: the guide clears the user's first-run flag.
  CGuideWidget::showOnFirstRun(nullptr);
#endif
  CGlobalLogic::Instance()->enableAutoModDeviceIP(CMainIni::autoModifyIp());
  runDeviceWizard();
  CAutoCapture* capture = CAutoCapture::Instance();
  capture->setEngine(m_engineAccess.get(), m_engineAccess.get());
  capture->onAutoCapture(CMainIni::autoCapture(), CMainIni::autoCaptureTime());
}

void NorvProgram::runDeviceWizard() {
  if (m_quitRequested || !CMainIni::autoAddDevice()) return;
  Kelm_DeviceInfo first = Kelm_DefaultDeviceInfo();
  if (CGlobalLogic::Instance()->getFirstDevice(&first) > 0) return;
  // The main window owns the wizard; the waiting box runs modally while the
  // LAN search the window started fills the search list.
  auto* wizard = new CWizardDlg(m_mainWindow);
  connect(wizard, &CWizardDlg::sig_action, m_mainWindow.data(),
          qOverload<int>(&CNorvMainWidget::onSelectedFuction));
  TestHooks::event(QStringLiteral("wizard"));
  wizard->onNext();
}

void NorvProgram::onRaiseRequested() {
  TestHooks::event(QStringLiteral("raised"));
  if (m_mainWindow) {
    m_mainWindow->onShowWindows();
  } else {
    // The main window comes to the front as soon as it exists.
    m_raisePending = true;
    if (m_login && m_login->isVisible()) {
      m_login->raise();
      m_login->activateWindow();
    }
  }
}

void NorvProgram::onTerminationRequested() {
  m_quitRequested = true;
  // As a confirmed close: the Logout row, then the ordered shut-down.
  if (m_mainWindow) {
    m_mainWindow->closeWithAnswer(CNorvMainWidget::kAnswerOk);
    QCoreApplication::exit(0);
  } else if (m_login && m_login->isVisible()) {
    m_login->onCancel();
  } else {
    QCoreApplication::exit(0);
  }
}

void NorvProgram::onExitConfirmed() {
  m_quitRequested = true;
  // The last window's close would end the loop only when no dialog of the
  // program is open (Batch Operations, User Management, a message): the
  // confirmed exit ends it, and nothing of the program stays on the screen
  // while the shut-down runs.
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible() && window != m_mainWindow) window->hide();
  if (m_inLoop) QCoreApplication::exit(0);
}

void NorvProgram::runTestAction() {
  const QString action = TestHooks::action();
  if (action == QStringLiteral("crash")) CrashHandler::crashForTest();
  if (action == QStringLiteral("restart")) QCoreApplication::exit(kRestartExitCode);
  if (action == QStringLiteral("quit") && m_mainWindow) {
    // The log takes the Logout row only once its file is open.
    if (!CSqlLogManager::Instance()->isReady() && ++m_testActionTries < kTestActionTries) {
      QTimer::singleShot(kTestActionRetryMs, this, &NorvProgram::runTestAction);
      return;
    }
    m_mainWindow->closeWithAnswer(CNorvMainWidget::kAnswerOk);
  }
}

int NorvProgram::exec() {
  // exit() ends only the loops that run; one asked for during start-up
  // (the device wizard's wait) must not be followed by the main loop.
  if (m_quitRequested) return 0;
  m_inLoop = true;
  const int result = QApplication::exec();
  m_inLoop = false;
  return result;
}

CNorvMainWidget* NorvProgram::mainWindow() const { return m_mainWindow.data(); }

void NorvProgram::showSplash(const QString& picture, const QString& text) {
  const QPixmap pixmap(picture);
  if (pixmap.isNull()) return;
  m_splash = std::make_unique<QSplashScreen>(pixmap);
  m_splash->show();
  m_splash->showMessage(text, Qt::AlignBottom | Qt::AlignLeft, Qt::white);
}

void NorvProgram::shutDown(int exitCode) {
  if (m_shutDown) return;
  m_shutDown = true;
  if (!m_engineStarted) {
    // A second instance ends here: nothing of it ran that needs an order.
    m_guard.reset();
    m_termination.reset();
    CrashHandler::uninstall();
    return;
  }
  m_demo.reset();
  m_dialogs.reset();
  // The main window goes first: its size is stored. The pages of their own
  // window go with it, while the engine they hold play windows of runs.
  delete m_mainWindow.data();
  if (CFuncWidgetManager* pages = CFuncWidgetManager::existing()) pages->deleteParentlessPages();
  m_splash.reset();
  showSplash(skinPath() + QStringLiteral("/logos/logoout.png"), tr("Logouting"));
  // The status loop reads through the facade: it has ended before the facade goes.
  if (CModelManager* models = CModelManager::current()) {
    models->stopStatusThread();
    models->waitStatusThread();
  }

  if (m_loggedIn && !m_userFolder.isEmpty() && CMainIni::resumePreview())
    CGlobalData::Instance()->savePreview(m_userFolder);
  CAutoCapture::UnInstance();
  CAppVersionInfo::UnInstance();
  m_engineAccess.reset();
  // A LAN search calls the facade until its time-out: it ends before the engine.
  if (CFuncWidgetManager* pages = CFuncWidgetManager::existing(); pages && !pages->joinSearchDevice())
    qCWarning(lcShell) << "NorvProgram: the LAN search outlived its time-out";
  // The engine stops with the facade; the log writer then drains what is
  // left (the Logout entry) before it closes the file.
  CGlobalLogic::UnInstance();
  CSqlLogManager::UnInstance();
  CGlobalData::UnInstance();
  qCDebug(lcShell) << "CMainIni::saveData"
                   << "before";
  CMainIni::saveData();
  qCDebug(lcShell) << "CFuncWidgetManager::UnInstance"
                   << "before";
  CFuncWidgetManager::UnInstance();
  qCDebug(lcShell) << "CModelManager::UnInstance"
                   << "before";
  CModelManager::UnInstance();
  qCDebug(lcShell) << "CModelManager::UnInstance"
                   << "after";
  if (m_splash) m_splash->close();
  m_splash.reset();

  m_login.reset();
  if (m_translator) QCoreApplication::removeTranslator(m_translator.get());
  if (m_qtTranslator) QCoreApplication::removeTranslator(m_qtTranslator.get());
  m_translator.reset();
  m_qtTranslator.reset();
  // The guard goes before a restart, so the new instance takes it.
  m_guard.reset();
  setLogPath(QString());
  if (exitCode == kRestartExitCode) {
    qCInfo(lcShell) << "NorvProgram: restarting";
    if (!QProcess::startDetached(ShellPaths::programFile(), {}))
      qCWarning(lcShell) << "NorvProgram: the program could not be started again";
  }
  m_termination.reset();
  CrashHandler::uninstall();
}
