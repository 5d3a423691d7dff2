#include "ReadScratch.h"

#include <cstring>
#include <iterator>
#include <list>
#include <vector>

namespace readscratch {

namespace {

using Clock = std::chrono::steady_clock;

struct Scratch {
  Clock::time_point made;
  std::vector<char> bytes;
};

// Scratch buffers of recent reads, oldest first.
std::list<Scratch>& scratches() {
  static std::list<Scratch> list;
  return list;
}

void dropOld(std::list<Scratch>& list, Clock::time_point now) {
  while (!list.empty() && now - list.front().made > kLifetime) list.pop_front();
}

}  // namespace

char* fresh(int size, char fill) {
  if (size < 1) return nullptr;
  std::list<Scratch>& list = scratches();
  const Clock::time_point now = Clock::now();
  dropOld(list, now);
  list.push_back(Scratch{now, std::vector<char>(size_t(size), fill)});
  return list.back().bytes.data();
}

void keep(std::vector<char> bytes, Clock::time_point made) {
  std::list<Scratch>& list = scratches();
  const Clock::time_point now = Clock::now();
  dropOld(list, now);
  if (bytes.empty() || now - made > kLifetime) return;
  // Oldest first, so that dropOld stops at the first young one.
  auto at = list.end();
  while (at != list.begin() && std::prev(at)->made > made) --at;
  list.insert(at, Scratch{made, std::move(bytes)});
}

char* copyOf(const void* record, int size) {
  if (!record) return nullptr;
  char* scratch = fresh(size);
  if (scratch) std::memcpy(scratch, record, size_t(size));
  return scratch;
}

int alive() { return int(scratches().size()); }

}  // namespace readscratch
