// A door that many threads pass through while it is open, and that one thread
// can shut and then know that nobody is inside.
//
// The entrants hold a Pass for the whole time they use what lies behind the
// door; the side that tears it down calls close() (no new entries), then
// waitEmpty() (every entrant has left), and only then tears down. Nobody can
// be inside and nobody can get in, so nothing is used after it is freed and
// nothing is created again behind the closing side's back.
//
// A thread already inside may enter again (a nested call) even while the gate
// closes: the closing side waits for that thread anyway, and refusing the
// inner call would only make the outer one fail half-way.
//
// Any thread may call every method; none holds the gate's lock while an
// entrant runs.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace kelmbase {

class EntryGate {
 public:
  explicit EntryGate(bool open = false) : m_open(open) {}
  EntryGate(const EntryGate&) = delete;
  EntryGate& operator=(const EntryGate&) = delete;

  // Lets the calling thread in when the gate is open or the thread is inside
  // already; false (and nothing to leave) otherwise.
  bool enter();
  // Ends one enter() of the calling thread.
  void leave();

  void open();
  // Refuses new entries; threads inside stay until they leave.
  void close();
  // Waits until nobody is inside. False when the time ran out, or at once when
  // the calling thread is inside itself (it would wait for itself forever).
  bool waitEmpty(std::chrono::milliseconds timeout);

  bool isOpen() const;
  // Whether the calling thread holds at least one entry.
  bool isInside() const;
  size_t insideCount() const;

  // One entry for the lifetime of the object.
  class Pass {
   public:
    explicit Pass(EntryGate& gate) : m_gate(gate), m_entered(gate.enter()) {}
    ~Pass() {
      if (m_entered) m_gate.leave();
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
    explicit operator bool() const { return m_entered; }

   private:
    EntryGate& m_gate;
    const bool m_entered;
  };

 private:
  bool insideLocked(std::thread::id id) const;

  mutable std::mutex m_mutex;
  std::condition_variable m_left;
  bool m_open;
  std::vector<std::thread::id> m_inside;  // one entry per enter() in progress
};

}  // namespace kelmbase
