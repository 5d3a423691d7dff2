/*
 * Shares one atomic flag between threads, initially idle because no search has run yet.
 */
#include "core/LanSearchState.h"

#include <atomic>

namespace {
std::atomic<bool> g_idle{true};
}

bool lanSearchIdle() { return g_idle.load(std::memory_order_acquire); }

void setLanSearchIdle(bool idle) { g_idle.store(idle, std::memory_order_release); }
