// One area of the configuration module's requests (PTZ, device logs,
// firmware upgrade): the module hands each request of the area to its
// handler on the module thread.
#pragma once

#include "core/ProcessMessage.h"

class ConfigRequestHandler {
 public:
  // The answer of a request the handler does not serve.
  static constexpr int kNotSupported = -25;

  virtual ~ConfigRequestHandler() = default;
  // Returns the request's result: 0 when the handler answered it itself (or
  // will, after a login), any other value is answered by the bus with a reply
  // that carries it.
  virtual int handle(const ProcessMessage& request) = 0;
};
