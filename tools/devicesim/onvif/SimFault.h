// A SOAP fault the simulated camera sends instead of an answer.
#pragma once

#include <string>

namespace onvifsim {

struct SimFault {
  bool sender = true;   // env:Sender (HTTP 400) or env:Receiver (HTTP 500)
  std::string subcode;  // "ter:ActionNotSupported" ...
  std::string reason;
};

}  // namespace onvifsim
