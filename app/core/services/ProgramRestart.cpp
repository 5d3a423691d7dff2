/*
 * Ends the event loop with the restart code, or calls the installed exit hook instead, after the
 * optional step that records the live pages.
 */
#include "ProgramRestart.h"

#include <QCoreApplication>

#include "ServicesLog.h"

namespace ProgramRestart {
namespace {
// A local static exists from the first call on, whatever the order of static initialisation.
std::function<void()>& beforeRestart() {
  static std::function<void()> before;
  return before;
}
std::function<void(int)>& exitHook() {
  static std::function<void(int)> hook;
  return hook;
}
}  // namespace

void setBeforeRestart(std::function<void()> before) { beforeRestart() = std::move(before); }

void setExitHook(std::function<void(int code)> hook) { exitHook() = std::move(hook); }

void request(bool recordLivePages) {
  qCInfo(lcServices) << "ProgramRestart: restart requested";
  if (recordLivePages && beforeRestart()) beforeRestart()();
  if (exitHook()) {
    exitHook()(kExitCode);
    return;
  }
  QCoreApplication::exit(kExitCode);
}
}  // namespace ProgramRestart
