/*
 * Turns an HTTP status and a body into either a response element or one error code. parse() clears
 * the previous result, parses the body, limits its element count and looks for the first element
 * in Body. A Fault goes to faultError(), whose verdict replaces the one the HTTP status would
 * give. Pointers from response() end with the next parse(), since that clears the document.
 */
#include "SoapReply.h"

#include "XmlAccess.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

namespace {

constexpr int kHttpOk = 200;
constexpr int kHttpUnauthorized = 401;
constexpr int kHttpForbidden = 403;
constexpr int kHttpNotFound = 404;
constexpr int kHttpMethodNotAllowed = 405;
// A fault code's local name is short; longer texts are not codes.
constexpr size_t kMaxCodeText = 128;
constexpr int kMaxSubcodeDepth = 4;

// Walks in document order through child, sibling and parent links and never leaves the subtree of
// e. It stops at limit + 1, which is enough for the caller to see that the limit is exceeded.
int countElements(const tinyxml2::XMLElement* e, int limit) {
  int count = 0;
  // Iterative walk: a deep document must not exhaust the stack.
  const tinyxml2::XMLNode* node = e;
  while (node) {
    if (node->ToElement() && ++count > limit) return count;
    if (node->FirstChild()) {
      node = node->FirstChild();
      continue;
    }
    while (node && node != e && !node->NextSibling()) node = node->Parent();
    if (!node || node == e) break;
    node = node->NextSibling();
  }
  return count;
}

}  // namespace

// Collects the code names into m_faultText and picks the error from them. For example, "s:Sender"
// with subcode "ter:NotAuthorized" logs "Sender/NotAuthorized" and gives CAMLEX_ERR_PASSWORD.
int SoapReply::faultError(const tinyxml2::XMLElement* fault) {
  // SOAP 1.2: Code/Value, Code/Subcode/Value ...; SOAP 1.1: faultcode.
  std::string value;
  bool notAuthorized = false, notSupported = false;
  auto note = [&](const std::string& code) {
    const std::string_view name = xml::localName(code.c_str());
    if (!m_faultText.empty()) m_faultText += '/';
    m_faultText.append(name);
    if (name == "NotAuthorized" || name == "FailedAuthentication" || name == "InvalidSecurityToken" ||
        name == "FailedCheck")
      notAuthorized = true;
    if (name == "ActionNotSupported" || name == "ServiceNotSupported" || name == "NotSupported")
      notSupported = true;
  };
  const tinyxml2::XMLElement* code = xml::child(fault, "Code");
  // The bound covers the Code and up to three nested Subcodes; deeper ones are ignored.
  for (int depth = 0; code && depth < kMaxSubcodeDepth; ++depth) {
    if (!xml::text(xml::child(code, "Value"), kMaxCodeText, value)) return CAMLEX_ERR_BAD_REPLY;
    note(value);
    code = xml::child(code, "Subcode");
  }
  if (const tinyxml2::XMLElement* old = xml::child(fault, "faultcode")) {
    if (!xml::text(old, kMaxCodeText, value)) return CAMLEX_ERR_BAD_REPLY;
    note(value);
  }
  // Refused credentials take precedence when a fault carries both kinds of code.
  if (notAuthorized) return CAMLEX_ERR_PASSWORD;
  if (notSupported) return CAMLEX_ERR_NOT_SUPPORTED;
  return CAMLEX_ERR_DEVICE_FAULT;
}

int SoapReply::parse(int httpStatus, std::string_view body) {
  // The pointer is dropped first because Clear() destroys the nodes it points to.
  m_response = nullptr;
  m_faultText.clear();
  m_doc.Clear();
  // A body that does not parse is no error yet: a 401 with an HTML page must still be reported as
  // a refused login.
  const bool parsed = !body.empty() && m_doc.Parse(body.data(), body.size()) == tinyxml2::XML_SUCCESS;
  const tinyxml2::XMLElement* envelope = parsed ? m_doc.RootElement() : nullptr;
  if (envelope && xml::localName(envelope->Name()) != "Envelope") envelope = nullptr;
  if (envelope && countElements(envelope, kMaxElements) > kMaxElements) return CAMLEX_ERR_BAD_REPLY;
  const tinyxml2::XMLElement* soapBody = xml::child(envelope, "Body");
  const tinyxml2::XMLElement* first = soapBody ? soapBody->FirstChildElement() : nullptr;

  // The fault comes before the status because it says more: a status 500 with NotAuthorized is a
  // password error, not a device fault.
  if (first && xml::localName(first->Name()) == "Fault") return faultError(first);
  if (httpStatus == kHttpUnauthorized || httpStatus == kHttpForbidden) return CAMLEX_ERR_PASSWORD;
  if (httpStatus == kHttpNotFound || httpStatus == kHttpMethodNotAllowed) return CAMLEX_ERR_NOT_SUPPORTED;
  if (httpStatus != kHttpOk) return httpStatus >= 500 ? CAMLEX_ERR_DEVICE_FAULT : CAMLEX_ERR_BAD_REPLY;
  if (!first) return CAMLEX_ERR_BAD_REPLY;
  m_response = first;
  return 0;
}

}  // namespace camlex
