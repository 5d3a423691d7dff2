// The SOAP side of a simulated ONVIF camera: takes an HTTP request, checks
// the envelope and the WS-UsernameToken (GetSystemDateAndTime alone answers
// without one, as ONVIF asks), lets SimActions answer and wraps the answer or
// fault in an envelope. Tests can replace the answer to an action with any
// bytes (malformed, truncated, oversized) or with silence.
// Any thread.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "SimActions.h"
#include "SimHttpServer.h"
#include "SimTokenCheck.h"

namespace onvifsim {

class SoapService {
 public:
  SoapService(const SimConfig& config, SimActions& actions, SimReceivedLog& log);

  SimHttpReply handle(const TextRequest& request);

  // The next `times` requests of the action (-1: all) get this reply.
  void setReplyOverride(const std::string& action, SimHttpReply reply, int times);
  void clearReplyOverrides();

  static std::string fault(const SimFault& fault);

 private:
  bool takeOverride(const std::string& action, SimHttpReply& reply);

  SimActions& m_actions;
  SimReceivedLog& m_log;
  SimTokenCheck m_tokens;
  std::mutex m_mutex;
  std::map<std::string, std::pair<SimHttpReply, int>> m_overrides;
};

}  // namespace onvifsim
