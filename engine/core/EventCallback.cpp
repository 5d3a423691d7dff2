#include "core/EventCallback.h"

EventCallback& EventCallback::instance() {
  // Process lifetime: engine threads may still report while the process
  // ends, and an empty slot answers them safely.
  static EventCallback callback;
  return callback;
}
