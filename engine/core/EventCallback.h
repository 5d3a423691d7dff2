// The program's event callback and its user pointer, for the whole process.
//
// post() calls the callback on the reporting engine thread, without an engine
// lock held; calls from several threads run at once. clear() and set() wait
// for calls of the previous callback in flight on other threads, so once
// clear() returns no further call reaches the program (a callback that clears
// it itself is not waited for).
#pragma once

#include <cstdint>

#include "KelmClient.h"
#include "kelmbase/CallbackSlot.h"

class EventCallback {
 public:
  static EventCallback& instance();

  void set(EngineEventCallback callback, void* user) { m_slot.set(callback, user); }
  void clear() { m_slot.clear(); }
  bool isSet() const { return m_slot.isSet(); }
  // Whether the calling thread is inside the program's callback right now.
  bool isCallingOnThisThread() const { return m_slot.isCallingOnThisThread(); }

  // Calls the callback when one is stored; otherwise does nothing.
  void post(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8) {
    m_slot.invoke(category, event, a3, a4, a5, pointer, a7, a8);
  }

 private:
  kelmbase::CallbackSlot<EngineEventCallback> m_slot;
};
