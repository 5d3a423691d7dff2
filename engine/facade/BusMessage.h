// One message of a facade for the bus: a zeroed 576-byte event with its code
// and kind, filled word by word and posted through the delivery thread's
// entry (CAppThread::postMessage), which registers requests as pending.
// Any thread; the message is a value and owns nothing.
#pragma once

#include <cstdint>

#include "core/ProcessMessage.h"

class BusMessage {
 public:
  static BusMessage request(int32_t code) { return BusMessage(code, MessageKind::Request); }
  static BusMessage notification(int32_t code) { return BusMessage(code, MessageKind::Notification); }

  BusMessage& set(int word, int32_t value) {
    m_event.word(word) = value;
    return *this;
  }
  // The text at byte 60, cut to 255 bytes (nothing for null).
  BusMessage& text(const char* s) {
    m_event.setText1(s);
    return *this;
  }
  // The text at byte 60 to the body's end (KELM_MAX_REQUEST_PATH bytes and its
  // terminator); false (message unchanged) when it does not fit.
  bool longText(const char* s);

  // 0 when posted, -1 when the engine does not run.
  int post();
  const ClientEvent& event() const { return m_event; }

 private:
  BusMessage(int32_t code, int32_t kind) {
    m_event.code() = code;
    m_event.kind() = kind;
  }
  ClientEvent m_event;
};
