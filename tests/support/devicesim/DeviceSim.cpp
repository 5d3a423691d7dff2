/*
 * Runs the devicesim program as a child process and drives it over a TCP control connection.
 * start() spawns it with its standard output on a pipe, reads the ports from the first line it
 * prints, connects to the control port and keeps the device list for serial() and address(). The
 * later requests are single text lines that go through command(), where a mutex keeps each answer
 * with its request; ok() and query() interpret that answer. stop() closes the connection and reaps
 * the child, and start() also uses it to clean up after a failure.
 */
#include "DeviceSim.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"

// POSIX leaves this declaration to the program; it is passed to posix_spawn so that the child
// inherits the test's environment.
extern char** environ;

namespace kelmtest {

namespace {
// Start-up encodes the loops; sanitizer builds are slow.
constexpr int kReadyTimeoutMs = 60000;
constexpr int kStopTimeoutMs = 10000;
constexpr int kControlTimeoutMs = 10000;
constexpr auto kPollStep = std::chrono::milliseconds(5);

// Reads the number after the first occurrence of key; atoi stops at the first non-digit, and a
// missing key gives 0. In "devices=4001-4003", "devices=" gives 4001 and "-" gives 4003, which
// needs the range's dash to be the first one in the line.
int readyField(const std::string& line, const char* key) {
  auto pos = line.find(key);
  return pos == std::string::npos ? 0 : std::atoi(line.c_str() + pos + std::strlen(key));
}
}  // namespace

bool waitUntil(const std::function<bool()>& cond, int timeoutMs) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!cond()) {
    // The condition gets one last look after the deadline, so a change during the final sleep
    // still counts.
    if (std::chrono::steady_clock::now() >= until) return cond();
    std::this_thread::sleep_for(kPollStep);
  }
  return true;
}

DeviceSim::~DeviceSim() { stop(); }

// Without the variable, walks up from the test program: for /b/tests/prog it tries /b/tests/prog,
// /b/tests and /b, each with the relative path added. The root is its own parent, which ends the
// loop. If nothing is found, the path is relative to the current folder.
std::string DeviceSim::binaryPath() {
  const std::string relative = "/tools/devicesim/devicesim";
  if (const char* dir = std::getenv("KELM_BUILD_DIR"); dir && *dir) return std::string(dir) + relative;
  // Without the variable: the build tree that holds this test program.
  std::error_code ec;
  std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
  for (; !ec && p.has_parent_path() && p != p.parent_path(); p = p.parent_path())
    if (std::filesystem::exists(p.string() + relative)) return p.string() + relative;
  return "." + relative;
}

bool DeviceSim::start(const Options& options, std::string* error) {
  // Failures leave through here, so a child that has already been spawned is stopped and running()
  // is false afterwards.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    stop();
    return false;
  };
  std::vector<std::string> args = {binaryPath(), "--devices",    std::to_string(options.devices),
                                   "--main",     options.main,   "--sub",
                                   options.sub,  "--parent-pid", std::to_string(getpid())};
  if (options.configFile.size()) {
    args.push_back("--config");
    args.push_back(options.configFile);
  }
  if (options.lanSearch) {
    // Port 0 leaves the choice of a free port to the system; the number is taken from the lan=
    // field of the ready line.
    args.push_back("--lan-port");
    args.push_back("0");
  }
  if (options.ownAddresses) args.push_back("--own-addresses");
  args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
  // These pointers refer to the strings inside args, so args must not change from here until the
  // spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) return fail("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
  // The parent's copy of the write end is closed next. Otherwise a child that exits early would
  // never produce end of file, and the read below would wait for its full deadline.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  vornet::Socket reader(out[0]);
  // posix_spawn returns the error number instead of setting errno. It may leave the pid
  // unspecified on failure, so m_pid is reset before fail() calls stop(), which would signal it.
  if (rc != 0) {
    m_pid = -1;
    return fail("cannot start " + args[0] + ": " + std::strerror(rc));
  }
  std::string text;
  auto deadline = vornet::deadlineIn(kReadyTimeoutMs);
  // The line may arrive in pieces, so the text is gathered until a newline under one deadline for
  // the whole wait. n stays -1 on a timeout and is 0 when the child has closed its output; both
  // end the start.
  while (text.find('\n') == std::string::npos) {
    char buf[512];
    ssize_t n = -1;
    if (reader.waitReadable(deadline) == vornet::Socket::IoResult::Ok)
      n = ::read(reader.fd(), buf, sizeof(buf));
    if (n <= 0) return fail("devicesim did not report ready: " + text);
    text.append(buf, size_t(n));
  }
  std::string line = text.substr(0, text.find('\n'));
  if (line.rfind("devicesim ready ", 0) != 0) return fail("unexpected first line: " + line);
  m_controlPort = uint16_t(readyField(line, "control="));
  m_firstPort = uint16_t(readyField(line, "devices="));
  m_lastPort = uint16_t(readyField(line, "-"));
  m_registryPort = uint16_t(readyField(line, "registry="));
  m_lanPort = uint16_t(readyField(line, "lan="));
  if (vornet::Socket::connectTo("127.0.0.1", m_controlPort, vornet::deadlineIn(kControlTimeoutMs),
                                m_control) != vornet::Socket::IoResult::Ok)
    return fail("cannot reach the control port " + std::to_string(m_controlPort));
  // Also proves that the control port answers. The list is not refreshed later, so serial() and
  // address() describe the devices as they were at start.
  m_devices = query("list");
  if (!m_devices.isArray()) return fail("control port does not answer");
  return true;
}

