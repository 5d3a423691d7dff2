#include "core/EngineState.h"

#include <atomic>

namespace {
std::atomic<bool> g_running{false};
}

bool EngineState::isRunning() { return g_running.load(std::memory_order_acquire); }

void EngineState::setRunning(bool running) { g_running.store(running, std::memory_order_release); }

QMutex& EngineState::lifecycleMutex() {
  static QMutex mutex;
  return mutex;
}
