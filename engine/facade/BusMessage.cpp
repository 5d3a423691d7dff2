#include "facade/BusMessage.h"

#include <cstring>

#include "core/CAppThread.h"

bool BusMessage::longText(const char* s) {
  if (!s) return false;
  const size_t n = strnlen(s, ClientEvent::kPayloadSize);
  if (n >= ClientEvent::kPayloadSize) return false;
  std::memset(m_event.payload(), 0, ClientEvent::kPayloadSize);
  std::memcpy(m_event.payload(), s, n);
  return true;
}

int BusMessage::post() { return CAppThread::postMessage(m_event); }
