/*
 * Runs one device on loopback: the accept thread polls the listeners and gives each accepted
 * socket a SimConnection with its own thread, where serve() reads the first message and picks the
 * class that handles the rest. Control actions reach the live connections through
 * forEachConnection(), under m_connectionsMutex. m_listenMutex guards the listeners and the
 * address, and m_stateMutex the traffic report, the unreachable addresses and the injected
 * failures. Where the first two are held together, m_listenMutex is taken first. stop() joins the
 * accept thread before it ends the connections.
 */
#include "SimDevice.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ctime>

#include "AlarmLogWords.h"
#include "DeviceRequests.h"
#include "DeviceSimLog.h"
#include "PlaybackSender.h"
#include "StreamSender.h"
#include "UpgradeReceiver.h"
#include "config/MaintenanceDefaults.h"
#include "kelmbase/JsonReader.h"
#include "tessel/TesselCommands.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"
#include "vornet/KestoRecords.h"

namespace devicesim {

using vornet::Socket;

namespace {
// Accept waits are short so that stop and offline switches are seen promptly.
constexpr int kAcceptSliceMs = 100;
// How long the first message of a new connection may take.
constexpr int kFirstMessageTimeoutMs = 10000;
// Waiting granularity of delayed answers, so a stop interrupts them.
constexpr int kDelaySliceMs = 20;
// How long coming back online may keep trying to open the listeners.
constexpr int kOfflineSwitchWaitMs = 2000;
// A pushed alarm or notice that a client cannot take this fast is not sent to it.
constexpr int kPushSendMs = 1000;
// What a loopback device answers for its network until it is told otherwise.
constexpr char kLoopbackMask[] = "255.255.255.0";
constexpr char kLoopbackGateway[] = "127.0.0.1";
constexpr char kIpv4Loopback[] = "127.0.0.1";
constexpr char kIpv6Loopback[] = "::1";
// Devices move only inside 127.0.0.0/8.
constexpr uint32_t kLoopbackNet = 127;
}  // namespace

SimDevice::SimDevice(int number, const DeviceProfile& profile, const MediaLibrary& media,
                     const SimulatorOptions& options)
    : m_number(number),
      m_spec(profile),
      m_media(media),
      m_options(options),
      m_port(profile.port),
      m_config(profile),
      m_catalogue(profile.analog + profile.digital, std::time(nullptr)),
      m_pictures(profile.main),
      m_netAddress{profile.address, kLoopbackMask, kLoopbackGateway},
      m_accounts(profile, options.wrongPasswordsBeforeLock),
      m_restore(profile.serial) {
  // Nothing reads this descriptor, so once stop() has written to it every poll() returns at once.
  // If eventfd() fails, poll() ignores the -1 and the accept loop notices a stop at its next
  // slice.
  m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SimDevice::~SimDevice() {
  stop();
  // Closed only after stop() has joined the accept thread, which polls it.
  if (m_wakeFd >= 0) ::close(m_wakeFd);
}

// Fills the caller's list and changes no member, so moveTo() can try a new address while the old
// listeners stay open.
bool SimDevice::listenOn(const std::string& address, uint16_t port, std::vector<vornet::Socket>& out,
                         uint16_t& bound, std::string& error) const {
  Socket main = Socket::listenOn(address, port, &error);
  if (!main.valid()) {
    error = "device " + std::to_string(m_number) + ": cannot listen on " + address + ":" +
            std::to_string(port) + " (" + error + ")";
    return false;
  }
  bound = main.localPort();
  out.push_back(std::move(main));
  // The IPv6 loopback on the same port, when this machine has it.
  if (address == kIpv4Loopback) {
    std::string ignored;
    // A failure here is no error: the device then listens on IPv4 alone.
    Socket v6 = Socket::listenOn(kIpv6Loopback, bound, &ignored);
    if (v6.valid()) out.push_back(std::move(v6));
  }
  return true;
}

// m_port goes in as the port to ask for and comes back as the port bound, so a later reopening
// asks for the same one. On failure the list stays empty and m_port keeps its value.
bool SimDevice::openListeners(std::string& error) {
  std::lock_guard<std::mutex> lock(m_listenMutex);
  m_listeners.clear();
  return listenOn(m_netAddress.address, m_port, m_listeners, m_port, error);
}

std::string SimDevice::ipv6Address() const {
  std::lock_guard<std::mutex> lock(m_listenMutex);
  return m_listeners.size() > 1 ? kIpv6Loopback : "";
}

NetAddress SimDevice::netAddress() const {
  std::lock_guard<std::mutex> lock(m_listenMutex);
  return m_netAddress;
}

bool SimDevice::moveTo(const NetAddress& to, std::string& error) {
  in_addr a{};
  if (inet_pton(AF_INET, to.address.c_str(), &a) != 1 || (ntohl(a.s_addr) >> 24) != kLoopbackNet) {
    error = "device " + std::to_string(m_number) + ": " + to.address + " is not a loopback address";
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(m_listenMutex);
    // An offline device, or a change that keeps the address, opens no socket here. The offline
    // device listens on the new address once setOffline() calls openListeners().
    if (to.address != m_netAddress.address && m_online) {
      std::vector<vornet::Socket> moved;
      uint16_t bound = 0;
      if (!listenOn(to.address, m_port, moved, bound, error)) return false;
      // The new sockets already listen at this point, so a failure above leaves the device where
      // it was. The old ones end up in moved and go at the end of this block.
      m_listeners.swap(moved);
    }
    m_netAddress = to;
  }
  // Sessions to the old address end, as on a device that changed its address.
  dropConnections();
  return true;
}

bool SimDevice::start(std::string& error) {
  if (!openListeners(error)) return false;
  m_online = true;
  m_acceptor = std::thread([this] { acceptLoop(); });
  return true;
}

// May be called again, as the destructor does after an explicit stop: it then finds no thread to
// join, no connections and no listeners.
void SimDevice::stop() {
  m_stop = true;
  const uint64_t one = 1;
  // Wakes the accept thread now rather than at its next slice.
  if (m_wakeFd >= 0 && ::write(m_wakeFd, &one, sizeof one) < 0) {}
  // The accept thread goes first because it alone adds connections; after this join the list taken
  // below is complete.
  if (m_acceptor.joinable()) m_acceptor.join();
  std::list<std::shared_ptr<SimConnection>> all;
  {
    std::lock_guard<std::mutex> lock(m_connectionsMutex);
    all.swap(m_connections);
  }
  // All are closed before the first join, so the serving threads wind down side by side. The joins
  // run without m_connectionsMutex, since a serving thread may still need it, for example in
  // closeMediaOf().
  for (auto& c : all) c->close();
  for (auto& c : all) c->join();
  std::lock_guard<std::mutex> lock(m_listenMutex);
  m_listeners.clear();
}

void SimDevice::acceptLoop() {
  while (!m_stop) {
    // The wake-up descriptor first, then the listeners (none while offline).
    std::vector<pollfd> fds{pollfd{m_wakeFd, POLLIN, 0}};
    {
      std::lock_guard<std::mutex> lock(m_listenMutex);
      for (auto& l : m_listeners) fds.push_back(pollfd{l.fd(), POLLIN, 0});
    }
    reapFinished();
    // Polls copied descriptors without m_listenMutex, so a move or an offline switch need not wait
    // for the slice to end.
    int r = ::poll(fds.data(), fds.size(), kAcceptSliceMs);
    if (r <= 0 || m_stop) continue;
    std::lock_guard<std::mutex> lock(m_listenMutex);
    for (size_t i = 1; i < fds.size() && i - 1 < m_listeners.size(); ++i) {
      vornet::Socket& listener = m_listeners[i - 1];
      // The listeners may have been replaced during the poll, so an entry counts only while its
      // descriptor is still the one polled.
      if (!(fds[i].revents & POLLIN) || listener.fd() != fds[i].fd) continue;
      Socket accepted;
      // The zero deadline keeps a client that has already gone from holding up this thread, which
      // has m_listenMutex locked.
      if (listener.accept(vornet::deadlineIn(0), accepted) != Socket::IoResult::Ok) continue;
      auto c = std::make_shared<SimConnection>();
      c->setPeer(accepted.peerAddress());
      c->wire().attach(std::move(accepted));
      std::lock_guard<std::mutex> cl(m_connectionsMutex);
      // The list keeps its reference until the thread has been joined. Otherwise the serving
      // thread could drop the last one itself, and destroying a std::thread that is still joinable
      // ends the program.
      m_connections.push_back(c);
      c->start([this, c] {
        serve(c);
        // The client learns at once that its connection was served to the end.
        c->close();
      });
    }
  }
}

// Takes finished connections out under the lock and joins them after releasing it. done() is set
// once the body has returned, so the joins are short. The accept loop calls this on each round,
// about every 100 ms when idle.
void SimDevice::reapFinished() {
  std::list<std::shared_ptr<SimConnection>> finished;
  {
    std::lock_guard<std::mutex> lock(m_connectionsMutex);
    for (auto it = m_connections.begin(); it != m_connections.end();) {
      if ((*it)->done()) {
        finished.push_back(*it);
        it = m_connections.erase(it);
      } else {
        ++it;
      }
    }
  }
  for (auto& c : finished) c->join();
}

// Calls f with m_connectionsMutex held, so f must not call anything that locks it again, such as
// sessionCount(): the mutex is not recursive. Connections that are done or stopping are passed
// over, which keeps them out of counts and pushes before they are reaped.
template <typename F>
void SimDevice::forEachConnection(F f) {
  std::lock_guard<std::mutex> lock(m_connectionsMutex);
  for (auto& c : m_connections)
    if (!c->done() && !c->stopping()) f(*c);
}

void SimDevice::serve(const std::shared_ptr<SimConnection>& c) {
  vornet::WireMessage first;
  auto r = c->wire().receive(first, vornet::deadlineIn(kFirstMessageTimeoutMs));
  // A timeout, a broken socket or a first message that is no request gets no answer; on return the
  // thread's body closes the connection.
  if (r != vornet::WireConnection::Result::Ok || first.kind != vornet::WireKind::Request) return;
  Json::Value op;
  std::string error;
  if (!kelmbase::parseJsonObject(first.json, op, &error)) {
    qCWarning(lcDeviceSim) << "device" << m_number
                           << "closes a connection that opened with no JSON object:" << error.c_str();
    return;
  }
  const std::string name = kelmbase::JsonReader(op).getString(vornet::wire::kOp);
  if (name == vornet::wire::kOpStream) {
    StreamSender(*this, *c).run(first.tag, op);
  } else if (name == vornet::wire::kOpPlayback || name == vornet::wire::kOpDownload) {
    PlaybackSender(*this, *c).run(first.tag, op);
  } else if (name == vornet::wire::kOpUpgrade) {
    UpgradeReceiver(*this, *c).run(first.tag, op);
  } else {
    // An op not named above is taken as the start of a control session.
    DeviceRequests(*this, *c).run(first.tag, op);
  }
}

std::string SimDevice::offeredFirmware() {
  std::vector<uint8_t> info;
  // A record that cannot be read counts as no offer.
  if (m_config.get(TESSEL_CMD_UPGRADE, -1, 0, info) != KESTO_OK) return {};
  const config::OnlineFirmware online = config::onlineFirmware(info);
  return online.offered ? online.name : std::string();
}

int SimDevice::alarmStartStatus(int event) {
  const bool externalInput =
      event == KESTO_ALARM_LOCAL_INPUT || event == KESTO_ALARM_NET_INPUT || event == KESTO_ALARM_MANUAL;
  return externalInput ? 1 : 0;
}

int SimDevice::pushAlarm(int channel, int event, int status) {
  SdkAlarmInfo info{};
  info.channel = channel;
  info.event = event;
  info.status = status;
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  info.year = t.tm_year + 1900;
  info.month = t.tm_mon + 1;
  info.day = t.tm_mday;
  info.weekday = t.tm_wday;
  info.hour = t.tm_hour;
  info.minute = t.tm_min;
  info.second = t.tm_sec;
  vornet::copyText(info.description, sizeof(info.description), "devicesim alarm");
  int reached = 0;
  Json::Value message;
  message[vornet::wire::kEvent] = vornet::wire::kEventAlarm;
  const std::string json = vornet::toJson(message);
  forEachConnection([&](SimConnection& c) {
    if (c.kind() != SimConnection::Kind::Control || !c.alarms()) return;
    // Sent with the connection list locked: each client that does not read can hold it for about
    // kPushSendMs, so three of them take some three seconds.
    if (c.wire().send(vornet::WireKind::Event, 0, json, &info, sizeof(info),
                      vornet::deadlineIn(kPushSendMs)) == vornet::WireConnection::Result::Ok)
      ++reached;
    else
      c.close();  // a message cut short would corrupt the connection
  });
  // Logged even when no session was reached. The last argument tells start from end: for a local
  // input status 1 is the start, for kinds other than the external inputs status 0 is.
  if (const auto words = AlarmLogWords::of(event, channel, status == alarmStartStatus(event)))
    addLogEntry(words->type, words->data, DeviceLogBook::kAlarm);
  return reached;
}

int SimDevice::pushNotice(const std::string& text) {
  int reached = 0;
  Json::Value message;
  message[vornet::wire::kEvent] = vornet::wire::kEventNotice;
  const std::string json = vornet::toJson(message);
  forEachConnection([&](SimConnection& c) {
    // A notice needs no alarm subscription, only a login; an empty token marks a session that has
    // not logged in.
    if (c.kind() != SimConnection::Kind::Control || c.token().empty()) return;
    if (c.wire().send(vornet::WireKind::Event, 0, json, text.data(), text.size(),
                      vornet::deadlineIn(kPushSendMs)) == vornet::WireConnection::Result::Ok)
      ++reached;
    else
      c.close();
  });
  return reached;
}

void SimDevice::dropConnections() {
  forEachConnection([](SimConnection& c) { c.close(); });
}

bool SimDevice::setOffline(bool offline, std::string& error) {
  if (offline) {
    {
      std::lock_guard<std::mutex> lock(m_listenMutex);
      // Accepting holds the same mutex until the new connection is listed, so whatever was
      // accepted before this point is reached by dropConnections() below, and nothing is accepted
      // after it.
      m_listeners.clear();
    }
    m_online = false;
    dropConnections();
    return true;
  }
  if (m_online) return true;
  // The port may be taken by someone else meanwhile; retry briefly.
  auto until = vornet::deadlineIn(kOfflineSwitchWaitMs);
  // Tries at least once, then every 50 ms, about 40 times in the 2000 ms. A late success may leave
  // the text of an earlier failure in error, so the result is what counts.
  while (!openListeners(error)) {
    if (vornet::Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  m_online = true;
  return true;
}

int SimDevice::sessionCount() {
  int n = 0;
  forEachConnection(
      [&](SimConnection& c) { n += c.kind() == SimConnection::Kind::Control && !c.token().empty(); });
  return n;
}

int SimDevice::streamCount() {
  int n = 0;
  forEachConnection([&](SimConnection& c) { n += c.kind() == SimConnection::Kind::Media; });
  return n;
}

// A connection's bytes leave the sums when it ends, so the totals can fall between two calls.
std::pair<uint64_t, uint64_t> SimDevice::trafficBytes() {
  std::pair<uint64_t, uint64_t> bytes{0, 0};
  forEachConnection([&](SimConnection& c) {
    bytes.first += c.wire().sentBytes();
    bytes.second += c.wire().receivedBytes();
  });
  return bytes;
}

void SimDevice::noteTrafficReport(uint64_t transRate, uint64_t recvRate) {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  m_lastTraffic.transRate = transRate;
  m_lastTraffic.recvRate = recvRate;
  // The count tells a new report from the previous one when the rates are equal.
  ++m_lastTraffic.reports;
}

SimDevice::TrafficReport SimDevice::lastTrafficReport() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_lastTraffic;
}

void SimDevice::setUnreachable(const std::string& address, bool unreachable) {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  if (unreachable)
    m_unreachable.insert(address);
  else
    m_unreachable.erase(address);
}

bool SimDevice::unreachable(const std::string& address) {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  return m_unreachable.count(address) != 0;
}

// Each part takes its own lock in turn, so sessions and streams may be from slightly different
// moments.
Json::Value SimDevice::summary() {
  Json::Value d;
  d["number"] = m_number;
  d["serial"] = m_spec.serial;
  d["mac"] = m_spec.mac;
  d["address"] = address();
  d["port"] = m_port;
  d["deviceType"] = m_spec.deviceType;
  d["analog"] = m_spec.analog;
  d["digital"] = m_spec.digital;
  d["alarmIn"] = m_spec.alarmIn;
  d["alarmOut"] = m_spec.alarmOut;
  d["online"] = m_online.load();
  d["sessions"] = sessionCount();
  d["streams"] = streamCount();
  return d;
}

bool SimDevice::sessionAlive(const std::string& token) {
  bool alive = false;
  forEachConnection([&](SimConnection& c) {
    alive = alive || (c.kind() == SimConnection::Kind::Control && c.token() == token);
  });
  return alive;
}

void SimDevice::closeMediaOf(const std::string& token) {
  forEachConnection([&](SimConnection& c) {
    // close() only sets the flag and shuts the wire down; the serving thread then ends by itself
    // and is joined later.
    if (c.kind() == SimConnection::Kind::Media && c.token() == token) c.close();
  });
}

void SimDevice::refreshStreams(const std::string& token, int channel, int stream) {
  forEachConnection([&](SimConnection& c) {
    // Sets a flag that the sender takes later, so two requests before it looks lead to one
    // refresh.
    if (c.kind() == SimConnection::Kind::Media && c.shows(token, channel, stream)) c.requestRefresh();
  });
}

// Sleeps in whole slices: a delay of 50 ms takes three of them, about 60 ms. With a delay of 0 it
// only checks for a stop.
bool SimDevice::applyDelay(const SimConnection& c) {
  auto until = vornet::deadlineIn(m_behaviour.delayMs.load());
  while (vornet::Clock::now() < until) {
    if (c.stopping() || m_stop) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(kDelaySliceMs));
  }
  return !c.stopping() && !m_stop;
}

// The refusal set by a test wins over everything, then the blacklist by client address. Only a
// login that passes both reaches the accounts, so a refused one is not checked against them.
int SimDevice::checkLogin(const std::string& user, const std::string& password, const std::string& peer) {
  switch (m_behaviour.refusal.load()) {
    case LoginRefusal::Password: return KESTO_ERR_PASSWORD;
    case LoginRefusal::User: return KESTO_ERR_NO_USER;
    case LoginRefusal::Locked: return KESTO_ERR_USER_LOCKED;
    case LoginRefusal::Blacklist: return KESTO_ERR_BLACKLIST;
    default: break;
  }
  for (const auto& b : m_spec.blacklist)
    if (b == peer) return KESTO_ERR_BLACKLIST;
  return m_accounts.check(user, password);
}

int SimDevice::resetPassword(const std::string& user, const std::string& password) {
  // The device's answer to a user it does not know.
  constexpr int kNoSuchUser = 205;
  return m_accounts.resetPassword(user, password) ? RestoreProcedure::kOk : kNoSuchUser;
}

void SimDevice::injectFailure(const std::string& op, int code, int times) {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  m_injected.push_back({op, code, times});
}

void SimDevice::clearInjectedFailures() {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  m_injected.clear();
}

// The oldest matching entry wins, and "*" matches every op. With {"*", 5, 1} added before
// {"login", 7, 2}, three logins get 5, 7 and 7, and the fourth is served. A code of 0 would look
// like no failure to the caller.
int SimDevice::takeInjectedFailure(const std::string& op) {
  std::lock_guard<std::mutex> lock(m_stateMutex);
  for (auto it = m_injected.begin(); it != m_injected.end(); ++it) {
    if (it->op != op && it->op != "*") continue;
    // Copied first, because erasing the entry invalidates the iterator.
    int code = it->code;
    if (--it->times <= 0) m_injected.erase(it);
    return code;
  }
  return 0;
}

void SimDevice::addLogEntry(const std::string& type, const std::string& data, int group) {
  m_logBook.add(type, data, int64_t(std::time(nullptr)), group);
}

void SimDevice::clearLog() { m_logBook.clear(); }

}  // namespace devicesim
