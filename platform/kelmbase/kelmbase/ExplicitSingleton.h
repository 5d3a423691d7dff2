// Holder of one process-wide object whose lifetime the program decides: it is
// created on first use and released by an explicit call, never by the C++
// runtime at exit.
//
// Why explicit: the engine's singletons depend on each other and go in the
// stop sequence's fixed order (threads stop before the data they use goes).
// The runtime destroys statics at exit in reverse order of construction,
// which is not that order, and destroying an object that owns threads there
// races with those threads. So each owner calls release() at its place in the
// stop sequence, and an object still alive at exit is left to the operating
// system (the holder's destructor does not delete it).
//
// Two ways to reach the object:
//  - instance() / current() hand out a plain pointer. Use them only where no
//    release can run meanwhile: on the thread that starts and stops the
//    owner, or in code that the stop sequence has ended before it releases.
//  - lease() keeps the object alive for the lease's lifetime: release()
//    first takes the object out of reach (new leases and current() see
//    nothing), then waits for the leases in flight, then deletes it. Any
//    thread may take a lease; hold it only for a bounded piece of work.
//
// After release(), instance() creates a new object (the owner starts anew).
// T's destructor must not call instance() of its own holder, and a thread
// must not call instance() or release() while it holds a lease.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <utility>

#include "kelmbase/EntryGate.h"

namespace kelmbase {

template <typename T>
class ExplicitSingleton {
 public:
  class Lease {
   public:
    Lease() = default;
    Lease(Lease&& other) noexcept
        : m_gate(std::exchange(other.m_gate, nullptr)), m_object(std::exchange(other.m_object, nullptr)) {}
    Lease& operator=(Lease&&) = delete;
    Lease(const Lease&) = delete;
    ~Lease() {
      if (m_gate) m_gate->leave();
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

   private:
    friend class ExplicitSingleton;
    Lease(EntryGate* gate, T* object) : m_gate(gate), m_object(object) {}
    EntryGate* m_gate = nullptr;
    T* m_object = nullptr;
  };

  ExplicitSingleton() = default;
  ExplicitSingleton(const ExplicitSingleton&) = delete;
  ExplicitSingleton& operator=(const ExplicitSingleton&) = delete;

  // The object; when there is none, make() (returning a new T*) creates it.
  // Waits while a release is in progress.
  template <typename Make>
  T* instance(Make&& make) {
    if (T* object = m_object.load(std::memory_order_acquire)) return object;
    std::lock_guard lock(m_lifeMutex);
    T* object = m_object.load(std::memory_order_acquire);
    if (!object) {
      object = make();
      m_object.store(object, std::memory_order_release);
      m_gate.open();
    }
    return object;
  }

  // The object when one exists; never creates it.
  T* current() const { return m_object.load(std::memory_order_acquire); }

  // The object kept alive until the lease ends; empty when there is none or
  // a release has begun.
  Lease lease() {
    if (!m_gate.enter()) return Lease();
    T* object = m_object.load(std::memory_order_acquire);
    if (!object) {
      m_gate.leave();
      return Lease();
    }
    return Lease(&m_gate, object);
  }

  // Deletes the object (when there is one) after the leases in flight have
  // ended; the deletion runs on the calling thread. False, and nothing
  // released, when the calling thread holds a lease itself.
  bool release() {
    std::lock_guard lock(m_lifeMutex);
    if (m_gate.isInside()) return false;
    m_gate.close();
    T* object = m_object.exchange(nullptr, std::memory_order_acq_rel);
    while (!m_gate.waitEmpty(kLeasePoll)) {}
    delete object;
    return true;
  }

 private:
  // Only how often the wait for leases looks again; it has no end because
  // deleting under a lease would free what its holder still uses.
  static constexpr std::chrono::milliseconds kLeasePoll{1000};

  std::mutex m_lifeMutex;  // one creation or release at a time
  EntryGate m_gate;        // open while an object is alive; leases are its entries
  std::atomic<T*> m_object{nullptr};
};

}  // namespace kelmbase
