// How a PTZ control of the panel and the preset and cruise dialogs
// (PtzControlCode, value) becomes an engine PTZ command.
#pragma once

#include <optional>

struct PtzCommand {
  int command = 0;
  int value = 0;
  bool operator==(const PtzCommand&) const = default;
};

// The engine command for a control, or none (the speed code, code 22 and
// unknown codes). Movement and lens codes send 0 to start and 1 to stop,
// the inverse of the button state they carry.
std::optional<PtzCommand> ptzCommandFor(int code, int value);

// The packed value of a cruise control: a | b << 8 | c << 16, unmasked as the
// device reads it.
constexpr int packCruiseValue(int a, int b, int c) {
  return int(unsigned(a) | unsigned(b) << 8 | unsigned(c) << 16);
}
