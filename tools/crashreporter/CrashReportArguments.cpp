/*
 * Reads the reporter's options from left to right into one CrashReportArguments value. Two flags
 * track which required options have been seen, so a repeat fails inside the loop and an omission
 * after it. The first problem ends the parse, and no partly filled value is returned.
 */
#include "CrashReportArguments.h"

#include <QCoreApplication>

namespace {
const QString kCrashFile = QStringLiteral("--crash-file");
const QString kProgram = QStringLiteral("--program");
const QString kArgs = QStringLiteral("--args");

QString tr(const char* text) { return QCoreApplication::translate("CrashReportArguments", text); }
}  // namespace

QString CrashReportArguments::usage() {
  return QStringLiteral("norvdesk-crashreporter --crash-file <path> --program <path> [--args <argument>...]");
}

std::optional<CrashReportArguments> CrashReportArguments::parse(const QStringList& arguments,
                                                                QString* error) {
  CrashReportArguments parsed;
  bool haveFile = false;
  bool haveProgram = false;
  // Callers may pass null for error when they need no reason.
  auto fail = [error](const QString& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& option = arguments.at(i);
    // The rest is taken unread, so a --program after --args goes to the program as its argument; a
    // trailing --args gives an empty list.
    if (option == kArgs) {
      parsed.programArguments = arguments.mid(i + 1);
      break;
    }
    if (option != kCrashFile && option != kProgram) return fail(tr("Unknown option: %1").arg(option));
    if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty())
      return fail(tr("The option %1 needs a value.").arg(option));
    bool& seen = option == kCrashFile ? haveFile : haveProgram;
    if (seen) return fail(tr("The option %1 is given twice.").arg(option));
    seen = true;
    (option == kCrashFile ? parsed.crashFile : parsed.program) = arguments.at(++i);
  }
  if (!haveFile) return fail(tr("The option %1 is missing.").arg(kCrashFile));
  if (!haveProgram) return fail(tr("The option %1 is missing.").arg(kProgram));
  return parsed;
}
