// One accepted connection of a simulated device and the thread serving it.
#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "vornet/CWireConnection.h"

namespace devicesim {

struct SimConnection {
  enum class Kind { Unknown, Control, Media };

  vornet::CWireConnection wire;
  std::thread thread;
  std::atomic<bool> done{false};
  std::atomic<bool> stop{false};
  std::atomic<Kind> kind{Kind::Unknown};
  std::string peer;
  // Control: the session's token once logged in. Media: the owning session's token.
  std::string token;
  std::atomic<bool> alarms{false};
  // Media only.
  int channel = 0;
  int stream = 0;
  std::atomic<bool> refresh{false};

  // Ends the connection: the serving thread sees stop or a closed socket.
  void close() {
    stop = true;
    wire.shutdown();
  }
};

}  // namespace devicesim
