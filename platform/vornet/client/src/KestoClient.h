// The SDK instance between KESTO_Init and KESTO_Cleanup: settings, the
// application's callbacks, every open handle (logins, media streams, voice
// sessions) and the dispatch thread for callbacks.
//
// Threads: application threads call in through the C functions; each login has
// a reader thread (KestoSession), each media stream one (MediaStream);
// the dispatcher runs message, disconnect and voice callbacks. All maps are
// guarded by m_mutex, which is never held while a device is waited for or a
// callback runs.
#pragma once

#include <json/json.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

#include "KestoSession.h"
#include "MediaStream.h"
#include "UpgradeTransfer.h"
#include "kelmbase/CallbackSlot.h"
#include "kelmbase/SerialWorker.h"
#include "vornet/KestoSdk.h"

namespace vornet {

class KestoClient {
 public:
  // Connect settings until the application sets its own.
  static constexpr int kDefaultConnectTimeoutMs = 5000;
  static constexpr int kDefaultConnectTries = 1;
  // Longest host name a registry may answer (a DNS name has at most 253).
  static constexpr size_t kMaxHostBytes = 255;
  // Longest session token a device may hand out; ours are 16 characters.
  static constexpr size_t kMaxTokenBytes = 256;
  // Longest report stream name an upload event may carry.
  static constexpr size_t kMaxUploadName = 63;

  static bool init(KestoDisconnectCallback onDisconnect, void* user);
  static void cleanup();
  // The running instance, or null (last error set) before KESTO_Init.
  static std::shared_ptr<KestoClient> instance();

  KestoClient(KestoDisconnectCallback onDisconnect, void* user);
  ~KestoClient();

  void setMessageCallback(KestoMessageCallback callback, void* user);
  void setReconnectCallback(KestoReconnectCallback callback, void* user);
  void setConnectSettings(int timeoutMs, int tries);
  int connectTimeoutMs() const { return m_connectTimeoutMs; }
  void setRegistry(const std::string& address, int port);
  void setLanSearchPort(int port) { m_lanPort = port; }
  int lanSearchPort() const { return m_lanPort; }

  int32_t login(const char* address, uint16_t port, const char* user, const char* password,
                SdkDeviceInfo* info, int* error, int mode);
  int logout(int32_t login);
  std::shared_ptr<KestoSession> session(int32_t login);
  // One request on a login; KESTO_OK or a negative code (unknown login included).
  int request(int32_t login, Json::Value op, const void* binary, size_t binLength, int timeoutMs,
              Json::Value* reply = nullptr, std::vector<uint8_t>* replyBinary = nullptr);

  int32_t nextHandle() { return m_nextHandle++; }
  // Media streams of any login (real play, playback, download).
  void addMedia(const std::shared_ptr<MediaStream>& stream);
  std::shared_ptr<MediaStream> media(int32_t handle);
  std::shared_ptr<MediaStream> takeMedia(int32_t handle);

  void addUpgrade(int32_t handle, const std::shared_ptr<UpgradeTransfer>& upgrade);
  std::shared_ptr<UpgradeTransfer> upgrade(int32_t handle);
  std::shared_ptr<UpgradeTransfer> takeUpgrade(int32_t handle);
  // Runs work on the callback thread (application callbacks of finished calls).
  void post(std::function<void()> work) { m_dispatcher.post(std::move(work)); }

  // Report streams of a login, keyed by type and name ("ping" and "netflow"
  // share a type and run together). Replacing or removing one returns only
  // when no call of its callback runs or will start, except a call on the
  // calling thread itself (a callback may stop its own stream).
  void setUpload(int32_t login, int type, const std::string& name, KestoUploadDataCallback callback,
                 void* user);
  bool removeUpload(int32_t login, int type, const std::string& name);

  struct Voice {
    int32_t login = 0;
    int32_t talkId = 0;
    KestoVoiceCallback callback = nullptr;
    void* user = nullptr;
  };
  int32_t addVoice(const Voice& v);
  bool voice(int32_t handle, Voice& out);
  bool takeVoice(int32_t handle, Voice& out);

 private:
  // What a login answer tells, read and checked.
  struct LoginAnswer {
    std::string token, version, serial, deviceText;
    int32_t analog = 0, digital = 0, alarmIn = 0, alarmOut = 0, deviceType = 0;
  };
  static bool readLoginAnswer(const Json::Value& reply, LoginAnswer& out);

  void shutdown();
  int resolveSerial(const std::string& serial, int timeoutMs, std::string& host, uint16_t& port, bool& relay);
  void onSessionEvent(int32_t login, const Json::Value& event, std::vector<uint8_t> binary);
  void onSessionLost(int32_t login, const std::string& host, uint16_t port);

  KestoDisconnectCallback m_onDisconnect;
  void* m_disconnectUser;
  std::atomic<int> m_connectTimeoutMs{kDefaultConnectTimeoutMs};
  std::atomic<int> m_connectTries{kDefaultConnectTries};
  std::atomic<int> m_lanPort{KESTO_DEFAULT_LAN_SEARCH_PORT};
  std::atomic<int32_t> m_nextHandle{1};

  std::mutex m_mutex;
  std::string m_registryHost;
  uint16_t m_registryPort = KESTO_DEFAULT_REGISTRY_PORT;
  std::map<int32_t, std::shared_ptr<KestoSession>> m_sessions;
  std::map<int32_t, std::shared_ptr<MediaStream>> m_media;
  std::map<int32_t, Voice> m_voices;
  std::map<int32_t, std::shared_ptr<UpgradeTransfer>> m_upgrades;
  using UploadKey = std::tuple<int32_t, int, std::string>;
  using UploadSlot = kelmbase::CallbackSlot<KestoUploadDataCallback>;
  std::map<UploadKey, std::shared_ptr<UploadSlot>> m_uploads;

  // Replacing or clearing one waits for a call of the old one on the dispatch thread.
  kelmbase::CallbackSlot<KestoMessageCallback> m_message;
  kelmbase::CallbackSlot<KestoReconnectCallback> m_reconnect;

  // Runs the application's message, disconnect, reconnect and voice
  // callbacks one at a time, in the order their events happened; session
  // readers only queue them, so a callback that calls back into the SDK
  // never blocks the reader that would answer it.
  kelmbase::SerialWorker m_dispatcher{kelmbase::SerialWorker::AtStop::RunQueued};
};

}  // namespace vornet
