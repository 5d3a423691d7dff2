/*
 * Translates a device profile into the configuration of a simulated ONVIF camera, and what that
 * camera has received into JSON. The profile is read once, while the constructor builds the
 * camera; start() and stop() only pass through. state() gathers the camera's counters and its log
 * into one document.
 */
#include "OnvifPersonality.h"

#include <algorithm>

namespace devicesim {

namespace {

// Token and name come from the caller because every video source repeats the same two stream
// set-ups and only these two values tell them apart.
onvifsim::SimProfile mediaProfile(const StreamSetup& stream, const std::string& token,
                                  const std::string& name) {
  onvifsim::SimProfile p;
  p.token = token;
  p.name = name;
  p.codec = stream.codec;
  p.width = stream.width;
  p.height = stream.height;
  p.fps = stream.fps;
  p.bitrateKbps = stream.bitrateKbps;
  return p;
}

}  // namespace

OnvifPersonality::OnvifPersonality(const DeviceProfile& profile, int loopFrames)
    : m_camera(configFor(profile, loopFrames)) {}

// This may follow an explicit stop(), so the camera's stop() can run twice.
OnvifPersonality::~OnvifPersonality() { stop(); }

onvifsim::SimConfig OnvifPersonality::configFor(const DeviceProfile& profile, int loopFrames) {
  onvifsim::SimConfig c;
  c.address = profile.address;
  c.discovery = false;
  // With no users in the profile, the credentials stay as SimConfig initialises them.
  if (!profile.users.empty()) {
    c.user = profile.users.front().name;
    c.password = profile.users.front().password;
  }
  c.manufacturer = "devicesim";
  c.model = profile.deviceText;
  c.firmwareVersion = profile.version;
  c.serialNumber = profile.serial;
  c.name = "devicesim " + profile.serial;
  c.mac = profile.mac;
  c.relayOutputs = profile.alarmOut;
  c.digitalInputs = profile.alarmIn;
  c.audio = profile.main.audio;
  c.loopFrames = loopFrames;
  // A single value for the whole camera, taken from the main stream: at 25 fps, a key frame every
  // 25 frames.
  c.gop = profile.main.fps;
  // A profile without channels still gets one source, and 8 analog plus 16 digital channels are
  // cut to 16.
  const int sources = std::clamp(profile.analog + profile.digital, 1, kMaxSources);
  // Source 0 becomes video_source_0 with profile_0_main and profile_0_sub; the number keeps the
  // tokens distinct.
  for (int s = 0; s < sources; ++s) {
    const std::string n = std::to_string(s);
    onvifsim::SimVideoSource source;
    source.token = "video_source_" + n;
    source.profiles = {mediaProfile(profile.main, "profile_" + n + "_main", "Main stream " + n),
                       mediaProfile(profile.sub, "profile_" + n + "_sub", "Sub stream " + n)};
    c.sources.push_back(source);
  }
  return c;
}

bool OnvifPersonality::start(std::string& error) { return m_camera.start(&error); }

void OnvifPersonality::stop() { m_camera.stop(); }

Json::Value OnvifPersonality::state() {
  onvifsim::SimReceivedLog& log = m_camera.received();
  Json::Value v;
  v["http"] = httpPort();
  v["rtsp"] = rtspPort();
  v["serviceUrl"] = m_camera.deviceServiceUrl();
  v["playing"] = m_camera.playingStreams();
  v["sentVideoFrames"] = Json::Int64(m_camera.sentVideoFrames());
  v["refusedStreamLogins"] = m_camera.refusedStreamLogins();
  // Created as an array so that an empty log reads back as [] and not as null; ptz and times below
  // do the same.
  v["actions"] = Json::Value(Json::arrayValue);
  for (const std::string& a : log.actions()) v["actions"].append(a);
  v["authFailures"] = log.authFailures();
  v["ptz"] = Json::Value(Json::arrayValue);
  for (const onvifsim::PtzRecord& p : log.ptz()) {
    Json::Value r;
    r["action"] = p.action;
    r["profile"] = p.profile;
    r["pan"] = p.pan;
    r["tilt"] = p.tilt;
    r["zoom"] = p.zoom;
    r["preset"] = p.preset;
    r["presetName"] = p.presetName;
    v["ptz"].append(r);
  }
  v["times"] = Json::Value(Json::arrayValue);
  for (const onvifsim::TimeRecord& t : log.times()) {
    Json::Value r;
    r["type"] = t.dateTimeType;
    r["zone"] = t.zone;
    // Pairs each JSON name with its field, so one assignment in the loop body fills all six.
    for (const auto& [name, value] : {std::pair<const char*, int>{"year", t.year},
                                      {"month", t.month},
                                      {"day", t.day},
                                      {"hour", t.hour},
                                      {"minute", t.minute},
                                      {"second", t.second}})
      r[name] = value;
    v["times"].append(r);
  }
  v["reboots"] = log.reboots();
  v["subscriptions"] = log.subscriptions();
  v["unsubscriptions"] = log.unsubscriptions();
  return v;
}

}  // namespace devicesim