// Can be called repeatedly or without a start. The pid check must come before kill(), because
// kill(-1, ...) would signal every process the user may signal.
void DeviceSim::stop() {
  m_control.close();
  if (m_pid <= 0) return;
  ::kill(m_pid, SIGTERM);
  bool gone = waitUntil(
      [&] {
        int status = 0;
        // WNOHANG gives 0 while the child still runs and its pid once it has ended, which also
        // reaps it and leaves no zombie.
        return waitpid(m_pid, &status, WNOHANG) == m_pid;
      },
      kStopTimeoutMs);
  // SIGKILL cannot be caught or ignored, so the blocking wait that follows is sure to be for a
  // dying process.
  if (!gone) {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
  }
  // A reaped pid may be given to another process, so it must not be kept for a later kill.
  m_pid = -1;
}

std::string DeviceSim::serial(int device) const {
  // Devices count from 1 and the list from 0, so device 1 is entry 0.
  if (!m_devices.isArray() || device < 1) return {};
  return kelmbase::JsonReader(m_devices).objectAt(size_t(device - 1)).getString("serial");
}

std::string DeviceSim::address(int device) const {
  if (!m_devices.isArray() || device < 1) return {};
  return kelmbase::JsonReader(m_devices).objectAt(size_t(device - 1)).getString("address");
}

std::string DeviceSim::command(const std::string& line) {
  // Held from sending to the end of the answer; otherwise two threads could take each other's
  // answers.
  std::lock_guard<std::mutex> lock(m_controlMutex);
  if (!m_control.valid()) return {};
  std::string out = line + "\n";
  // One deadline covers both the sending and all the receiving, so an answer that trickles in
  // cannot extend the wait.
  auto deadline = vornet::deadlineIn(kControlTimeoutMs);
  if (m_control.sendAll(out.data(), out.size(), deadline) != vornet::Socket::IoResult::Ok) return {};
  size_t nl;
  while ((nl = m_pending.find('\n')) == std::string::npos) {
    char buf[8192];
    size_t got = 0;
    if (m_control.receiveSome(buf, sizeof(buf), got, deadline) != vornet::Socket::IoResult::Ok) return {};
    m_pending.append(buf, got);
  }
  std::string answer = m_pending.substr(0, nl);
  // Bytes after the newline stay for the next call: from "OK 3\nOK" this returns "OK 3" and keeps
  // "OK".
  m_pending.erase(0, nl + 1);
  return answer;
}

bool DeviceSim::ok(const std::string& line) { return command(line).rfind("OK", 0) == 0; }

Json::Value DeviceSim::query(const std::string& line) {
  std::string answer = command(line);
  Json::Value v;
  // "OK 3" is parsed from offset 3 and gives the integer 3. A bare "OK" lacks the space and gives
  // null, like an error or a failed connection.
  if (answer.rfind("OK ", 0) != 0 || !kelmbase::parseJson(answer.substr(3), v)) return Json::Value();
  return v;
}

int DeviceSim::pushAlarm(int device, int channel, int event, int status) {
  std::string line =
      "alarm " + std::to_string(device) + " " + std::to_string(channel) + " " + std::to_string(event);
  // A negative status is left out of the line altogether, so the simulator picks its own.
  if (status >= 0) line += " " + std::to_string(status);
  Json::Value v = query(line);
  return v.isInt() ? v.asInt() : -1;
}

