#include "modules/devctrl/TalkLinks.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace {
struct Table {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<TalkLink>> links;
  uintptr_t next = 0;
};

Table& table() {
  static Table t;
  return t;
}
}  // namespace

void* TalkLinks::add(std::shared_ptr<TalkLink> link) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  const uintptr_t token = ++t.next;
  t.links.emplace(token, std::move(link));
  return reinterpret_cast<void*>(token);
}

std::shared_ptr<TalkLink> TalkLinks::find(void* token) {
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.links.find(reinterpret_cast<uintptr_t>(token));
  return it == t.links.end() ? nullptr : it->second;
}

void TalkLinks::remove(void* token) {
  std::shared_ptr<TalkLink> gone;
  Table& t = table();
  std::lock_guard lock(t.mutex);
  auto it = t.links.find(reinterpret_cast<uintptr_t>(token));
  if (it == t.links.end()) return;
  gone = std::move(it->second);
  t.links.erase(it);
}
