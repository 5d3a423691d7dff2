#include "modules/monitor/RecordClock.h"

#include <memory>
#include <mutex>

namespace RecordClock {

namespace {
std::mutex& clockMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<std::function<QDateTime()>>& installed() {
  static std::shared_ptr<std::function<QDateTime()>> clock;
  return clock;
}
}  // namespace

QDateTime now() {
  std::shared_ptr<std::function<QDateTime()>> clock;
  {
    std::lock_guard lock(clockMutex());
    clock = installed();
  }
  return clock ? (*clock)() : QDateTime::currentDateTime();
}

void set(std::function<QDateTime()> clock) {
  std::lock_guard lock(clockMutex());
  installed() = clock ? std::make_shared<std::function<QDateTime()>>(std::move(clock)) : nullptr;
}

}  // namespace RecordClock
