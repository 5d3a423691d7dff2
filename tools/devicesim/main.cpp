// devicesim: simulated recorders and cameras on loopback for tests, benchmarks
// and demonstrations. See README.md.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "ControlCommands.h"
#include "ControlServer.h"
#include "Simulator.h"

namespace {

// How often the main thread looks at the quit flag between signals.
constexpr long kSignalWaitNs = 200L * 1000 * 1000;
constexpr int kStdinPollMs = 200;

// Reads control commands from standard input (with --stdin), answering on stdout.
void stdinLoop(devicesim::ControlCommands& commands, const std::atomic<bool>& stop) {
  std::string pending;
  char buf[4096];
  while (!stop && !commands.quitRequested()) {
    pollfd p{0, POLLIN, 0};
    if (::poll(&p, 1, kStdinPollMs) <= 0) continue;
    ssize_t n = ::read(0, buf, sizeof(buf));
    if (n <= 0) return;
    pending.append(buf, size_t(n));
    size_t nl;
    while ((nl = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, nl);
      pending.erase(0, nl + 1);
      std::string answer = commands.execute(line);
      std::printf("%s\n", answer.c_str());
      std::fflush(stdout);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  devicesim::SimulatorOptions options;
  std::string error;
  if (!devicesim::parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // Termination signals are taken by the main thread only; every other thread
  // inherits the blocked mask.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);
  // Started by a test: end with it, even when it crashes.
  if (options.parentPid > 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != options.parentPid) return 0;
  }

  int controlPort = options.controlPort;
  bool stdinControl = options.stdinControl;
  devicesim::Simulator simulator(std::move(options));
  if (!simulator.start(error)) {
    std::fprintf(stderr, "devicesim: %s\n", error.c_str());
    return 1;
  }
  devicesim::ControlCommands commands(simulator);
  devicesim::ControlServer control(commands);
  if (!control.start(controlPort, error)) {
    std::fprintf(stderr, "devicesim: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", simulator.readyLine(control.port()).c_str());
  std::fflush(stdout);

  std::atomic<bool> stop{false};
  std::thread input;
  if (stdinControl) input = std::thread([&] { stdinLoop(commands, stop); });

  timespec wait{0, kSignalWaitNs};
  while (!commands.quitRequested()) {
    int sig = sigtimedwait(&signals, nullptr, &wait);
    if (sig == SIGTERM || sig == SIGINT) break;
  }
  stop = true;
  if (input.joinable()) input.join();
  control.stop();
  simulator.stop();
  return 0;
}
