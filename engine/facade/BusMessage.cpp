#include "facade/BusMessage.h"

#include <cstring>

#include "KelmClient.h"
#include "core/CAppThread.h"

static_assert(KELM_MAX_REQUEST_PATH + 1 == ClientEvent::kLongTextSize,
              "the public path limit is what a message carries");

bool BusMessage::longText(const char* s) {
  if (!s) return false;
  const size_t n = strnlen(s, ClientEvent::kLongTextSize);
  if (n >= ClientEvent::kLongTextSize) return false;
  std::memset(m_event.payload(), 0, ClientEvent::kLongTextSize);
  std::memcpy(m_event.payload(), s, n);
  return true;
}

int BusMessage::post() { return CAppThread::postMessage(m_event); }
