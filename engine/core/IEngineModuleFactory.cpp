/*
 * Keeps two factory pointers, of which the test's takes precedence over the default.
 */
#include "core/IEngineModuleFactory.h"

#include <atomic>

namespace {
std::atomic<IEngineModuleFactory*> g_testFactory{nullptr};
std::atomic<IEngineModuleFactory*> g_defaultFactory{nullptr};
}  // namespace

IEngineModuleFactory* engineModuleFactory() {
  IEngineModuleFactory* f = g_testFactory.load(std::memory_order_acquire);
  return f ? f : g_defaultFactory.load(std::memory_order_acquire);
}

void setEngineModuleFactory(IEngineModuleFactory* factory) {
  // Release pairs with the acquire load in engineModuleFactory(): a thread that sees the pointer
  // also sees the factory's earlier set-up.
  g_testFactory.store(factory, std::memory_order_release);
}

void setDefaultEngineModuleFactory(IEngineModuleFactory* factory) {
  g_defaultFactory.store(factory, std::memory_order_release);
}
