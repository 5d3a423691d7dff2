// The video surfaces the program has given the engine as play windows, and
// a way to touch one only while it is still given.
//
// A surface is the program's widget: the program may destroy it at any time
// on its GUI thread, while a request that names it is still queued for a
// module thread. So the program takes a surface back from its windows (a
// play window set to none) before it destroys it, that call waits for uses
// in progress on other threads, and a request handled later finds the
// surface gone instead of touching freed memory.
//
// Any thread may call every method.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class SurfaceGuard {
 public:
  static SurfaceGuard& instance();

  // One more window shows `surface`. Null is ignored.
  void add(void* surface);
  // One window less shows `surface`; when none does, waits for its uses in
  // progress on other threads (a use on this thread is not waited for).
  void remove(void* surface);
  bool isGiven(void* surface) const;

  // Runs body() while `surface` cannot be taken back, when it is given;
  // returns whether it ran.
  template <typename Body>
  bool use(void* surface, Body&& body) {
    if (!enter(surface)) return false;
    struct Leave {
      SurfaceGuard* guard;
      void* surface;
      ~Leave() { guard->leave(surface); }
    } leave{this, surface};
    body();
    return true;
  }

 private:
  struct Entry {
    int windows = 0;
    std::vector<std::thread::id> users;  // one per use in progress
  };

  bool enter(void* surface);
  void leave(void* surface);

  mutable std::mutex m_mutex;
  std::condition_variable m_idle;
  std::unordered_map<void*, Entry> m_entries;
};
