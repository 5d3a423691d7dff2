#include "shell/CrashHandler.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>

#include "shell/ShellLog.h"

namespace {

// The fatal signals the handler reports.
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Frames written into the crash file.
constexpr int kMaxFrames = 64;
// Size of the handler's own stack (a stack overflow leaves none).
constexpr size_t kAltStackBytes = 64 * 1024;
// Exit code of a reporter child whose execv failed.
constexpr int kExecFailed = 127;

// Everything the handler reads, prepared before it can run. Written only by
// install/uninstall (GUI thread), read by the handler.
struct Prepared {
  QByteArray crashFile;
  QByteArray reporter;
  QList<QByteArray> args;
  char* argv[8] = {};
};
// Every set ever prepared stays until the process ends: a handler that
// started just before a new install may still read the old one.
std::list<Prepared>& preparedSets() {
  static std::list<Prepared> sets;
  return sets;
}
Prepared* volatile g_prepared = nullptr;
volatile sig_atomic_t g_installed = 0;
volatile sig_atomic_t g_handling = 0;
struct sigaction g_previous[std::size(kFatalSignals)];
char* g_altStack = nullptr;

void writeText(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= size_t(n);
  }
}

void writeNumber(int fd, uintptr_t value, unsigned base) {
  char digits[2 * sizeof(uintptr_t) + 2];
  char* end = digits + sizeof(digits) - 1;
  *end = '\0';
  char* p = end;
  do {
    const unsigned d = unsigned(value % base);
    *--p = char(d < 10 ? '0' + d : 'a' + d - 10);
    value /= base;
  } while (value != 0 && p > digits);
  writeText(fd, p);
}

void startReporter() {
  if (g_prepared->reporter.isEmpty()) return;
  const pid_t child = ::fork();
  if (child == 0) {
    // The reporter outlives this process: a grandchild in a session of its
    // own, whose parent ends at once.
    ::setsid();
    if (::fork() == 0) {
      ::execv(g_prepared->reporter.constData(), g_prepared->argv);
      ::_exit(kExecFailed);
    }
    ::_exit(0);
  }
  if (child > 0) ::waitpid(child, nullptr, 0);
}

void onFatalSignal(int signal, siginfo_t* info, void*) {
  if (g_handling) {
    // A fault inside the handler: end without another report.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
    return;
  }
  g_handling = 1;
  const int fd = ::open(g_prepared->crashFile.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    writeText(fd, "Norvdesk stopped on signal ");
    writeNumber(fd, uintptr_t(signal), 10);
    writeText(fd, " (code ");
    const int code = info ? info->si_code : 0;
    if (code < 0) writeText(fd, "-");
    writeNumber(fd, uintptr_t(code < 0 ? -code : code), 10);
    writeText(fd, ") at address 0x");
    writeNumber(fd, reinterpret_cast<uintptr_t>(info ? info->si_addr : nullptr), 16);
    writeText(fd, "\nprocess ");
    writeNumber(fd, uintptr_t(::getpid()), 10);
    writeText(fd, "\nbacktrace:\n");
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
  }
  startReporter();
  // The signal's own action ends the process (and leaves a core where enabled).
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

}  // namespace

bool CrashHandler::install(const QString& crashFile, const QString& reporter, const QString& program) {
  uninstall();
  QDir().mkpath(QFileInfo(crashFile).absolutePath());
  Prepared* prepared = &preparedSets().emplace_back();
  prepared->crashFile = QFile::encodeName(crashFile);
  prepared->reporter = QFile::encodeName(reporter);
  prepared->args = {prepared->reporter, QByteArrayLiteral("--crash-file"), prepared->crashFile,
                    QByteArrayLiteral("--program"), QFile::encodeName(program)};
  for (int i = 0; i < prepared->args.size(); ++i) prepared->argv[i] = prepared->args[i].data();
  prepared->argv[prepared->args.size()] = nullptr;
  g_prepared = prepared;

  // backtrace() loads its unwinder on first use, which is not safe inside a
  // handler: load it now.
  void* warm[1];
  ::backtrace(warm, 1);

  if (!g_altStack) {
    g_altStack = static_cast<char*>(std::malloc(kAltStackBytes));  // kept to process end
    stack_t stack{};
    stack.ss_sp = g_altStack;
    stack.ss_size = kAltStackBytes;
    if (::sigaltstack(&stack, nullptr) != 0) qCWarning(lcShell) << "CrashHandler: no alternate signal stack";
  }
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  bool ok = true;
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    ok = ::sigaction(kFatalSignals[i], &action, &g_previous[i]) == 0 && ok;
  g_installed = 1;
  qCInfo(lcShell) << "CrashHandler: a crash is written to" << crashFile;
  return ok;
}

void CrashHandler::uninstall() {
  if (!g_installed) return;
  for (size_t i = 0; i < std::size(kFatalSignals); ++i)
    ::sigaction(kFatalSignals[i], &g_previous[i], nullptr);
  g_installed = 0;
}

bool CrashHandler::isInstalled() { return g_installed != 0; }

QString CrashHandler::crashFile() {
  return g_prepared ? QFile::decodeName(g_prepared->crashFile) : QString();
}

QString CrashHandler::crashFileFor(const QString& dataRoot) {
  return dataRoot + QStringLiteral("/ErrorLog/crash-%1-%2.txt")
                        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")))
                        .arg(QCoreApplication::applicationPid());
}

void CrashHandler::crashForTest() {
  qCWarning(lcShell) << "CrashHandler: crashing on request";
  ::raise(SIGSEGV);
  std::abort();  // not reached: the handler ends the process
}
