// How fast the engine logs a large site in, and what it costs to keep it:
// one devicesim serves N devices (default and at most 253), each at a
// loopback address of its own as scripts/run.sh starts it; the
// administrator's device list holds them all (written by
// scripts/demo-devices.py, as scripts/run.sh does). Reports
//   - the time from the user's login to every device logged in, and from the
//     simulator dropping every connection to every device logged in again,
//     each against the lower bound the login pacing sets (one attempt at a
//     time, 100 ms apart: N x 100 ms), as a ratio (target: at most 1.10);
//   - this process's CPU (the whole engine) while idle with the devices kept
//     alive, in % of one core (target: under 1 %).
//
//   bench_login [devices] [idle seconds]
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "DeviceSim.h"
#include "KelmClient.h"

namespace {

// The login module's pacing: one attempt at a time, this far apart.
constexpr double kAttemptSpacingS = 0.1;
// The engine's device-state event and its "logged in" value.
constexpr int kDeviceCategory = 1;
constexpr int kDeviceLoginEvent = 3;
constexpr int kLoggedIn = 1;
// devicesim's own addresses 127.0.0.2 ... 127.0.0.254.
constexpr int kMostDevices = 253;

struct Logins {
  std::mutex mutex;
  std::set<int> devices;  // logged in since the last reset
  std::atomic<int> count{0};

  void reset() {
    std::lock_guard<std::mutex> lock(mutex);
    devices.clear();
    count = 0;
  }
};

Logins logins;

int onEvent(int category, int event, int a, int, int c, intptr_t, intptr_t, int, void*) {
  if (category == kDeviceCategory && event == kDeviceLoginEvent && c == kLoggedIn) {
    std::lock_guard<std::mutex> lock(logins.mutex);
    if (logins.devices.insert(a).second) ++logins.count;
  }
  return 0;
}

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

using Clock = std::chrono::steady_clock;

// Seconds until `want` devices logged in, or a negative value after the bound.
double waitForLogins(int want, Clock::time_point from, double boundS) {
  while (logins.count.load() < want) {
    if (std::chrono::duration<double>(Clock::now() - from).count() > boundS) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void report(const char* what, double seconds, int devices) {
  const double bound = devices * kAttemptSpacingS;
  if (seconds < 0) {
    std::printf("%-28s did not finish (%d of %d logged in)\n", what, logins.count.load(), devices);
    return;
  }
  std::printf("%-28s %7.2f s   bound %6.2f s   ratio %.3f\n", what, seconds, bound, seconds / bound);
}

}  // namespace

int main(int argc, char** argv) {
  const int devices = argc > 1 ? std::atoi(argv[1]) : kMostDevices;
  const int idleSeconds = argc > 2 ? std::atoi(argv[2]) : 10;
  if (devices <= 0 || devices > kMostDevices || idleSeconds <= 0) {
    std::fprintf(stderr, "usage: bench_login [devices, 1-%d] [idle seconds]\n", kMostDevices);
    return 2;
  }
  // Far more than the bound: a slow run is reported, not waited for forever.
  const double giveUpS = devices * kAttemptSpacingS * 4 + 30;

  char home[] = "/tmp/bench_login-XXXXXX";
  if (!mkdtemp(home)) return 1;
  setenv("NORVDESK_HOME", home, 1);

  kelmtest::DeviceSim sim;
  kelmtest::DeviceSim::Options options;
  options.devices = devices;
  // Where the device list (demo-devices.py) puts each device.
  options.ownAddresses = true;
  std::string error;
  if (!sim.start(options, &error)) {
    std::fprintf(stderr, "devicesim: %s\n", error.c_str());
    return 1;
  }
  const std::string users = std::string(home) + "/data/users/admin";
  const std::string command =
      "mkdir -p '" + users + "' && python3 '" KELM_SOURCE_ROOT "/scripts/demo-devices.py' '" + users +
      "/devices.db' " + std::to_string(devices) + " " + std::to_string(sim.devicePort(1)) + " >/dev/null";
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "could not write the device list\n");
    return 1;
  }

  std::printf("%d devices of one devicesim at %s:%u ... %s:%u, as the device list has them\n", devices,
              sim.address(1).c_str(), sim.devicePort(1), sim.address(devices).c_str(),
              sim.devicePort(devices));
  if (Kelm_Client_Init(0, &onEvent, nullptr, 0) != 0) return 1;
  Clock::time_point start = Clock::now();
  Kelm_Client_UserLogin("admin", "", 0, 0);
  const double first = waitForLogins(devices, start, giveUpS);
  report("login at start-up", first, devices);
  if (first < 0 && logins.count.load() == 0) {
    std::fprintf(stderr, "no device logged in: the device list does not point where devicesim listens\n");
    Kelm_Client_UnInit();
    sim.stop();
    std::system((std::string("rm -rf '") + home + "'").c_str());
    return 1;
  }

  if (first >= 0) {
    logins.reset();
    start = Clock::now();
    for (int d = 1; d <= devices; ++d) sim.drop(d);
    report("relogin after a drop of all", waitForLogins(devices, start, giveUpS), devices);
  }

  // Let the relogin's last steps settle before measuring the quiet state.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double cpu0 = cpuSeconds();
  const Clock::time_point idle0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const double busy = cpuSeconds() - cpu0;
  const double wall = std::chrono::duration<double>(Clock::now() - idle0).count();
  std::printf("%-28s %7.3f %% of one core over %.0f s (target < 1 %%)\n", "idle CPU, devices kept alive",
              100.0 * busy / wall, wall);

  Kelm_Client_UnInit();
  sim.stop();
  std::system((std::string("rm -rf '") + home + "'").c_str());
  return 0;
}
