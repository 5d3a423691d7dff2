/*
 * Forwards each call to one gate shared by the whole process.
 */
#include "core/EngineState.h"

namespace {
kelmbase::EntryGate& gate() {
  // Built on first use, which C++ makes thread-safe, so it does not depend on the order of static
  // initialisation.
  static kelmbase::EntryGate g;
  return g;
}
}  // namespace

bool EngineState::isRunning() { return gate().isOpen(); }

bool EngineState::isInsideExport() { return gate().isInside(); }

void EngineState::open() { gate().open(); }

void EngineState::close() { gate().close(); }

bool EngineState::waitForExports(std::chrono::milliseconds timeout) { return gate().waitEmpty(timeout); }

std::mutex& EngineState::lifecycleMutex() {
  static std::mutex mutex;
  return mutex;
}

EngineState::Pass::Pass() : m_pass(gate()) {}
