// The monitor module's real-play sessions by key "device:channel:third"
// (the third element is the window kind, or the window itself for
// device-alarm recordings). The map owns its sessions.
//
// Threads: the module thread and the packaging worker drive sessions; the
// router's isRecording asks from any thread (the GUI's among them). Two
// mutexes:
//  - the control lock (lock()) serialises the sessions' control operations
//    and every change of the map: every access takes it first and passes it
//    as proof; a handler may keep it while a session talks to the device,
//    but a capture lets it go while it waits for a picture;
//  - the index mutex guards only the map's entries, for the moment of a
//    change or a look: peek() takes it alone, so a cheap question never
//    waits behind a device call.
// The device SDK's data threads never touch the map (they reach their
// session through the connection's callback).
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

  // Without the control lock: calls look with the key's session (or null)
  // while the session cannot leave the map. look may read only what is safe
  // beside a running control operation (atomics, the decode channel's own
  // locked state). Any thread.
  template <typename Look>
  auto peek(const QString& key, Look&& look) const {
    std::lock_guard index(m_indexMutex);
    auto it = m_sessions.find(key);
    return look(it == m_sessions.end() ? nullptr : static_cast<const RealPlaySession*>(it->second.get()));
  }

 private:
  mutable std::mutex m_mutex;
  mutable std::mutex m_indexMutex;
  std::map<QString, std::unique_ptr<RealPlaySession>> m_sessions;
};
