#include "core/CEventCallback.h"

CEventCallback& CEventCallback::instance() {
  static CEventCallback slot;
  return slot;
}

void CEventCallback::set(EngineEventCallback callback, void* user) {
  QWriteLocker lock(&m_lock);
  m_callback = callback;
  m_user = user;
}

void CEventCallback::clear() { set(nullptr, nullptr); }

bool CEventCallback::isSet() const {
  QReadLocker lock(&m_lock);
  return m_callback != nullptr;
}

void CEventCallback::post(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                          int a8) {
  // Shared lock: callbacks from several threads run at once, and clear()
  // cannot complete while one is in flight.
  QReadLocker lock(&m_lock);
  if (m_callback) m_callback(category, event, a3, a4, a5, pointer, a7, a8, m_user);
}
