// The library instance behind the C calls (CamlexSdk.h): the tables of logins
// and real plays, the settings, and the keep-alive thread that probes every
// login and reports a device that stopped answering through the disconnect
// callback.
//
//   C call -> Library -> OnvifSession (SOAP over HTTP)   per login
//                     -> RealPlay (RTSP, own thread)      per real play
//   keep-alive thread -> OnvifSession::probe -> disconnect callback
//
// Threads: every method may be called from any thread at the same time; the
// tables are guarded by one mutex that is never held during network I/O or a
// callback. shutdown() stops the keep-alive thread and every play and waits
// for them; afterwards no callback runs and new logins and plays are refused.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "DiscoveryProbe.h"
#include "OnvifSession.h"
#include "RealPlay.h"
#include "camlex/CamlexSdk.h"
#include "kelmbase/CallbackSlot.h"

namespace camlex {

class Library {
 public:
  // Defaults: 5 s per request, one try; a keep-alive probe every 10 s and a
  // device lost after 30 s without an answer (three missed probes).
  static constexpr int kDefaultTimeoutMs = 5000;
  static constexpr int kDefaultKeepAliveIntervalMs = 10000;
  static constexpr int kDefaultKeepAliveTimeoutMs = 30000;
  // Bounds of the settings: a request gets at least 100 ms and at most a
  // minute; a login is tried at most 10 times; a search runs at most a minute.
  static constexpr int kMinTimeoutMs = 100;
  static constexpr int kMaxTimeoutMs = 60000;
  static constexpr int kMaxTries = 10;
  static constexpr int kMaxSearchMs = 60000;

  Library();
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  void setDisconnectCallback(CamlexDisconnectCallback callback, void* user);
  int setConnectSettings(int timeoutMs, int tries);
  int setKeepAlive(int intervalMs, int timeoutMs);
  int setDiscoveryTarget(const DiscoveryTarget& target);

  // The login handle, or 0 with the error.
  int32_t login(const LoginRequest& request, int& error);
  int logout(int32_t login);
  int getDeviceConfig(int32_t login, int category, void* buffer, uint32_t size);
  int queryDevice(int32_t login, int category, void* buffer, uint32_t size, int version);

  int32_t realPlayStart(int32_t login, const CamlexClientInfo& client, CamlexRealDataCallback callback,
                        void* user);
  int realPlayStop(int32_t play);

  int ptzControl(int32_t login, int channel, const CamlexPtzCommand& command, bool stop);
  int deviceControl(int32_t login, int kind, const void* data, uint32_t size);
  int subscribe(int32_t login, bool on);
  int search(CamlexLanEntry* entries, int capacity, int* found, int timeoutMs);

  void shutdown();

 private:
  struct LoginEntry {
    std::shared_ptr<OnvifSession> session;
    Clock::time_point lastAnswer;
    bool lost = false;
  };
  struct PlayEntry {
    int32_t login = 0;
    std::shared_ptr<RealPlay> play;
  };

  // The session of a login; sets the last error and returns null when unknown.
  std::shared_ptr<OnvifSession> session(int32_t login);
  void keepAliveLoop();
  void probeLogins();
  // Joins plays stopped from inside their own callback.
  void reapStoppedPlays();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_shuttingDown = false;
  std::map<int32_t, LoginEntry> m_logins;
  std::map<int32_t, PlayEntry> m_plays;
  std::vector<std::shared_ptr<RealPlay>> m_stoppedPlays;
  int32_t m_nextLogin = 1;
  int32_t m_nextPlay = 1;
  int m_timeoutMs = kDefaultTimeoutMs;
  int m_tries = 1;
  int m_keepAliveIntervalMs = kDefaultKeepAliveIntervalMs;
  int m_keepAliveTimeoutMs = kDefaultKeepAliveTimeoutMs;
  DiscoveryTarget m_discovery;
  kelmbase::CallbackSlot<CamlexDisconnectCallback> m_disconnect;
  std::thread m_keepAlive;
};

}  // namespace camlex
