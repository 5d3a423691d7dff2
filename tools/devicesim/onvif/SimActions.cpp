/*
 * Turns one parsed ONVIF request into the body of its reply. answer() picks a writer by the name
 * of the request element; the writer either adds a response element to the printer and succeeds,
 * or fills in the fault and returns false. Most content comes from the constant configuration.
 * What requests can change is the clock offset, the presets and the subscriptions: the offset is
 * atomic, the other two are guarded by m_mutex. setPorts() has to run before replies carry usable
 * addresses, since the ports start at 0.
 */
#include "SimActions.h"

#include <string_view>

#include "SimXml.h"

namespace onvifsim {

using simxml::child;
using simxml::element;
using simxml::localName;
using simxml::text;

using tinyxml2::XMLElement;
using tinyxml2::XMLPrinter;

namespace {

// Empty text gives -1, which lies outside each range checked in setSystemDateAndTime(). An empty
// field is therefore not taken for 0, a valid hour, minute or second.
int number(const XMLElement* e) {
  const std::string t = text(e);
  return t.empty() ? -1 : std::atoi(t.c_str());
}

// Any codec other than H265 is reported as H264.
const char* codecName(framehead::VideoCodec codec) {
  return codec == framehead::VideoCodec::H265 ? "H265" : "H264";
}

void dateTime(XMLPrinter& out, const char* name, const std::tm& t) {
  out.OpenElement(name);
  out.OpenElement("tt:Time");
  element(out, "tt:Hour", std::to_string(t.tm_hour));
  element(out, "tt:Minute", std::to_string(t.tm_min));
  element(out, "tt:Second", std::to_string(t.tm_sec));
  out.CloseElement();
  out.OpenElement("tt:Date");
  // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 is written as
  // 2024 and 1. setSystemDateAndTime() does the reverse.
  element(out, "tt:Year", std::to_string(t.tm_year + 1900));
  element(out, "tt:Month", std::to_string(t.tm_mon + 1));
  element(out, "tt:Day", std::to_string(t.tm_mday));
  out.CloseElement();
  out.CloseElement();
}

}  // namespace

// The ports are atomic because requests on other threads may be building addresses from them at
// the same time.
void SimActions::setPorts(uint16_t httpPort, uint16_t rtspPort) {
  m_httpPort = httpPort;
  m_rtspPort = rtspPort;
}

// The path has to bring its own leading slash. An empty path gives the bare base address, which
// answer() hands to m_queries.
std::string SimActions::serviceUrl(const std::string& path) const {
  return "http://" + m_config.address + ":" + std::to_string(m_httpPort.load()) + path;
}

// With needPtz, the token must belong to the first profile of its source and the camera must have
// PTZ. For the default sources profile_main passes and profile_sub does not. profiles() applies
// the same rule when it announces PTZ, so change both together.
bool SimActions::knownProfile(const std::string& token, bool needPtz) const {
  for (const SimVideoSource& source : m_config.sources)
    for (size_t i = 0; i < source.profiles.size(); ++i)
      if (source.profiles[i].token == token) return !needPtz || (m_config.ptz && i == 0);
  return false;
}

void SimActions::deviceInformation(XMLPrinter& out) const {
  out.OpenElement("tds:GetDeviceInformationResponse");
  element(out, "tds:Manufacturer", m_config.manufacturer);
  element(out, "tds:Model", m_config.model);
  element(out, "tds:FirmwareVersion", m_config.firmwareVersion);
  element(out, "tds:SerialNumber", m_config.serialNumber);
  element(out, "tds:HardwareId", m_config.hardwareId);
  out.CloseElement();
}

void SimActions::systemDateAndTime(XMLPrinter& out) const {
  // Uses the simulated clock, so a time set by a client shows up in the next answer. events()
  // stamps its replies from the same clock.
  const std::time_t now = deviceNow();
  std::tm utc{};
  gmtime_r(&now, &utc);
  out.OpenElement("tds:GetSystemDateAndTimeResponse");
  out.OpenElement("tds:SystemDateAndTime");
  element(out, "tt:DateTimeType", "Manual");
  element(out, "tt:DaylightSavings", "false");
  out.OpenElement("tt:TimeZone");
  element(out, "tt:TZ", "UTC+00:00");
  out.CloseElement();
  dateTime(out, "tt:UTCDateTime", utc);
  out.CloseElement();
  out.CloseElement();
}

// Handles a clock command in three steps: collect the fields, check and apply them if the type is
// Manual, then log them. Any other type leaves the clock alone and skips the range checks, so its
// record may hold -1 for fields without text. A rejected command is not logged.
bool SimActions::setSystemDateAndTime(const XMLElement* request, XMLPrinter& out, SimFault& fault) {
  TimeRecord record;
  record.dateTimeType = text(child(request, "DateTimeType"));
  record.zone = text(child(child(request, "TimeZone"), "TZ"));
  const XMLElement* when = child(request, "UTCDateTime");
  const XMLElement* date = child(when, "Date");
  const XMLElement* time = child(when, "Time");
  record.year = number(child(date, "Year"));
  record.month = number(child(date, "Month"));
  record.day = number(child(date, "Day"));
  record.hour = number(child(time, "Hour"));
  record.minute = number(child(time, "Minute"));
  record.second = number(child(time, "Second"));
  if (record.dateTimeType == "Manual") {
    // The second may be 60 to admit a leap second; timegm carries it over into the next minute.
    if (record.year < 1970 || record.month < 1 || record.month > 12 || record.day < 1 || record.day > 31 ||
        record.hour < 0 || record.hour > 23 || record.minute < 0 || record.minute > 59 || record.second < 0 ||
        record.second > 60) {
      fault = {true, "ter:InvalidArgVal/ter:InvalidDateTime", "Invalid date or time"};
      return false;
    }
    std::tm tm{};
    tm.tm_year = record.year - 1900;
    tm.tm_mon = record.month - 1;
    tm.tm_mday = record.day;
    tm.tm_hour = record.hour;
    tm.tm_min = record.minute;
    tm.tm_sec = record.second;
    // Keeps the difference to the host clock rather than the time itself, so the simulated clock
    // goes on running. Set to 5000 while the host is at 2000, the offset is 3000, and ten seconds
    // later deviceNow() gives 5010. timegm reads the fields as UTC, where mktime would apply the
    // host's zone.
    m_clockOffset = static_cast<long long>(timegm(&tm)) - static_cast<long long>(std::time(nullptr));
  }
  m_log.addTime(record);
  out.OpenElement("tds:SetSystemDateAndTimeResponse");
  out.CloseElement();
  return true;
}

// Each OpenElement here needs its CloseElement at the same depth, or the elements that follow end
// up nested in the wrong parent.
void SimActions::capabilities(XMLPrinter& out) const {
  out.OpenElement("tds:GetCapabilitiesResponse");
  out.OpenElement("tds:Capabilities");
  out.OpenElement("tt:Device");
  element(out, "tt:XAddr", serviceUrl("/onvif/device_service"));
  out.OpenElement("tt:IO");
  element(out, "tt:InputConnectors", std::to_string(m_config.digitalInputs));
  element(out, "tt:RelayOutputs", std::to_string(m_config.relayOutputs));
  out.CloseElement();
  out.CloseElement();
  out.OpenElement("tt:Events");
  element(out, "tt:XAddr", serviceUrl("/onvif/events_service"));
  element(out, "tt:WSSubscriptionPolicySupport", "false");
  element(out, "tt:WSPullPointSupport", "true");
  out.CloseElement();
  out.OpenElement("tt:Media");
  element(out, "tt:XAddr", serviceUrl("/onvif/media_service"));
  out.OpenElement("tt:StreamingCapabilities");
  element(out, "tt:RTPMulticast", "false");
  element(out, "tt:RTP_TCP", "true");
  element(out, "tt:RTP_RTSP_TCP", "true");
  out.CloseElement();
  out.CloseElement();
  // The PTZ entry appears under the same condition as in services(), so both answers describe the
  // same camera.
  if (m_config.ptz) {
    out.OpenElement("tt:PTZ");
    element(out, "tt:XAddr", serviceUrl("/onvif/ptz_service"));
    out.CloseElement();
  }
  out.CloseElement();
  out.CloseElement();
}

void SimActions::services(XMLPrinter& out) const {
  out.OpenElement("tds:GetServicesResponse");
  // Writes one service entry. With io set it also nests the connector counts, which are used for
  // the device IO service.
  auto service = [&](const char* space, const char* path, bool io) {
    out.OpenElement("tds:Service");
    element(out, "tds:Namespace", space);
    element(out, "tds:XAddr", serviceUrl(path));
    if (io) {
      out.OpenElement("tds:Capabilities");
      out.OpenElement("tmd:Capabilities");
      // Attributes must follow OpenElement directly, before any child or text, because the printer
      // still has the start tag open at that point. The tmd prefix is declared on the very element
      // that uses it.
      out.PushAttribute("xmlns:tmd", "http://www.onvif.org/ver10/deviceIO/wsdl");
      out.PushAttribute("VideoSources", static_cast<int>(m_config.sources.size()));
      out.PushAttribute("RelayOutputs", m_config.relayOutputs);
      out.PushAttribute("DigitalInputs", m_config.digitalInputs);
      out.CloseElement();
      out.CloseElement();
    }
    out.OpenElement("tds:Version");
    element(out, "tt:Major", "2");
    element(out, "tt:Minor", "0");
    out.CloseElement();
    out.CloseElement();
  };
  service("http://www.onvif.org/ver10/device/wsdl", "/onvif/device_service", false);
  service("http://www.onvif.org/ver10/media/wsdl", "/onvif/media_service", false);
  service("http://www.onvif.org/ver10/events/wsdl", "/onvif/events_service", false);
  service("http://www.onvif.org/ver10/deviceIO/wsdl", "/onvif/deviceio_service", true);
  if (m_config.ptz) service("http://www.onvif.org/ver20/ptz/wsdl", "/onvif/ptz_service", false);
  out.CloseElement();
}

// Writes a profile element for each profile of each source, in configuration order. Configuration
// tokens are built from the source and profile tokens: with the defaults they are
// vsc_video_source_0 and vec_profile_main.
void SimActions::profiles(XMLPrinter& out) const {
  out.OpenElement("trt:GetProfilesResponse");
  for (const SimVideoSource& source : m_config.sources) {
    for (size_t i = 0; i < source.profiles.size(); ++i) {
      const SimProfile& p = source.profiles[i];
      out.OpenElement("trt:Profiles");
      out.PushAttribute("token", p.token.c_str());
      out.PushAttribute("fixed", "true");
      element(out, "tt:Name", p.name);
      out.OpenElement("tt:VideoSourceConfiguration");
      out.PushAttribute("token", ("vsc_" + source.token).c_str());
      element(out, "tt:Name", "source " + source.token);
      // The profiles of a source share its source configuration, so the use count is their number,
      // 2 for the default source. An encoder configuration belongs to a single profile and reports
      // 1.
      element(out, "tt:UseCount", std::to_string(source.profiles.size()));
      element(out, "tt:SourceToken", source.token);
      out.CloseElement();
      out.OpenElement("tt:VideoEncoderConfiguration");
      out.PushAttribute("token", ("vec_" + p.token).c_str());
      element(out, "tt:Name", "encoder " + p.token);
      element(out, "tt:UseCount", "1");
      element(out, "tt:Encoding", codecName(p.codec));
      out.OpenElement("tt:Resolution");
      element(out, "tt:Width", std::to_string(p.width));
      element(out, "tt:Height", std::to_string(p.height));
      out.CloseElement();
      element(out, "tt:Quality", "4");
      out.OpenElement("tt:RateControl");
      element(out, "tt:FrameRateLimit", std::to_string(p.fps));
      element(out, "tt:EncodingInterval", "1");
      element(out, "tt:BitrateLimit", std::to_string(p.bitrateKbps));
      out.CloseElement();
      out.CloseElement();
      // Must match knownProfile(): a profile announced with PTZ here is one that ptz() accepts.
      if (m_config.ptz && i == 0) {
        out.OpenElement("tt:PTZConfiguration");
        out.PushAttribute("token", "ptz_0");
        element(out, "tt:Name", "ptz");
        element(out, "tt:UseCount", "1");
        element(out, "tt:NodeToken", "ptznode_0");
        out.CloseElement();
      }
      out.CloseElement();
    }
  }
  out.CloseElement();
}

bool SimActions::streamUri(const XMLElement* request, XMLPrinter& out, SimFault& fault) const {
  const std::string token = text(child(request, "ProfileToken"));
  if (!knownProfile(token, false)) {
    fault = {true, "ter:InvalidArgVal/ter:NoProfile", "No such profile"};
    return false;
  }
  // A configured host replaces the camera's own address in the stream URI; the port and path stay
  // the same.
  const std::string host = m_config.streamUriHost.empty() ? m_config.address : m_config.streamUriHost;
  out.OpenElement("trt:GetStreamUriResponse");
  // A configured URI is sent as it stands for any known profile. Otherwise the address ends in
  // /media/ and the token, the form from which the RTSP session reads the token back.
  simxml::mediaUri(out, m_config.streamUri.empty()
                            ? "rtsp://" + host + ":" + std::to_string(m_rtspPort.load()) + "/media/" + token
                            : m_config.streamUri);
  out.CloseElement();
  return true;
}

// Handles the PTZ actions, all of which need a PTZ profile. Moves and stops drive nothing: they
// are logged and confirmed. Preset actions work on m_presets. GetPresets and SetPreset write their
// own replies and return early, while the others share the empty response at the end.
bool SimActions::ptz(const std::string& action, const XMLElement* request, XMLPrinter& out, SimFault& fault) {
  PtzRecord record;
  record.action = action;
  record.profile = text(child(request, "ProfileToken"));
  if (!m_config.ptz || !knownProfile(record.profile, true)) {
    fault = {true, "ter:InvalidArgVal/ter:NoPTZProfile", "No PTZ profile"};
    return false;
  }
  // Held to the end, so commands are logged in the order in which they changed the presets.
  std::lock_guard lock(m_mutex);
  if (action == "ContinuousMove") {
    const XMLElement* velocity = child(request, "Velocity");
    const XMLElement* panTilt = child(velocity, "PanTilt");
    const XMLElement* zoom = child(velocity, "Zoom");
    if (panTilt) {
      // Attribute() returns null for a missing attribute, and a std::string must not be assigned
      // from null. The text is recorded as sent, without conversion to a number.
      record.pan = panTilt->Attribute("x") ? panTilt->Attribute("x") : "";
      record.tilt = panTilt->Attribute("y") ? panTilt->Attribute("y") : "";
    }
    if (zoom) record.zoom = zoom->Attribute("x") ? zoom->Attribute("x") : "";
  } else if (action == "GetPresets") {
    // Reading the presets changes nothing, so this branch returns without a log entry.
    out.OpenElement("tptz:GetPresetsResponse");
    for (const auto& [token, name] : m_presets) {
      out.OpenElement("tptz:Preset");
      out.PushAttribute("token", token.c_str());
      element(out, "tt:Name", name);
      out.CloseElement();
    }
    out.CloseElement();
    return true;
  } else if (action == "SetPreset") {
    record.preset = text(child(request, "PresetToken"));
    record.presetName = text(child(request, "PresetName"));
    // A token in the request means overwriting, so it has to exist already; new presets are made
    // by leaving it out.
    if (!record.preset.empty() && !m_presets.count(record.preset)) {
      fault = {true, "ter:InvalidArgVal/ter:NoToken", "No such preset"};
      return false;
    }
    std::string token = record.preset;
    // Gives P1, P2 and so on. The counter does not go back when a preset is removed, so a token is
    // not handed out twice.
    if (token.empty()) token = "P" + std::to_string(m_nextPreset++);
    // Without a name the preset is called by its token, also when an existing one is overwritten.
    m_presets[token] = record.presetName.empty() ? token : record.presetName;
    // The record keeps the token from the request, so it is empty for a new preset; the new token
    // is in the reply.
    m_log.addPtz(record);
    out.OpenElement("tptz:SetPresetResponse");
    element(out, "tptz:PresetToken", token);
    out.CloseElement();
    return true;
  } else if (action == "GotoPreset" || action == "RemovePreset") {
    record.preset = text(child(request, "PresetToken"));
    if (!m_presets.count(record.preset)) {
      fault = {true, "ter:InvalidArgVal/ter:NoToken", "No such preset"};
      return false;
    }
    if (action == "RemovePreset") m_presets.erase(record.preset);
  }
  m_log.addPtz(record);
  // The response is named after the action: Stop is answered with tptz:StopResponse.
  out.OpenElement(("tptz:" + action + "Response").c_str());
  out.CloseElement();
  return true;
}

// Creates, renews and ends subscriptions. Creating one returns an address with its number at the
// end; the later calls arrive on that path, and the number is read back from it.
bool SimActions::events(const std::string& action, const std::string& path, XMLPrinter& out,
                        SimFault& fault) {
  std::lock_guard lock(m_mutex);
  if (action == "CreatePullPointSubscription") {
    const int id = m_nextSubscription++;
    m_subscriptions.insert(id);
    m_log.addSubscription(true);
    const std::time_t now = deviceNow();
    std::tm utc{};
    gmtime_r(&now, &utc);
    out.OpenElement("tev:CreatePullPointSubscriptionResponse");
    out.OpenElement("tev:SubscriptionReference");
    element(out, "wsa:Address", serviceUrl("/onvif/subscription/" + std::to_string(id)));
    out.CloseElement();
    char current[32];
    std::strftime(current, sizeof(current), "%Y-%m-%dT%H:%M:%SZ", &utc);
    element(out, "wsnt:CurrentTime", current);
    out.CloseElement();
    return true;
  }
  const std::string prefix = "/onvif/subscription/";
  // A path without the prefix gives 0, which is not a subscription because numbering starts at 1.
  // /onvif/subscription/7 gives 7.
  const int id = path.rfind(prefix, 0) == 0 ? std::atoi(path.c_str() + prefix.size()) : 0;
  if (!m_subscriptions.count(id)) {
    fault = {false, "wsrf-rw:ResourceUnknownFault", "No such subscription"};
    return false;
  }
  // Renew changes nothing: it confirms that the subscription exists, and no expiry time is stored
  // with it. After Unsubscribe the number is unknown, so a second one gets the fault above.
  if (action == "Unsubscribe") {
    m_subscriptions.erase(id);
    m_log.addSubscription(false);
  }
  out.OpenElement(("wsnt:" + action + "Response").c_str());
  out.CloseElement();
  return true;
}

bool SimActions::answer(const XMLElement* request, const std::string& path, XMLPrinter& out,
                        SimFault& fault) {
  // The request must not be null. Actions are compared by local name, so the namespace prefix
  // chosen by the client does not matter.
  const std::string action(localName(request->Name()));
  // Writers that cannot fail fall through to the final return true, while those that can fail
  // return their own result. If the configuration switches GetCapabilities off, it drops to the
  // later branches like any other name.
  if (action == "GetSystemDateAndTime")
    systemDateAndTime(out);
  else if (action == "GetDeviceInformation")
    deviceInformation(out);
  else if (action == "GetCapabilities" && m_config.capabilitiesSupported)
    capabilities(out);
  else if (action == "GetServices")
    services(out);
  else if (action == "SetSystemDateAndTime")
    return setSystemDateAndTime(request, out, fault);
  else if (action == "SystemReboot") {
    // The reboot is logged and acknowledged; nothing restarts here, and presets and subscriptions
    // stay.
    m_log.addReboot();
    out.OpenElement("tds:SystemRebootResponse");
    element(out, "tds:Message", "Rebooting in 30 seconds");
    out.CloseElement();
  } else if (action == "GetProfiles")
    profiles(out);
  else if (action == "GetStreamUri")
    return streamUri(request, out, fault);
  else if (action == "ContinuousMove" || action == "Stop" || action == "GetPresets" ||
           action == "SetPreset" || action == "GotoPreset" || action == "RemovePreset")
    return ptz(action, request, out, fault);
  else if (action == "CreatePullPointSubscription" || action == "Unsubscribe" || action == "Renew")
    return events(action, path, out, fault);
  else if (SimConnectQueries::answers(action))
    return m_queries.answer(action, request, serviceUrl(""), out, fault);
  else {
    fault = {false, "ter:ActionNotSupported", "Action not supported"};
    return false;
  }
  return true;
}

}  // namespace onvifsim
