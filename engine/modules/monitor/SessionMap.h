// The monitor module's real-play sessions by key "device:channel:third"
// (the third element is the window kind, or the window itself for
// device-alarm recordings). The map owns its sessions.
//
// Threads: the module thread, the packaging worker and the router's
// isRecording call share it. One non-recursive mutex guards the map and the
// sessions' control operations: every access takes lock() first and passes
// the lock as proof; a handler may keep it while a session talks to the
// device. The device SDK's data threads never touch the map (they reach
// their session through the connection's callback).
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "KelmClient.h"
class RealPlaySession;

class SessionMap {
 public:
  using Lock = std::unique_lock<std::mutex>;

  // Window kinds of the key: hidden recording windows 384-447 are kind 1,
  // 448-511 kind 2, every other window (live views, 490 aside) kind 0.
  static constexpr int kFirstKindOneWindow = KELM_WND_TVWALL_FIRST;
  static constexpr int kFirstKindTwoWindow = 448;
  static constexpr int kLastWindow = KELM_WND_LAST;

  SessionMap();
  ~SessionMap();
  SessionMap(const SessionMap&) = delete;
  SessionMap& operator=(const SessionMap&) = delete;

  static QString key(int device, int channel, int third);
  static int windowKind(int window);

  Lock lock();

  RealPlaySession* find(const Lock& held, const QString& key) const;
  // Stores a session under the key (replacing none: the key must be free).
  RealPlaySession* insert(const Lock& held, const QString& key, std::unique_ptr<RealPlaySession> session);
  // Removes the key's session and hands it over (null when there is none).
  std::unique_ptr<RealPlaySession> take(const Lock& held, const QString& key);
  // Keys in order, so a pass may remove what it visits.
  std::vector<QString> keys(const Lock& held) const;
  // Every session in key order.
  void forEach(const Lock& held, const std::function<void(const QString&, RealPlaySession&)>& visit);
  // Removes every session and hands them over (the module's end).
  std::vector<std::unique_ptr<RealPlaySession>> takeAll(const Lock& held);

 private:
  mutable std::mutex m_mutex;
  std::map<QString, std::unique_ptr<RealPlaySession>> m_sessions;
};
