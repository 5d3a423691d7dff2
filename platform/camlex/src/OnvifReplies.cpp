#include "OnvifReplies.h"

#include "XmlAccess.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

namespace {

constexpr int kBad = CAMLEX_ERR_BAD_REPLY;

bool isHttpUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

// An announced service address: empty, or an http(s) URL within bounds.
bool serviceUrl(const XMLElement* element, std::string& out) {
  if (!xml::text(element, kMaxUrl, out)) return false;
  return out.empty() || isHttpUrl(out);
}

bool countAttribute(const XMLElement* element, std::string_view name, int& out) {
  std::string value;
  if (!xml::attribute(element, name, 16, value)) return false;
  if (value.empty()) return true;
  long long n = 0;
  if (!xml::integerText(value, 0, kMaxRelays, n)) return false;
  out = static_cast<int>(n);
  return true;
}

bool countElement(const XMLElement* element, int& out) {
  if (!element) return true;
  long long n = 0;
  if (!xml::integer(element, 0, kMaxRelays, n)) return false;
  out = static_cast<int>(n);
  return true;
}

}  // namespace

int readSystemDateAndTime(const XMLElement* response, std::time_t& utc) {
  const XMLElement* when = xml::path(response, {"SystemDateAndTime", "UTCDateTime"});
  const XMLElement* date = xml::child(when, "Date");
  const XMLElement* time = xml::child(when, "Time");
  long long y, mo, d, h, mi, s;
  if (!xml::integer(xml::child(date, "Year"), 1970, 2200, y) ||
      !xml::integer(xml::child(date, "Month"), 1, 12, mo) ||
      !xml::integer(xml::child(date, "Day"), 1, 31, d) || !xml::integer(xml::child(time, "Hour"), 0, 23, h) ||
      !xml::integer(xml::child(time, "Minute"), 0, 59, mi) ||
      !xml::integer(xml::child(time, "Second"), 0, 60, s))
    return kBad;
  std::tm tm{};
  tm.tm_year = static_cast<int>(y - 1900);
  tm.tm_mon = static_cast<int>(mo - 1);
  tm.tm_mday = static_cast<int>(d);
  tm.tm_hour = static_cast<int>(h);
  tm.tm_min = static_cast<int>(mi);
  tm.tm_sec = static_cast<int>(s);
  utc = timegm(&tm);
  return utc == static_cast<std::time_t>(-1) ? kBad : 0;
}

int readDeviceInformation(const XMLElement* response, DeviceInformation& out) {
  if (!xml::text(xml::child(response, "Manufacturer"), kMaxInfoText, out.manufacturer) ||
      !xml::text(xml::child(response, "Model"), kMaxInfoText, out.model) ||
      !xml::text(xml::child(response, "FirmwareVersion"), kMaxInfoText, out.firmwareVersion) ||
      !xml::text(xml::child(response, "SerialNumber"), kMaxInfoText, out.serialNumber) ||
      !xml::text(xml::child(response, "HardwareId"), kMaxInfoText, out.hardwareId))
    return kBad;
  return 0;
}

int readCapabilities(const XMLElement* response, DeviceServices& out) {
  const XMLElement* caps = xml::child(response, "Capabilities");
  if (!caps) return kBad;
  out = DeviceServices{};
  if (!serviceUrl(xml::path(caps, {"Media", "XAddr"}), out.media) ||
      !serviceUrl(xml::path(caps, {"PTZ", "XAddr"}), out.ptz) ||
      !serviceUrl(xml::path(caps, {"Events", "XAddr"}), out.events) ||
      !serviceUrl(xml::path(caps, {"Imaging", "XAddr"}), out.imaging))
    return kBad;
  const XMLElement* io = xml::path(caps, {"Device", "IO"});
  if (!countElement(xml::child(io, "RelayOutputs"), out.relayOutputs) ||
      !countElement(xml::child(io, "InputConnectors"), out.digitalInputs))
    return kBad;
  // Newer devices name the device-IO service in the capabilities' extension.
  if (!serviceUrl(xml::path(caps, {"Extension", "DeviceIO", "XAddr"}), out.deviceIo)) return kBad;
  return 0;
}

