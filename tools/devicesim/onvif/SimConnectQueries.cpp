/*
 * Answers the read-only queries ONVIF clients send on connecting, writing each response body from
 * the camera's configuration. A caller asks answers() whether an action belongs here, then calls
 * answer(), which passes it to one private writer. Writers push elements straight into the
 * caller's XMLPrinter, so each OpenElement needs its CloseElement in the right order. Only the
 * trt, tds, tev, tt and wsnt names are used, not declared, so an enclosing element has to bind
 * those prefixes. The configuration is held by reference and must outlive the object.
 */
#include "SimConnectQueries.h"

#include <algorithm>

#include "SimXml.h"

namespace onvifsim {

using simxml::child;
using simxml::element;
using simxml::text;
using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

namespace {

// The NTP server the camera says it uses: its own loopback, so a client
// that takes it up contacts nothing outside.
constexpr const char* kNtpServer = "127.0.0.1";

// One topic of the event properties: its source item and its data item.
void topic(XMLPrinter& out, const char* name, const char* sourceName, const char* sourceType,
           const char* dataName) {
  // The wstop and xs prefixes used here are bound on the TopicSet element that eventProperties
  // opens, so a topic must be written inside it.
  out.OpenElement(name);
  out.PushAttribute("wstop:topic", "true");
  out.OpenElement("tt:MessageDescription");
  out.PushAttribute("IsProperty", "true");
  out.OpenElement("tt:Source");
  out.OpenElement("tt:SimpleItemDescription");
  out.PushAttribute("Name", sourceName);
  out.PushAttribute("Type", sourceType);
  out.CloseElement();
  out.CloseElement();
  out.OpenElement("tt:Data");
  out.OpenElement("tt:SimpleItemDescription");
  out.PushAttribute("Name", dataName);
  out.PushAttribute("Type", "xs:boolean");
  out.CloseElement();
  out.CloseElement();
  out.CloseElement();
  out.CloseElement();
}

}  // namespace

// This list and the branches of answer() name the same actions. A new query needs an entry in
// both, or it is either never routed here or ends in the ActionNotSupported fault.
bool SimConnectQueries::answers(const std::string& action) {
  return action == "GetVideoSources" || action == "GetScopes" || action == "GetHostname" ||
         action == "GetNTP" || action == "GetSnapshotUri" || action == "GetEventProperties";
}

// On false only the fault is filled in and nothing has been written to the printer, so the caller
// can still send a fault instead. The request is read for GetSnapshotUri alone.
bool SimConnectQueries::answer(const std::string& action, const XMLElement* request,
                               const std::string& httpBase, XMLPrinter& out, SimFault& fault) const {
  if (action == "GetVideoSources")
    videoSources(out);
  else if (action == "GetScopes")
    scopes(out);
  else if (action == "GetHostname")
    hostname(out);
  else if (action == "GetNTP")
    ntp(out);
  else if (action == "GetSnapshotUri")
    return snapshotUri(request, httpBase, out, fault);
  else if (action == "GetEventProperties")
    eventProperties(out);
  else {
    // Reached only for an action that answers() would have turned down; false in the first field
    // makes it a Receiver fault, sent with HTTP 500.
    fault = {false, "ter:ActionNotSupported", "Action not supported"};
    return false;
  }
  return true;
}

// Sources are reported as configured: an empty list gives a response without any VideoSources
// element, since the defaults are not filled in here.
void SimConnectQueries::videoSources(XMLPrinter& out) const {
  out.OpenElement("trt:GetVideoSourcesResponse");
  for (const SimVideoSource& source : m_config.sources) {
    // A source delivers what its largest profile shows.
    int width = 0, height = 0, fps = 0;
    for (const SimProfile& p : source.profiles) {
      // Size is compared by area, and on a tie the earlier profile stays. With 640x360 (230400)
      // and 320x180 (57600) the source reports 640x360.
      if (p.width * p.height > width * height) {
        width = p.width;
        height = p.height;
      }
      // The frame rate is the highest of all profiles, not that of the largest: 640x360 at 15
      // beside 320x180 at 25 gives 640x360 at 25. A source without profiles reports zeros.
      fps = std::max(fps, p.fps);
    }
    out.OpenElement("trt:VideoSources");
    out.PushAttribute("token", source.token.c_str());
    element(out, "tt:Framerate", std::to_string(fps));
    out.OpenElement("tt:Resolution");
    element(out, "tt:Width", std::to_string(width));
    element(out, "tt:Height", std::to_string(height));
    out.CloseElement();
    out.CloseElement();
  }
  out.CloseElement();
}

void SimConnectQueries::scopes(XMLPrinter& out) const {
  out.OpenElement("tds:GetScopesResponse");
  for (const std::string& scope : scopesOf(m_config)) {
    out.OpenElement("tds:Scopes");
    element(out, "tt:ScopeDef", "Fixed");
    element(out, "tt:ScopeItem", scope);
    out.CloseElement();
  }
  out.CloseElement();
}

void SimConnectQueries::hostname(XMLPrinter& out) const {
  out.OpenElement("tds:GetHostnameResponse");
  out.OpenElement("tds:HostnameInformation");
  element(out, "tt:FromDHCP", "false");
  element(out, "tt:Name", hostnameOf(m_config));
  out.CloseElement();
  out.CloseElement();
}

void SimConnectQueries::ntp(XMLPrinter& out) const {
  out.OpenElement("tds:GetNTPResponse");
  out.OpenElement("tds:NTPInformation");
  element(out, "tt:FromDHCP", "false");
  out.OpenElement("tt:NTPManual");
  element(out, "tt:Type", "IPv4");
  element(out, "tt:IPv4Address", kNtpServer);
  out.CloseElement();
  out.CloseElement();
  out.CloseElement();
}

// The one query that can fail on its input. A request without a ProfileToken yields an empty token
// and goes through the same lookup as an unknown one.
bool SimConnectQueries::snapshotUri(const XMLElement* request, const std::string& httpBase, XMLPrinter& out,
                                    SimFault& fault) const {
  const std::string token = text(child(request, "ProfileToken"));
  if (!findProfile(m_config, token)) {
    fault = {true, "ter:InvalidArgVal/ter:NoProfile", "No such profile"};
    return false;
  }
  out.OpenElement("trt:GetSnapshotUriResponse");
  simxml::mediaUri(out, httpBase + kSnapshotPath + token);
  out.CloseElement();
  return true;
}

void SimConnectQueries::eventProperties(XMLPrinter& out) const {
  out.OpenElement("tev:GetEventPropertiesResponse");
  element(out, "tev:TopicNamespaceLocation", "http://www.onvif.org/onvif/ver10/topics/topicns.xml");
  element(out, "wsnt:FixedTopicSet", "true");
  out.OpenElement("wstop:TopicSet");
  out.PushAttribute("xmlns:wstop", "http://docs.oasis-open.org/wsn/t-1");
  out.PushAttribute("xmlns:tns1", "http://www.onvif.org/ver10/topics");
  out.PushAttribute("xmlns:xs", "http://www.w3.org/2001/XMLSchema");
  out.OpenElement("tns1:VideoSource");
  topic(out, "tns1:MotionAlarm", "Source", "tt:ReferenceToken", "State");
  out.CloseElement();
  // The input topic is announced only if the camera has a digital input; the motion topic above
  // does not depend on the configuration.
  if (m_config.digitalInputs > 0) {
    out.OpenElement("tns1:Device");
    out.OpenElement("tns1:Trigger");
    topic(out, "tns1:DigitalInput", "InputToken", "tt:ReferenceToken", "LogicalState");
    out.CloseElement();
    out.CloseElement();
  }
  out.CloseElement();
  element(out, "wsnt:TopicExpressionDialect", "http://www.onvif.org/ver10/tev/topicExpression/ConcreteSet");
  element(out, "wsnt:TopicExpressionDialect", "http://docs.oasis-open.org/wsn/t-1/TopicExpression/Concrete");
  element(out, "tev:MessageContentFilterDialect",
          "http://www.onvif.org/ver10/tev/messageContentFilter/ItemFilter");
  element(out, "tev:MessageContentSchemaLocation", "http://www.onvif.org/onvif/ver10/schema/onvif.xsd");
  out.CloseElement();
}

}  // namespace onvifsim
