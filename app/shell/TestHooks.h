// Switches through which tests drive the real program from outside (a build
// with tests only; otherwise every hook does nothing). Each is an environment
// variable read once at start-up:
//   NORVDESK_TEST_EVENTS=<file>     appends "<pid> <event>" lines: "login"
//                                   (the login dialog shows), "running" (the
//                                   main window shows), "raised", "second",
//                                   "exit <code>"
//   NORVDESK_TEST_ACTION=<action>   done once the main window shows: "crash"
//                                   (a fatal signal), "restart" (exit code
//                                   799), "quit" (ordered shut-down without
//                                   the close question); a restarted program
//                                   does not inherit it
//   NORVDESK_TEST_CONFIRM_MESSAGES=1  answers every message box at once with
//                                   its default button
//   NORVDESK_TEST_CRASH_REPORTER=<program>  the crash reporter to start
// Threads: GUI thread.
#pragma once

#include <QString>

class TestHooks {
 public:
  // Reads the switches (and clears the action for the next process).
  static void load();
  static bool active();
  static void event(const QString& what);
  static QString action();
  static bool confirmMessages();
  static QString crashReporter();
  // Starts answering message boxes when asked to (needs the application).
  static void startConfirmingMessages();
};
