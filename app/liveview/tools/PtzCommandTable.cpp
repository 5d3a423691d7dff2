/*
 * Maps panel control codes to engine command numbers, passing the value through except for the
 * button codes.
 */
#include "PtzCommandTable.h"

#include "devicetree/ptz/PtzControlCode.h"

std::optional<PtzCommand> ptzCommandFor(int code, int value) {
  // Button codes are already engine commands; a pressed button (non-zero) sends 0 and a released
  // one sends 1.
  if (code >= PtzMoveUp && code <= kPtzLastButtonCode) return PtzCommand{code, value == 0 ? 1 : 0};
  switch (code) {
    case PtzGotoPreset: return PtzCommand{19, value};
    case PtzSetPreset: return PtzCommand{17, value};
    case PtzClearPreset: return PtzCommand{18, value};
    case PtzStartTour: return PtzCommand{28, value};
    case PtzStopTour: return PtzCommand{29, value};
    case PtzAddTourPreset: return PtzCommand{26, value};
    case PtzRemoveTourPreset: return PtzCommand{27, value};
    case PtzDeleteTour: return PtzCommand{30, value};
    case PtzScan: return PtzCommand{value != 0 ? 24 : 25, value};
    default: return std::nullopt;
  }
}
