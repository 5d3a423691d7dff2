// The crash reporter's command line:
//   norvdesk-crashreporter --crash-file <path> --program <path> [--args <argument>...]
// Everything after --args is handed to the program when it is started again.
// Any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct CrashReportArguments {
  QString crashFile;
  QString program;
  QStringList programArguments;

  // The arguments without the reporter's own name (argv[0]); nullopt with a
  // reason in error when an option is missing, repeated, unknown or empty.
  static std::optional<CrashReportArguments> parse(const QStringList& arguments, QString* error);
  static QString usage();
};
