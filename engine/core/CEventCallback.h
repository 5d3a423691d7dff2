// The program's event callback and its user pointer.
//
// The callback is called on the reporting engine thread, without an engine
// lock held. clear() waits for calls in flight, so once it returns no further
// call reaches the program.
#pragma once

#include <QReadWriteLock>
#include <cstdint>

#include "KelmClient.h"

class CEventCallback {
 public:
  static CEventCallback& instance();

  void set(EngineEventCallback callback, void* user);
  void clear();
  bool isSet() const;

  // Calls the callback when one is stored; otherwise does nothing.
  void post(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8);

 private:
  mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
  EngineEventCallback m_callback = nullptr;
  void* m_user = nullptr;
};
