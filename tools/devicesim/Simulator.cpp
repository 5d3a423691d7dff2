/*
 * Brings the simulator up in order: the media the devices stream, the devices, then the ONVIF,
 * registry and optional LAN services. The devices hold references to m_media and m_options, which
 * are declared before m_devices and so outlive them. stop() ends the services before the devices,
 * and the destructor calls it, which also covers a start() that failed halfway.
 */
#include "Simulator.h"

#include <cstdlib>
#include <random>

#include "LanResponder.h"

namespace devicesim {

namespace {
// Base ports tried when the devices' ports are left to the simulator: a
// contiguous block inside this range.
constexpr int kAutoPortLow = 20000;
constexpr int kAutoPortHigh = 60000;
constexpr int kAutoPortAttempts = 50;
}  // namespace

Simulator::Simulator(SimulatorOptions options)
    : m_options(std::move(options)), m_registry([this](const std::string& s) { return deviceBySerial(s); }) {}

Simulator::~Simulator() { stop(); }

bool Simulator::start(std::string& error) {
  std::vector<StreamSetup> setups;
  for (const auto& d : m_options.devices) {
    setups.push_back(d.main);
    setups.push_back(d.sub);
  }
  if (!m_media.prepare(setups, m_options.loopFrames, error)) return false;
  if (!startDevices(error)) return false;
  if (!m_onvif.start(m_devices, m_options.loopFrames, uint16_t(m_options.onvifDiscoveryPort), error))
    return false;
  if (!m_registry.start(m_options.registryPort, error)) return false;
  if (m_options.lanPort >= 0) {
    m_lan = std::make_unique<LanResponder>(*this);
    if (!m_lan->start(m_options.lanPort, error)) return false;
  }
  return true;
}

bool Simulator::startDevices(std::string& error) {
  bool autoPorts = true;
  // A single fixed port turns the automatic choice off for all devices, and there is then just one
  // attempt.
  for (const auto& d : m_options.devices) autoPorts = autoPorts && d.port == 0;
  std::mt19937 rng{std::random_device{}()};
  int attempts = autoPorts ? kAutoPortAttempts : 1;
  int count = int(m_options.devices.size());
  for (int attempt = 0; attempt < attempts; ++attempt) {
    m_devices.clear();
    // With 3 devices the remainder is at most 39996, so base reaches 59996 and the last port
    // 59998, still inside the range.
    int base = autoPorts ? kAutoPortLow + int(rng() % unsigned(kAutoPortHigh - kAutoPortLow - count)) : 0;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i) {
      // A copy, so the options keep port 0 for the next attempt.
      DeviceProfile profile = m_options.devices[size_t(i)];
      if (autoPorts) profile.port = uint16_t(base + i);
      auto device = std::make_unique<SimDevice>(i + 1, profile, m_media, m_options);
      // One port that cannot be opened gives up the whole block: the devices started so far are
      // destroyed, which stops them, and another base is drawn.
      ok = device->start(error);
      if (ok) m_devices.push_back(std::move(device));
    }
    if (ok) return true;
  }
  m_devices.clear();
  return false;
}

void Simulator::stop() {
  if (m_lan) m_lan->stop();
  m_onvif.stop();
  m_registry.stop();
  for (auto& d : m_devices) d->stop();
}

SimDevice* Simulator::device(const std::string& key) {
  char* end = nullptr;
  long n = std::strtol(key.c_str(), &end, 10);
  // Text that reads fully as a number is tried as a device number, then as a port, and last as a
  // serial. With 3 devices "2" is the second one, while "20005" is looked up as a port.
  if (end && *end == 0 && !key.empty()) {
    if (n >= 1 && n <= long(m_devices.size())) return m_devices[size_t(n - 1)].get();
    for (auto& d : m_devices)
      if (d->port() == n) return d.get();
  }
  return deviceBySerial(key);
}

SimDevice* Simulator::deviceBySerial(const std::string& serial) {
  for (auto& d : m_devices)
    if (d->profile().serial == serial) return d.get();
  return nullptr;
}

uint16_t Simulator::lanPort() const { return m_lan ? m_lan->port() : 0; }

std::string Simulator::readyLine(uint16_t controlPort) const {
  uint16_t first = m_devices.empty() ? 0 : m_devices.front()->port();
  uint16_t last = m_devices.empty() ? 0 : m_devices.back()->port();
  std::string line = "devicesim ready control=" + std::to_string(controlPort) +
                     " devices=" + std::to_string(first) + "-" + std::to_string(last) +
                     " registry=" + std::to_string(m_registry.port());
  if (m_lan) line += " lan=" + std::to_string(lanPort());
  if (!m_onvif.empty()) line += " onvif=" + std::to_string(m_onvif.discoveryPort());
  return line;
}

}  // namespace devicesim
