// Starts devicesim for a test, talks to its control port and stops it.
//
//   kelmtest::DeviceSim sim;
//   ASSERT_TRUE(sim.start({.devices = 2}, &error)) << error;
//   KESTO_Login("127.0.0.1", sim.devicePort(1), "admin", "", ...);
//   sim.pushAlarm(1, 0, KESTO_ALARM_MOTION);
//   ASSERT_TRUE(kelmtest::waitUntil([&] { return sim.received(1)["ptz"].size() == 1; }));
//
// The binary is $KELM_BUILD_DIR/tools/devicesim/devicesim; devices get a free
// block of loopback ports. stop() (and the destructor) sends SIGTERM and waits.
// Tests never sleep: they wait on a condition with waitUntil.
#pragma once

#include <json/json.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "vornet/Socket.h"

namespace kelmtest {

// Generous bound for conditions in tests: slow machines and sanitizers.
constexpr int kWaitTimeoutMs = 20000;

// Polls cond until it holds or the time is up; true when it held.
bool waitUntil(const std::function<bool()>& cond, int timeoutMs = kWaitTimeoutMs);

class DeviceSim {
 public:
  struct Options {
    int devices = 1;
    // Small pictures keep start-up (encoding) and decoding in tests fast.
    std::string main = "352x288@25";
    std::string sub = "176x144@25:noaudio";
    std::vector<std::string> extraArgs;  // e.g. {"--user", "admin:secret"}
    std::string configFile;              // optional JSON configuration
    bool lanSearch = false;              // open the UDP LAN search port
    // Each device at a loopback address of its own (127.0.0.2, ...), as
    // devicesim's --own-addresses; address(n) tells it.
    bool ownAddresses = false;
  };

  DeviceSim() = default;
  ~DeviceSim();
  DeviceSim(const DeviceSim&) = delete;
  DeviceSim& operator=(const DeviceSim&) = delete;

  static std::string binaryPath();
  bool start(const Options& options, std::string* error = nullptr);
  void stop();
  bool running() const { return m_pid > 0; }
  pid_t pid() const { return m_pid; }

  uint16_t devicePort(int device = 1) const { return uint16_t(m_firstPort + device - 1); }
  uint16_t controlPort() const { return m_controlPort; }
  uint16_t registryPort() const { return m_registryPort; }
  uint16_t lanPort() const { return m_lanPort; }
  std::string serial(int device = 1) const;
  // The address the device listened on at start ("127.0.0.1", or its own
  // with ownAddresses).
  std::string address(int device = 1) const;

  // One control line; the answer line ("OK ..." or "ERR ..."), empty on failure.
  std::string command(const std::string& line);
  // True when the answer starts with "OK".
  bool ok(const std::string& line);
  // The JSON after "OK " of a read-back command (null on failure).
  Json::Value query(const std::string& line);

  // status -1: the alarm's start, as the device reports it (1 for an
  // external input, 0 for every other kind).
  int pushAlarm(int device, int channel, int event, int status = -1);
  bool pushNotice(int device, const std::string& text);
  bool drop(int device);
  bool refuse(int device, const std::string& mode);  // none|password|user|locked|blacklist|timeout
  bool silent(int device, bool on);
  bool offline(int device, bool on);
  // The source of a digital channel (channel counted over all channels) on or off.
  bool source(int device, int channel, bool on);
  // Renames a channel on the device.
  bool name(int device, int channel, const std::string& text);
  bool delay(int device, int ms);
  // The next `times` requests named op ("*": any) answer code in place of
  // being carried out: a negative SDK code fails them, a positive device code
  // is the device's answer (README.md, `fail`).
  bool fail(int device, int code, const std::string& op = "*", int times = 1);
  // The next `times` typed reads of command answer only the record's first `bytes` bytes.
  bool shortAnswer(int device, uint32_t command, int bytes, int times = 1);
  // Downloads stop sending (pictures and positions) but keep their connections, until off.
  bool stall(int device, bool on);
  Json::Value received(int device);
  // The playback controls the device received, in order, as "op value" ("pause 0", "fast 2", "seek 30").
  std::vector<std::string> playbackControls(int device);
  // What the device served for a download that reached its end.
  struct ServedDownload {
    bool found = false;
    int64_t bytes = 0;
    std::string sha256;  // hex digest of the bytes sent
  };
  // The finished download of that file ("" for a time range) from begin; found false while there is none.
  ServedDownload servedDownload(int device, const std::string& file, int64_t begin);
  bool clearReceived(int device);
  int sessions(int device);
  int streams(int device);
  // Adds count generated entries to the device log at first, first + step, ...
  // (seconds since 1970); the entries the log holds, or -1.
  int fillLog(int device, int count, int64_t first, int step = 1);
  // The device's PTZ presets, tours and running tour per channel (`ptz`).
  Json::Value ptz(int device);

 private:
  pid_t m_pid = -1;
  uint16_t m_firstPort = 0;
  uint16_t m_lastPort = 0;
  uint16_t m_controlPort = 0;
  uint16_t m_registryPort = 0;
  uint16_t m_lanPort = 0;
  std::mutex m_controlMutex;
  vornet::Socket m_control;
  std::string m_pending;
  Json::Value m_devices;
};

}  // namespace kelmtest
