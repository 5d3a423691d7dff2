// What happens when the program dies of a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT): the handler writes the signal and a backtrace
// into the crash file, starts the crash reporter detached and lets the signal
// end the process. Nothing of the program's own shut-down runs.
//
// The handler may only do what is async-signal-safe: everything it needs
// (the crash file's path, the reporter's path and its argument vector) is
// prepared by install() at start-up, and it calls only open/write/close,
// backtrace_symbols_fd, fork/setsid/execv/waitpid and raise. It runs on an
// alternate signal stack, so a stack overflow is reported too.
//
// Threads: install() and uninstall() on the GUI thread at start-up and
// shut-down; the handler runs on whichever thread crashed.
#pragma once

#include <QString>
#include <QStringList>

class CrashHandler {
 public:
  // The crash reporter's file name beside the program.
  static constexpr const char* kReporterName = "norvdesk-crashreporter";

  // Prepares the crash file's path and the reporter's command line
  // ("--crash-file <crashFile> --program <program>") and installs the
  // handler. False when a handler could not be installed.
  static bool install(const QString& crashFile, const QString& reporter, const QString& program);
  // Puts the default actions back.
  static void uninstall();
  static bool isInstalled();

  // The crash file this run would write (empty before install).
  static QString crashFile();
  // The crash file name for a run started now: ErrorLog/crash-<time>-<pid>.txt
  // under the data root.
  static QString crashFileFor(const QString& dataRoot);

  // Crashes the process on purpose (tests of the handler and the reporter).
  [[noreturn]] static void crashForTest();
};
