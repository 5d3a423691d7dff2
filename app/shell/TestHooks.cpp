/*
 * Copies the switches from the environment into one shared record, from which the other hooks
 * answer. Until load has run, each switch reads as off. A build without NORV_TEST_HOOKS gets empty
 * versions of the same functions, so callers need no condition of their own.
 */
#include "shell/TestHooks.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include "widgets/messages/CMessageBox.h"

#ifdef NORV_TEST_HOOKS

namespace {
struct Hooks {
  QString eventsFile;
  QString action;
  bool confirm = false;
  QString reporter;
};
Hooks& hooks() {
  static Hooks h;
  return h;
}
// How often a waiting message box is looked for.
constexpr int kConfirmPollMs = 20;
}  // namespace

void TestHooks::load() {
  Hooks& h = hooks();
  h.eventsFile = qEnvironmentVariable("NORVDESK_TEST_EVENTS");
  h.action = qEnvironmentVariable("NORVDESK_TEST_ACTION");
  h.confirm = qEnvironmentVariable("NORVDESK_TEST_CONFIRM_MESSAGES") == QStringLiteral("1");
  h.reporter = qEnvironmentVariable("NORVDESK_TEST_CRASH_REPORTER");
  qunsetenv("NORVDESK_TEST_ACTION");
}

bool TestHooks::active() {
  const Hooks& h = hooks();
  return !h.eventsFile.isEmpty() || !h.action.isEmpty() || h.confirm || !h.reporter.isEmpty();
}

void TestHooks::event(const QString& what) {
  if (hooks().eventsFile.isEmpty()) return;
  // Opened, appended to and closed for each event, so a line is handed to the system before the
  // caller goes on, and a restarted program adds to the same file. Process 4711 reporting "login"
  // writes "4711 login".
  QFile file(hooks().eventsFile);
  if (file.open(QIODevice::Append | QIODevice::Text))
    file.write(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationPid()).arg(what).toUtf8());
}

QString TestHooks::action() { return hooks().action; }
bool TestHooks::confirmMessages() { return hooks().confirm; }
QString TestHooks::crashReporter() { return hooks().reporter; }

void TestHooks::startConfirmingMessages() {
  if (!hooks().confirm) return;
  auto* poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [] {
    // The timer also fires in the event loop a modal box runs for itself, so a box that blocks its
    // caller is reached too. One box is closed per tick.
    if (auto* box = qobject_cast<CMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible())
      box->done(0);
  });
  poll->start(kConfirmPollMs);
}

#else

void TestHooks::load() {}
bool TestHooks::active() { return false; }
void TestHooks::event(const QString&) {}
QString TestHooks::action() { return {}; }
bool TestHooks::confirmMessages() { return false; }
QString TestHooks::crashReporter() { return {}; }
void TestHooks::startConfirmingMessages() {}

#endif
