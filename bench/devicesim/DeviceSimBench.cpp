// How cheaply devicesim serves live video: one simulator process serves N
// channels (default 64) of 1080p main stream at 25 fps to one client (the SDK)
// on loopback. Reports the frames per second delivered against the frames due,
// the simulator's CPU per stream (from /proc/<pid>/stat), and, as the baseline
// measured in this same run, the CPU this process needs just to move the same
// frames (count and size) through a loopback TCP connection.
//
//   bench_devicesim [channels] [seconds] [WxH]
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "devicesim/DeviceSim.h"
#include "vornet/KestoSdk.h"
#include "vornet/Socket.h"

namespace {

struct Counters {
  std::atomic<uint64_t> video{0};
  std::atomic<uint64_t> bytes{0};
};

int onData(int32_t, int32_t, const uint8_t* buffer, uint32_t size, void* user) {
  auto* c = static_cast<Counters*>(user);
  if (size > 3 && (buffer[3] == 0xFC || buffer[3] == 0xFD)) ++c->video;
  c->bytes += size;
  return 1;
}

// utime + stime of a process in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream in(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && in >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// CPU seconds (this process, both ends) to push `count` messages of `size`
// bytes through a loopback TCP connection, as devicesim does: the cost of
// just moving the bytes, without pacing.
double socketCopySeconds(uint64_t count, size_t size) {
  vornet::Socket listener = vornet::Socket::listenOn("127.0.0.1", 0);
  vornet::Socket sender, receiver;
  if (vornet::Socket::connectTo("127.0.0.1", listener.localPort(), vornet::deadlineIn(5000), sender) !=
          vornet::Socket::IoResult::Ok ||
      listener.accept(vornet::deadlineIn(5000), receiver) != vornet::Socket::IoResult::Ok)
    return 0;
  int fds[2] = {sender.fd(), receiver.fd()};
  // Blocking both ends, like a plain copy loop.
  for (int fd : fds) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::vector<uint8_t> out(size, 0x5A);
  uint64_t total = count * size;
  double cpu0 = cpuSeconds(getpid());
  std::thread reader([&] {
    std::vector<uint8_t> in(256 * 1024);
    uint64_t got = 0;
    while (got < total) {
      ssize_t n = ::read(fds[1], in.data(), in.size());
      if (n <= 0) break;
      got += uint64_t(n);
    }
  });
  for (uint64_t i = 0; i < count; ++i)
    if (::write(fds[0], out.data(), out.size()) != ssize_t(out.size())) break;
  reader.join();
  return cpuSeconds(getpid()) - cpu0;
}

}  // namespace

int main(int argc, char** argv) {
  int channels = argc > 1 ? std::atoi(argv[1]) : 64;
  int seconds = argc > 2 ? std::atoi(argv[2]) : 10;
  std::string size = argc > 3 ? argv[3] : "1920x1080";
  const int fps = 25;

  kelmtest::DeviceSim sim;
  kelmtest::DeviceSim::Options o;
  o.main = size + "@25:noaudio";
  o.sub = "352x288@25:noaudio";
  o.extraArgs = {"--analog", std::to_string(channels)};
  std::string error;
  std::printf("starting devicesim (encoding %s once)...\n", size.c_str());
  if (!sim.start(o, &error)) {
    std::fprintf(stderr, "cannot start devicesim: %s\n", error.c_str());
    return 1;
  }
  KESTO_Init(nullptr, nullptr);
  SdkDeviceInfo info{};
  int err = 0;
  int32_t login = KESTO_Login("127.0.0.1", sim.devicePort(1), "admin", "", &info, &err, KESTO_LOGIN_DIRECT);
  if (login <= 0) {
    std::fprintf(stderr, "login failed: %d\n", err);
    return 1;
  }
  std::vector<Counters> counters(static_cast<size_t>(channels));
  for (int ch = 0; ch < channels; ++ch) {
    SdkRealPlayClient client{ch, 0, {}};
    int32_t h = KESTO_RealPlayStart(login, &client);
    if (h <= 0) {
      std::fprintf(stderr, "real play of channel %d failed: %d\n", ch, KESTO_GetLastError());
      return 1;
    }
    KESTO_SetRealDataCallback(h, &onData, &counters[size_t(ch)]);
  }
  // Let every stream get going, then measure.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  auto sum = [&](auto member) {
    uint64_t n = 0;
    for (auto& c : counters) n += (c.*member).load();
    return n;
  };
  uint64_t frames0 = sum(&Counters::video), bytes0 = sum(&Counters::bytes);
  double simCpu0 = cpuSeconds(sim.pid()), ownCpu0 = cpuSeconds(getpid());
  auto t0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  std::chrono::duration<double> wall = std::chrono::steady_clock::now() - t0;
  uint64_t frames = sum(&Counters::video) - frames0, bytes = sum(&Counters::bytes) - bytes0;
  double simCpu = cpuSeconds(sim.pid()) - simCpu0, ownCpu = cpuSeconds(getpid()) - ownCpu0;
  KESTO_Cleanup();
  sim.stop();

  double due = double(channels) * fps * wall.count();
  double copy = frames ? socketCopySeconds(frames, size_t(bytes / frames)) : 0;
  std::printf("channels %d at %s, %d fps, %.1f s measured\n", channels, size.c_str(), fps, wall.count());
  std::printf("frames/s delivered      %.1f (due %.1f, ratio %.3f)\n", double(frames) / wall.count(),
              due / wall.count(), double(frames) / due);
  std::printf("bytes/s delivered       %.1f MB/s\n", double(bytes) / wall.count() / 1e6);
  std::printf("simulator CPU           %.1f %% of one core, %.3f %% per stream\n",
              100 * simCpu / wall.count(), 100 * simCpu / wall.count() / channels);
  std::printf("client (SDK) CPU        %.1f %% of one core\n", 100 * ownCpu / wall.count());
  std::printf("baseline: the same frames through loopback TCP cost %.3f s CPU; simulator/baseline %.2f\n",
              copy, copy > 0 ? simCpu / copy : 0.0);
  return double(frames) / due > 0.95 ? 0 : 2;
}
