// Records every call of the program's event callback, from any thread.
#pragma once

#include <QMutex>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "KelmClient.h"

namespace kelmtest {

struct RecordedEvent {
  int category, event, a3, a4, a5;
  intptr_t pointer, a7;
  int a8;
  std::string text;    // copy of the payload text when pointer was an address
  std::string record;  // copy of the payload record of the kind copyRecord names
  bool operator==(const RecordedEvent& o) const {
    return category == o.category && event == o.event && a3 == o.a3 && a4 == o.a4 && a5 == o.a5 &&
           pointer == o.pointer && a7 == o.a7 && a8 == o.a8;
  }
};

class EventRecorder {
 public:
  // When set, pointer arguments are treated as text addresses and copied.
  bool copyTexts = false;
  // Events of this kind carry a record of bytes bytes at their pointer: it is
  // copied, since it lives only during the callback.
  struct RecordCopy {
    int category = 0, event = 0;
    size_t bytes = 0;
  } copyRecord;

  static int callback(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8,
                      void* user) {
    auto* self = static_cast<EventRecorder*>(user);
    RecordedEvent e{category, event, a3, a4, a5, pointer, a7, a8, {}, {}};
    if (self->copyTexts && pointer > 4096) e.text = reinterpret_cast<const char*>(pointer);
    const RecordCopy& r = self->copyRecord;
    if (r.bytes && pointer && category == r.category && event == r.event)
      e.record.assign(reinterpret_cast<const char*>(pointer), r.bytes);
    QMutexLocker lock(&self->m_mutex);
    self->m_events.push_back(e);
    return 0;
  }

  std::vector<RecordedEvent> events() const {
    QMutexLocker lock(&m_mutex);
    return m_events;
  }
  size_t size() const {
    QMutexLocker lock(&m_mutex);
    return m_events.size();
  }
  void clear() {
    QMutexLocker lock(&m_mutex);
    m_events.clear();
  }

 private:
  mutable QMutex m_mutex;
  std::vector<RecordedEvent> m_events;
};

}  // namespace kelmtest
