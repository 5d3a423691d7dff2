/*
 * Turns one HTTP request into one SOAP reply in a fixed order: parse, log the action, try a test's
 * override, check the token, then let the actions write the body. Replies built here share one
 * envelope, which one helper opens and another closes around whatever was printed in between. The
 * mutex guards the override map alone, so it is not held while an action is answered.
 */
#include "SoapService.h"

#include <string_view>

#include "SimXml.h"

namespace onvifsim {

using simxml::child;
using simxml::localName;

using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

namespace {

constexpr const char* kSoapType = "application/soap+xml; charset=utf-8";

// Leaves Envelope and Body open for the caller to print into. The prefixes declared here are the
// ones the printed elements and fault codes rely on.
void openEnvelope(XMLPrinter& out) {
  out.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  out.OpenElement("s:Envelope");
  out.PushAttribute("xmlns:s", "http://www.w3.org/2003/05/soap-envelope");
  out.PushAttribute("xmlns:tt", "http://www.onvif.org/ver10/schema");
  out.PushAttribute("xmlns:tds", "http://www.onvif.org/ver10/device/wsdl");
  out.PushAttribute("xmlns:trt", "http://www.onvif.org/ver10/media/wsdl");
  out.PushAttribute("xmlns:tptz", "http://www.onvif.org/ver20/ptz/wsdl");
  out.PushAttribute("xmlns:tev", "http://www.onvif.org/ver10/events/wsdl");
  out.PushAttribute("xmlns:wsnt", "http://docs.oasis-open.org/wsn/b-2");
  out.PushAttribute("xmlns:wsa", "http://www.w3.org/2005/08/addressing");
  out.PushAttribute("xmlns:ter", "http://www.onvif.org/ver10/error");
  out.OpenElement("s:Body");
}

// Closes Body, then Envelope, so the caller must have closed every element it opened itself.
// CStrSize() counts the terminating null, which must not end up in the HTTP body.
std::string closeEnvelope(XMLPrinter& out) {
  out.CloseElement();
  out.CloseElement();
  return std::string(out.CStr(), out.CStrSize() > 0 ? out.CStrSize() - 1 : 0);
}

}  // namespace

SoapService::SoapService(const SimConfig& config, SimActions& actions, SimReceivedLog& log)
    : m_actions(actions), m_log(log), m_tokens(config.user, config.password, config.tokenWindowSeconds) {}

std::string SoapService::fault(const SimFault& f) {
  XMLPrinter out(nullptr, true);
  openEnvelope(out);
  out.OpenElement("s:Fault");
  out.OpenElement("s:Code");
  out.OpenElement("s:Value");
  out.PushText(f.sender ? "s:Sender" : "s:Receiver");
  out.CloseElement();
  // "a/b" nests a second subcode.
  std::string_view rest = f.subcode;
  // With "a/b" the first pass opens a Subcode for a and leaves it open, the second opens one for b
  // inside it, and depth 2 then closes both. An empty subcode writes none.
  int depth = 0;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string code(rest.substr(0, slash));
    out.OpenElement("s:Subcode");
    out.OpenElement("s:Value");
    out.PushText(code.c_str());
    out.CloseElement();
    ++depth;
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
  }
  while (depth-- > 0) out.CloseElement();
  out.CloseElement();
  out.OpenElement("s:Reason");
  out.OpenElement("s:Text");
  out.PushAttribute("xml:lang", "en");
  out.PushText(f.reason.c_str());
  out.CloseElement();
  out.CloseElement();
  out.CloseElement();
  return closeEnvelope(out);
}

// Replaces any earlier override of the action, its remaining count included.
void SoapService::setReplyOverride(const std::string& action, SimHttpReply reply, int times) {
  std::lock_guard lock(m_mutex);
  m_overrides[action] = {std::move(reply), times};
}

void SoapService::clearReplyOverrides() {
  std::lock_guard lock(m_mutex);
  m_overrides.clear();
}

// A count of 2 goes 2, 1, 0 and the third request gets the real answer; a negative count is never
// lowered, so it lasts until cleared or replaced.
bool SoapService::takeOverride(const std::string& action, SimHttpReply& reply) {
  std::lock_guard lock(m_mutex);
  auto it = m_overrides.find(action);
  if (it == m_overrides.end() || it->second.second == 0) return false;
  reply = it->second.first;
  if (it->second.second > 0) --it->second.second;
  return true;
}

SimHttpReply SoapService::handle(const TextRequest& request) {
  SimHttpReply reply;
  tinyxml2::XMLDocument doc;
  const XMLElement* envelope = nullptr;
  if (request.method == "POST" &&
      doc.Parse(request.body.data(), request.body.size()) == tinyxml2::XML_SUCCESS)
    envelope = doc.RootElement();
  const XMLElement* body = child(envelope, "Body");
  const XMLElement* action = body ? body->FirstChildElement() : nullptr;
  // Reached by a request that is not a POST, by unparsable XML and by a Body without a child
  // element; none of these is logged as an action.
  if (!action) {
    reply.raw = SimHttpServer::response(400, "Bad Request", kSoapType,
                                        fault({true, "ter:WellFormed", "Not a SOAP request"}));
    return reply;
  }
  const std::string name(localName(action->Name()));
  m_log.addAction(name);
  // Comes before the token check, so an override is served whatever credentials the request
  // carries, and no authentication failure is logged for it.
  if (takeOverride(name, reply)) return reply;

  if (name != "GetSystemDateAndTime" && !m_tokens.check(envelope, m_actions.deviceNow())) {
    m_log.addAuthFailure();
    reply.raw = SimHttpServer::response(400, "Bad Request", kSoapType,
                                        fault({true, "ter:NotAuthorized", "Sender not authorized"}));
    return reply;
  }
  XMLPrinter out(nullptr, true);
  openEnvelope(out);
  SimFault problem;
  const std::string path = request.target;
  // On failure the partly printed envelope in out is dropped, because fault() builds a complete
  // one of its own.
  if (!m_actions.answer(action, path, out, problem)) {
    reply.raw =
        SimHttpServer::response(problem.sender ? 400 : 500, problem.sender ? "Bad Request" : "Internal Error",
                                kSoapType, fault(problem));
    return reply;
  }
  reply.raw = SimHttpServer::response(200, "OK", kSoapType, closeEnvelope(out));
  return reply;
}

}  // namespace onvifsim
