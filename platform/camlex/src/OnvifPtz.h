// PTZ commands of the library (CamlexPtzCode) carried out with the ONVIF PTZ
// service: moves and zoom as ContinuousMove until a Stop, presets by number
// (a preset whose name or token is the number's text). Focus, iris and
// preset tours are not offered. Any thread.
#pragma once

#include "OnvifSession.h"
#include "camlex/CamlexRecords.h"

namespace camlex {

// 0 or a CamlexError.
int ptzControl(const OnvifSession& session, int channel, const CamlexPtzCommand& command, bool stop);

}  // namespace camlex