bool DeviceSim::pushNotice(int device, const std::string& text) {
  // The text goes last and unquoted. It must hold no newline, as that ends a command line and
  // would put the answers out of step with the requests.
  return ok("notice " + std::to_string(device) + " " + text);
}
bool DeviceSim::drop(int device) { return ok("drop " + std::to_string(device)); }
bool DeviceSim::refuse(int device, const std::string& mode) {
  return ok("refuse " + std::to_string(device) + " " + mode);
}
bool DeviceSim::silent(int device, bool on) {
  return ok("silent " + std::to_string(device) + (on ? " on" : " off"));
}
bool DeviceSim::offline(int device, bool on) {
  return ok("offline " + std::to_string(device) + (on ? " on" : " off"));
}
bool DeviceSim::source(int device, int channel, bool on) {
  return ok("source " + std::to_string(device) + " " + std::to_string(channel) + (on ? " on" : " off"));
}
bool DeviceSim::name(int device, int channel, const std::string& text) {
  return ok("name " + std::to_string(device) + " " + std::to_string(channel) + " " + text);
}
bool DeviceSim::delay(int device, int ms) {
  return ok("delay " + std::to_string(device) + " " + std::to_string(ms));
}
bool DeviceSim::fail(int device, int code, const std::string& op, int times) {
  return ok("fail " + std::to_string(device) + " " + std::to_string(code) + " " + op + " " +
            std::to_string(times));
}
bool DeviceSim::shortAnswer(int device, uint32_t command, int bytes, int times) {
  return ok("short " + std::to_string(device) + " " + std::to_string(command) + " " + std::to_string(bytes) +
            " " + std::to_string(times));
}
bool DeviceSim::stall(int device, bool on) {
  return ok("stall " + std::to_string(device) + (on ? " on" : " off"));
}
Json::Value DeviceSim::received(int device) { return query("received " + std::to_string(device)); }
// An empty result means either that no control arrived or that the query failed; a control without
// a value is listed with 0.
std::vector<std::string> DeviceSim::playbackControls(int device) {
  const Json::Value all = received(device);
  std::vector<std::string> out;
  if (!all.isObject()) return out;
  const kelmbase::JsonReader controls = kelmbase::JsonReader(all).array("playbackControls");
  for (size_t i = 0; i < controls.size(); ++i) {
    const kelmbase::JsonReader c = controls.objectAt(i);
    out.push_back(c.getString("op") + " " + std::to_string(c.getInt("value", 0)));
  }
  return out;
}

DeviceSim::ServedDownload DeviceSim::servedDownload(int device, const std::string& file, int64_t begin) {
  const Json::Value all = received(device);
  if (!all.isObject()) return {};
  const kelmbase::JsonReader downloads = kelmbase::JsonReader(all).array("downloads");
  for (size_t i = 0; i < downloads.size(); ++i) {
    const kelmbase::JsonReader d = downloads.objectAt(i);
    // Both file and begin must match, and the first such entry wins. The record is queried anew on
    // each call, so a test can poll this until found is true.
    if (d.getString("file") != file || d.getInt64("begin", -1) != begin) continue;
    ServedDownload served;
    served.found = true;
    served.bytes = d.getInt64("bytes", -1);
    served.sha256 = d.getString("sha256");
    return served;
  }
  return {};
}
bool DeviceSim::clearReceived(int device) { return ok("clear " + std::to_string(device)); }
int DeviceSim::sessions(int device) {
  Json::Value v = query("sessions " + std::to_string(device));
  // -1 marks a failed query, which keeps it apart from a true count of 0.
  return v.isInt() ? v.asInt() : -1;
}
int DeviceSim::streams(int device) {
  Json::Value v = query("streams " + std::to_string(device));
  return v.isInt() ? v.asInt() : -1;
}
int DeviceSim::fillLog(int device, int count, int64_t first, int step) {
  Json::Value v = query("logs " + std::to_string(device) + " " + std::to_string(count) + " " +
                        std::to_string(first) + " " + std::to_string(step));
  return v.isInt() ? v.asInt() : -1;
}
Json::Value DeviceSim::ptz(int device) { return query("ptz " + std::to_string(device)); }

}  // namespace kelmtest
