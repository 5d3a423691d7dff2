// One simulated recorder or camera: its listening sockets (IPv4 and, when the
// address is 127.0.0.1, ::1 on the same port), its connections, stores and the
// control actions tests use.
//
// Threads: one accept thread per device; one thread per connection, which
// serves a control session (DeviceRequests) or one media stream
// (StreamSender). Control actions come from the control server's thread.
#pragma once

#include <json/json.h>

#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ConfigStore.h"
#include "DeviceAccounts.h"
#include "DeviceBehaviour.h"
#include "DeviceLogBook.h"
#include "DeviceProfile.h"
#include "FileSendAnswers.h"
#include "LivePacer.h"
#include "MediaLibrary.h"
#include "PtzState.h"
#include "ReceivedLog.h"
#include "RecordCatalogue.h"
#include "RecordPictures.h"
#include "RestoreProcedure.h"
#include "ShortAnswers.h"
#include "SimConnection.h"
#include "vornet/Socket.h"

namespace devicesim {

class SimDevice {
 public:
  SimDevice(int number, const DeviceProfile& profile, const MediaLibrary& media,
            const SimulatorOptions& options);
  ~SimDevice();
  SimDevice(const SimDevice&) = delete;
  SimDevice& operator=(const SimDevice&) = delete;

  bool start(std::string& error);
  void stop();

  int number() const { return m_number; }
  uint16_t port() const { return m_port; }
  const DeviceProfile& profile() const { return m_spec; }
  // Where the device listens now: its configured address until an address
  // change over the LAN moves it.
  NetAddress netAddress() const;
  std::string address() const { return netAddress().address; }
  // The IPv6 address the device also listens on ("::1" beside 127.0.0.1), or "".
  std::string ipv6Address() const;
  // Moves the device to another loopback address: it listens there (on the
  // same port) and its sessions end, as a device whose address changed.
  // False with a message when the address is not in 127.0.0.0/8 or cannot be
  // listened on; the device then stays where it was.
  bool moveTo(const NetAddress& to, std::string& error);
  DeviceAccounts& accounts() { return m_accounts; }
  ConfigStore& config() { return m_config; }
  ReceivedLog& received() { return m_received; }
  const RecordCatalogue& catalogue() const { return m_catalogue; }
  const RecordPictures& pictures() const { return m_pictures; }
  DeviceBehaviour& behaviour() { return m_behaviour; }
  RestoreProcedure& restoreProcedure() { return m_restore; }
  const MediaLibrary& media() const { return m_media; }
  LivePacer& pacer() { return m_pacer; }
  const SimulatorOptions& options() const { return m_options; }
  bool online() const { return m_online.load(); }

  // Control actions.
  int pushAlarm(int channel, int event, int status);  // returns the sessions reached
  // The statuses a device reports its alarms with: the external inputs
  // (SDK events 1-3) start with 1 and end with 0, every other kind starts
  // with 0 and ends with 1.
  static int alarmStartStatus(int event);
  static int alarmEndStatus(int event) { return alarmStartStatus(event) == 1 ? 0 : 1; }
  int pushNotice(const std::string& text);
  void dropConnections();
  bool setOffline(bool offline, std::string& error);
  int sessionCount();
  int streamCount();
  Json::Value summary();
  // Bytes sent and received over the connections open now.
  std::pair<uint64_t, uint64_t> trafficBytes();
  // The rates (bytes per second) of the last "netflow" report any session
  // was sent, so a client's display can be held against them.
  struct TrafficReport {
    uint64_t transRate = 0;
    uint64_t recvRate = 0;
    uint64_t reports = 0;
  };
  void noteTrafficReport(uint64_t transRate, uint64_t recvRate);
  TrafficReport lastTrafficReport();
  // Addresses the simulated network swallows: a ping of one times out
  // without a packet leaving the machine.
  void setUnreachable(const std::string& address, bool unreachable);
  bool unreachable(const std::string& address);

  // For the serving classes.
  bool sessionAlive(const std::string& token);
  void closeMediaOf(const std::string& token);
  void refreshStreams(const std::string& token, int channel, int stream);
  // Sleeps the configured answer delay; false when the connection is stopping.
  bool applyDelay(const SimConnection& c);
  // Injected failures: the next request named op ("*": any; "getconfig:N"
  // or "setconfig:N" only those of typed command N) answers code.
  void injectFailure(const std::string& op, int code, int times);
  void clearInjectedFailures();
  // The code to answer for this request instead of serving it, or 0.
  int takeInjectedFailure(const std::string& op);
  // Login bookkeeping: wrong-password counts per user, device log.
  int checkLogin(const std::string& user, const std::string& password, const std::string& peer);
  // A restored password: unlocks the user; RestoreProcedure's answer (205 no such user).
  int resetPassword(const std::string& user, const std::string& password);
  void addLogEntry(const std::string& type, const std::string& data, int group);
  // The firmware the device's upgrade information says it found online
  // (typed command 20038), or empty when it offers none.
  std::string offeredFirmware();
  DeviceLogBook& logBook() { return m_logBook; }
  PtzState& ptz() { return m_ptz; }
  ShortAnswers& shortAnswers() { return m_shortAnswers; }
  FileSendAnswers& fileSendAnswers() { return m_fileSendAnswers; }
  void clearLog();

 private:
  bool openListeners(std::string& error);
  // Listeners on an address and port (::1 beside 127.0.0.1), into out.
  bool listenOn(const std::string& address, uint16_t port, std::vector<vornet::Socket>& out, uint16_t& bound,
                std::string& error) const;
  void acceptLoop();
  void serve(const std::shared_ptr<SimConnection>& c);
  void reapFinished();
  template <typename F>
  void forEachConnection(F f);

  const int m_number;
  const DeviceProfile m_spec;
  const MediaLibrary& m_media;
  const SimulatorOptions& m_options;
  uint16_t m_port = 0;
  ConfigStore m_config;
  ReceivedLog m_received;
  RecordCatalogue m_catalogue;
  RecordPictures m_pictures;
  DeviceBehaviour m_behaviour;
  LivePacer m_pacer{m_behaviour, m_options.spreadPacing, m_number};

  mutable std::mutex m_listenMutex;
  std::vector<vornet::Socket> m_listeners;
  NetAddress m_netAddress;  // guarded by m_listenMutex
  DeviceAccounts m_accounts;
  std::atomic<bool> m_online{false};
  std::atomic<bool> m_stop{false};
  int m_wakeFd = -1;  // stop() wakes the accept thread through it
  std::thread m_acceptor;

  std::mutex m_connectionsMutex;
  std::list<std::shared_ptr<SimConnection>> m_connections;

  std::mutex m_stateMutex;
  std::set<std::string> m_unreachable;
  TrafficReport m_lastTraffic;
  RestoreProcedure m_restore;
  DeviceLogBook m_logBook;
  PtzState m_ptz;
  ShortAnswers m_shortAnswers;
  FileSendAnswers m_fileSendAnswers;
  struct Injected {
    std::string op;
    int code;
    int times;
  };
  std::vector<Injected> m_injected;
};

}  // namespace devicesim
