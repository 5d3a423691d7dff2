// norvdesk-crashreporter --crash-file <path> --program <path> [--args ...]
// Exit codes: 0 the user closed the report or restarted the program, 2 the
// command line was wrong.
#include <QApplication>
#include <cstdio>

#include "CrashReportWindow.h"

namespace {
constexpr int kUsageError = 2;
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QString error;
  const auto arguments = CrashReportArguments::parse(application.arguments().mid(1), &error);
  if (!arguments) {
    std::fprintf(stderr, "%s\nusage: %s\n", qPrintable(error), qPrintable(CrashReportArguments::usage()));
    return kUsageError;
  }
  CrashReportWindow window(*arguments);
  window.exec();
  return 0;
}