int readServices(const XMLElement* response, DeviceServices& out) {
  out = DeviceServices{};
  bool ok = true;
  const bool bounded = xml::eachChild(response, "Service", kMaxServices, [&](const XMLElement* service) {
    std::string space, address;
    if (!xml::text(xml::child(service, "Namespace"), kMaxUrl, space) ||
        !serviceUrl(xml::child(service, "XAddr"), address)) {
      ok = false;
      return;
    }
    if (space == "http://www.onvif.org/ver10/media/wsdl")
      out.media = address;
    else if (space == "http://www.onvif.org/ver20/ptz/wsdl")
      out.ptz = address;
    else if (space == "http://www.onvif.org/ver10/events/wsdl")
      out.events = address;
    else if (space == "http://www.onvif.org/ver20/imaging/wsdl")
      out.imaging = address;
    else if (space == "http://www.onvif.org/ver10/deviceIO/wsdl") {
      out.deviceIo = address;
      // With IncludeCapability the device-IO entry carries its counts.
      const XMLElement* caps = xml::path(service, {"Capabilities", "Capabilities"});
      if (!countAttribute(caps, "RelayOutputs", out.relayOutputs) ||
          !countAttribute(caps, "DigitalInputs", out.digitalInputs))
        ok = false;
    }
  });
  return bounded && ok ? 0 : kBad;
}

int readProfiles(const XMLElement* response, std::vector<MediaProfile>& out) {
  out.clear();
  bool ok = true;
  const bool bounded = xml::eachChild(response, "Profiles", kMaxProfiles, [&](const XMLElement* p) {
    if (!ok) return;
    MediaProfile profile;
    ok = xml::attribute(p, "token", kMaxToken, profile.token) && !profile.token.empty() &&
         xml::text(xml::child(p, "Name"), kMaxName, profile.name) &&
         xml::text(xml::path(p, {"VideoSourceConfiguration", "SourceToken"}), kMaxToken, profile.sourceToken);
    if (!ok) return;
    if (const XMLElement* encoder = xml::child(p, "VideoEncoderConfiguration")) {
      long long width = 0, height = 0, rate = 0;
      const XMLElement* resolution = xml::child(encoder, "Resolution");
      ok = xml::text(xml::child(encoder, "Encoding"), kMaxToken, profile.encoding) &&
           (!resolution || (xml::integer(xml::child(resolution, "Width"), 0, kMaxPictureSide, width) &&
                            xml::integer(xml::child(resolution, "Height"), 0, kMaxPictureSide, height)));
      if (!ok) return;
      std::string rateText;
      const XMLElement* limit = xml::path(encoder, {"RateControl", "FrameRateLimit"});
      if (limit) {
        ok = xml::text(limit, 32, rateText) && xml::numberText(rateText, 0, 1000, rate);
        if (!ok) return;
      }
      profile.width = static_cast<int>(width);
      profile.height = static_cast<int>(height);
      profile.frameRateLimit = static_cast<int>(rate);
    }
    profile.hasPtz = xml::child(p, "PTZConfiguration") != nullptr;
    out.push_back(std::move(profile));
  });
  if (!bounded || !ok) {
    out.clear();
    return kBad;
  }
  return 0;
}

int readStreamUri(const XMLElement* response, std::string& uri) {
  if (!xml::text(xml::path(response, {"MediaUri", "Uri"}), kMaxUrl, uri) ||
      (uri.rfind("rtsp://", 0) != 0 && uri.rfind("RTSP://", 0) != 0)) {
    uri.clear();
    return kBad;
  }
  return 0;
}

int readPresets(const XMLElement* response, std::vector<PtzPreset>& out) {
  out.clear();
  bool ok = true;
  const bool bounded = xml::eachChild(response, "Preset", kMaxPresets, [&](const XMLElement* p) {
    if (!ok) return;
    PtzPreset preset;
    ok = xml::attribute(p, "token", kMaxToken, preset.token) && !preset.token.empty() &&
         xml::text(xml::child(p, "Name"), kMaxName, preset.name);
    if (ok) out.push_back(std::move(preset));
  });
  if (!bounded || !ok) {
    out.clear();
    return kBad;
  }
  return 0;
}

int readPresetToken(const XMLElement* response, std::string& token) {
  if (!xml::text(xml::child(response, "PresetToken"), kMaxToken, token) || token.empty()) return kBad;
  return 0;
}

int readSubscription(const XMLElement* response, std::string& address) {
  if (!serviceUrl(xml::path(response, {"SubscriptionReference", "Address"}), address) || address.empty())
    return kBad;
  return 0;
}

}  // namespace camlex
