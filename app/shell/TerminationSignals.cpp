/*
 * Carries a Unix signal into the Qt event loop through a pipe: the handler writes the signal's
 * number as one byte, the notifier wakes and onReadable emits terminationRequested. The pipe's
 * ends and the previous actions are file-wide, because a signal handler is given no object to work
 * on. An instance counts as active once it has its notifier.
 */
#include "shell/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "shell/ShellLog.h"

namespace {
constexpr int kSignals[] = {SIGTERM, SIGINT};
// The pipe's ends; -1 when no instance listens.
int g_pipe[2] = {-1, -1};
struct sigaction g_previous[std::size(kSignals)];

void onTerminationSignal(int signal) {
  // write may change errno, and the interrupted code may be about to read its own value.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  if (g_pipe[1] >= 0) {
    const ssize_t written = ::write(g_pipe[1], &byte, 1);
    (void)written;  // a full pipe already holds a request
  }
  errno = saved;
}
}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    qCWarning(lcShell) << "TerminationSignals: no pipe; SIGTERM ends the program at once";
    return;
  }
  m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
  connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &g_previous[i]);
}

TerminationSignals::~TerminationSignals() {
  if (!m_notifier) return;
  // The old actions return before the pipe closes, so no new signal enters the handler once its
  // descriptor is gone.
  for (size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
  delete m_notifier;
  ::close(g_pipe[0]);
  ::close(g_pipe[1]);
  g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::onReadable() {
  unsigned char byte = 0;
  while (::read(g_pipe[0], &byte, 1) == 1) {
    qCInfo(lcShell) << "TerminationSignals: signal" << int(byte) << "asks the program to end";
    emit terminationRequested(int(byte));
  }
}
