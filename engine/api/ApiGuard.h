// First statement of every export body: outside Init..UnInit the export
// returns its failure value and touches nothing.
#pragma once

#include "core/EngineState.h"

#define KELM_REQUIRE_ENGINE(failValue)                     \
  do {                                                     \
    if (!EngineState::isRunning()) { return (failValue); } \
  } while (0)
