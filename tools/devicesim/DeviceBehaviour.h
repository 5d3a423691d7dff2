// How a simulated device misbehaves, switched at run time by the control
// interface. Every field is read by serving threads without a lock.
#pragma once

#include <atomic>

namespace devicesim {

enum class LoginRefusal { None, Password, User, Locked, Blacklist, Timeout };

struct DeviceBehaviour {
  std::atomic<LoginRefusal> refusal{LoginRefusal::None};
  std::atomic<bool> silent{false};          // read everything, answer nothing, stream nothing
  std::atomic<int> delayMs{0};              // before every answer
  std::atomic<bool> stallDownloads{false};  // downloads send nothing more; their connections stay open
};

}  // namespace devicesim
