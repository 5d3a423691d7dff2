// First statement of every export body that reaches the engine's services:
// holds the engine for the whole export (EngineState::Pass). Outside
// Kelm_Client_Init..Kelm_Client_UnInit the export returns failValue and
// touches nothing, so it neither uses a freed service nor creates one anew.
#pragma once

#include "core/EngineState.h"

#define KELM_REQUIRE_ENGINE(failValue)           \
  const EngineState::Pass kelmEnginePass;        \
  do {                                           \
    if (!kelmEnginePass) { return (failValue); } \
  } while (0)
