// The name under which the engine reaches a device's log: the engine finds
// device logs by name, and names need not be unique, so a request may go
// only when no other device of the engine's list has the device's name.
// GUI thread (it walks the facade's device list).
#pragma once

#include <QString>

namespace UniqueDeviceName {
enum class Outcome {
  Unique,   // name is the device's, and no other device has it
  Shared,   // another device has the same name
  Missing,  // the device is not in the list
};
struct Result {
  QString name;
  Outcome outcome = Outcome::Missing;
};
Result of(int deviceId);
}  // namespace UniqueDeviceName
