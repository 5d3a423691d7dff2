// One SOAP answer: checks the HTTP status and the envelope, and turns a SOAP
// fault into a library error code. The parsed document lives as long as the
// object; response() points into it.
#pragma once

#include <tinyxml2.h>

#include <string>
#include <string_view>

namespace camlex {

class SoapReply {
 public:
  // Elements a reply may hold: far above any real answer within the size limit.
  static constexpr int kMaxElements = 200000;

  // 0 and the response element for a well-formed answer, else a CamlexError:
  // CAMLEX_ERR_PASSWORD for refused credentials, CAMLEX_ERR_NOT_SUPPORTED for
  // an unknown action or service, CAMLEX_ERR_DEVICE_FAULT for other faults,
  // CAMLEX_ERR_BAD_REPLY for anything malformed.
  int parse(int httpStatus, std::string_view body);

  // The first element of the Body (the action's response); null before a successful parse.
  const tinyxml2::XMLElement* response() const { return m_response; }
  // Local names of a fault's code and subcodes, joined by '/', for logs.
  const std::string& faultText() const { return m_faultText; }

 private:
  int faultError(const tinyxml2::XMLElement* fault);

  tinyxml2::XMLDocument m_doc;
  const tinyxml2::XMLElement* m_response = nullptr;
  std::string m_faultText;
};

}  // namespace camlex
