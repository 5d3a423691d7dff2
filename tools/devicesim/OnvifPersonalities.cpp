/*
 * Runs an ONVIF camera for each device that wants one, keyed by device number, next to a single
 * shared discovery responder. start() brings a camera up before announcing it, and execute()
 * reaches a camera through of(). If start() fails, the cameras already stored keep running until
 * stop() or the destructor.
 */
#include "OnvifPersonalities.h"

#include "SimDevice.h"
#include "vornet/JsonText.h"

namespace devicesim {

OnvifPersonalities::~OnvifPersonalities() { stop(); }

bool OnvifPersonalities::start(const std::vector<std::unique_ptr<SimDevice>>& devices, int loopFrames,
                               uint16_t discoveryPort, std::string& error) {
  for (const auto& d : devices) {
    if (!d->profile().onvif) continue;
    auto personality = std::make_unique<OnvifPersonality>(d->profile(), loopFrames);
    if (!personality->start(error)) {
      error = "ONVIF personality of device " + std::to_string(d->number()) + ": " + error;
      return false;
    }
    if (!m_discovery) {
      m_discovery = std::make_unique<onvifsim::DiscoveryResponder>();
      if (!m_discovery->start(d->profile().address, discoveryPort, &error)) {
        error = "ONVIF discovery: " + error;
        return false;
      }
    }
    // The announcement has to be read before the move below, which leaves the local pointer empty.
    m_discovery->announce(personality->announcement());
    m_personalities[d->number()] = std::move(personality);
  }
  return true;
}

void OnvifPersonalities::stop() {
  // The responder goes first, so no camera is announced while it shuts down. It is null when no
  // device asked for a personality.
  if (m_discovery) m_discovery->stop();
  for (auto& [number, personality] : m_personalities) personality->stop();
}

OnvifPersonality* OnvifPersonalities::of(const SimDevice& device) {
  auto it = m_personalities.find(device.number());
  return it == m_personalities.end() ? nullptr : it->second.get();
}

std::string OnvifPersonalities::execute(const SimDevice& device, const std::vector<std::string>& words) {
  OnvifPersonality* p = of(device);
  if (!p) return "ERR device " + std::to_string(device.number()) + " has no ONVIF personality";
  // The command and the device number are the first two words, so nothing after them means a
  // read-back.
  if (words.size() <= 2) {
    Json::Value state = p->state();
    state["discovery"] = discoveryPort();
    return "OK " + vornet::toJson(state);
  }
  if (words[2] == "drop" && words.size() == 3) {
    p->dropStreams();
    return "OK";
  }
  return "ERR usage: onvif DEV [drop]";
}

}  // namespace devicesim
