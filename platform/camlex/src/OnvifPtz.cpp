#include "OnvifPtz.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "OnvifReplies.h"
#include "camlex/CamlexSdk.h"

namespace camlex {

using tinyxml2::XMLPrinter;

namespace {

const std::string kPtzActions = "http://www.onvif.org/ver20/ptz/wsdl/";
// Speeds of the PTZ panel run 1-8; ONVIF velocities run 0-1.
constexpr int kMaxSpeed = 8;
// Preset numbers of the PTZ panel (a byte; 0 is not a preset).
constexpr int kMinPreset = 1;
constexpr int kMaxPreset = 255;

struct Velocity {
  int pan = 0, tilt = 0, zoom = 0;  // direction, -1, 0 or +1
};

bool velocityOf(int code, Velocity& v) {
  switch (code) {
    case CAMLEX_PTZ_UP: v = {0, 1, 0}; return true;
    case CAMLEX_PTZ_DOWN: v = {0, -1, 0}; return true;
    case CAMLEX_PTZ_LEFT: v = {-1, 0, 0}; return true;
    case CAMLEX_PTZ_RIGHT: v = {1, 0, 0}; return true;
    case CAMLEX_PTZ_UP_LEFT: v = {-1, 1, 0}; return true;
    case CAMLEX_PTZ_DOWN_LEFT: v = {-1, -1, 0}; return true;
    case CAMLEX_PTZ_UP_RIGHT: v = {1, 1, 0}; return true;
    case CAMLEX_PTZ_DOWN_RIGHT: v = {1, -1, 0}; return true;
    case CAMLEX_PTZ_ZOOM_IN: v = {0, 0, 1}; return true;
    case CAMLEX_PTZ_ZOOM_OUT: v = {0, 0, -1}; return true;
    default: return false;
  }
}

// "-0.625" for direction -1 at speed 5. Written with integers: the C
// library's decimal point follows the process locale.
std::string speedText(int direction, int speed) {
  const int thousandths = speed * 1000 / kMaxSpeed;
  char text[16];
  std::snprintf(text, sizeof(text), "%s%d.%03d", direction < 0 && thousandths > 0 ? "-" : "",
                direction == 0 ? 0 : thousandths / 1000, direction == 0 ? 0 : thousandths % 1000);
  return text;
}

int stopMove(const OnvifSession& session, const MediaProfile& profile) {
  SoapReply reply;
  return session.call(
      OnvifSession::Service::Ptz, kPtzActions + "Stop",
      [&](XMLPrinter& out) {
        out.OpenElement("tptz:Stop");
        writeTextElement(out, "tptz:ProfileToken", profile.token);
        writeTextElement(out, "tptz:PanTilt", "true");
        writeTextElement(out, "tptz:Zoom", "true");
        out.CloseElement();
      },
      reply);
}

int move(const OnvifSession& session, const MediaProfile& profile, const Velocity& v, int speed) {
  SoapReply reply;
  return session.call(
      OnvifSession::Service::Ptz, kPtzActions + "ContinuousMove",
      [&](XMLPrinter& out) {
        out.OpenElement("tptz:ContinuousMove");
        writeTextElement(out, "tptz:ProfileToken", profile.token);
        out.OpenElement("tptz:Velocity");
        if (v.zoom == 0) {
          out.OpenElement("tt:PanTilt");
          out.PushAttribute("x", speedText(v.pan, speed).c_str());
          out.PushAttribute("y", speedText(v.tilt, speed).c_str());
          out.CloseElement();
        } else {
          out.OpenElement("tt:Zoom");
          out.PushAttribute("x", speedText(v.zoom, speed).c_str());
          out.CloseElement();
        }
        out.CloseElement();
        out.CloseElement();
      },
      reply);
}

// The token of the preset numbered n, "" when the device has none.
int findPreset(const OnvifSession& session, const MediaProfile& profile, int number, std::string& token) {
  SoapReply reply;
  int rc = session.call(
      OnvifSession::Service::Ptz, kPtzActions + "GetPresets",
      [&](XMLPrinter& out) {
        out.OpenElement("tptz:GetPresets");
        writeTextElement(out, "tptz:ProfileToken", profile.token);
        out.CloseElement();
      },
      reply);
  std::vector<PtzPreset> presets;
  if (rc == 0) rc = readPresets(reply.response(), presets);
  if (rc != 0) return rc;
  const std::string wanted = std::to_string(number);
  token.clear();
  for (const PtzPreset& p : presets)
    if (p.name == wanted || p.token == wanted) {
      token = p.token;
      break;
    }
  return 0;
}

int presetCommand(const OnvifSession& session, const MediaProfile& profile, int code, int number) {
  if (number < kMinPreset || number > kMaxPreset) return CAMLEX_ERR_PARAM;
  std::string token;
  int rc = findPreset(session, profile, number, token);
  if (rc != 0) return rc;
  SoapReply reply;
  auto simple = [&](const char* element, const char* action) {
    return session.call(
        OnvifSession::Service::Ptz, kPtzActions + action,
        [&](XMLPrinter& out) {
          out.OpenElement(element);
          writeTextElement(out, "tptz:ProfileToken", profile.token);
          writeTextElement(out, "tptz:PresetToken", token);
          out.CloseElement();
        },
        reply);
  };
  switch (code) {
    case CAMLEX_PTZ_SET_PRESET: {
      rc = session.call(
          OnvifSession::Service::Ptz, kPtzActions + "SetPreset",
          [&](XMLPrinter& out) {
            out.OpenElement("tptz:SetPreset");
            writeTextElement(out, "tptz:ProfileToken", profile.token);
            writeTextElement(out, "tptz:PresetName", std::to_string(number));
            if (!token.empty()) writeTextElement(out, "tptz:PresetToken", token);
            out.CloseElement();
          },
          reply);
      std::string created;
      return rc != 0 ? rc : readPresetToken(reply.response(), created);
    }
    case CAMLEX_PTZ_GOTO_PRESET:
      if (token.empty()) return CAMLEX_ERR_PARAM;
      return simple("tptz:GotoPreset", "GotoPreset");
    case CAMLEX_PTZ_CLEAR_PRESET:
      // Nothing to clear is not a failure: the preset is gone either way.
      return token.empty() ? 0 : simple("tptz:RemovePreset", "RemovePreset");
    default: return CAMLEX_ERR_NOT_SUPPORTED;
  }
}

}  // namespace

int ptzControl(const OnvifSession& session, int channel, const CamlexPtzCommand& command, bool stop) {
  const MediaProfile* profile = session.ptzProfile(channel);
  if (!profile)
    return session.channelCount() > channel && channel >= 0 ? CAMLEX_ERR_NOT_SUPPORTED : CAMLEX_ERR_PARAM;
  Velocity velocity;
  if (velocityOf(command.command, velocity)) {
    if (stop) return stopMove(session, *profile);
    // Moves carry the speed in p2 (pan and tilt also in p1).
    const int speed = std::clamp(command.p2 > 0 ? command.p2 : command.p1, 1, kMaxSpeed);
    return move(session, *profile, velocity, speed);
  }
  switch (command.command) {
    case CAMLEX_PTZ_SET_PRESET:
    case CAMLEX_PTZ_CLEAR_PRESET:
    case CAMLEX_PTZ_GOTO_PRESET: return presetCommand(session, *profile, command.command, command.p1);
    default: return CAMLEX_ERR_NOT_SUPPORTED;
  }
}

}  // namespace camlex
