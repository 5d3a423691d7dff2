#include "DeviceConfigRequests.h"

#include <chrono>
#include <list>
#include <mutex>
#include <vector>

#include "CGlobalLogic.h"

namespace {

using Clock = std::chrono::steady_clock;
// Longer than the engine writes answers back into a caller's buffer.
constexpr auto kScratchLifetime = std::chrono::seconds(60);

struct Scratch {
  Clock::time_point made;
  std::vector<char> bytes;
};

// Scratch buffers of recent reads; older ones are dropped at the next read.
std::list<Scratch>& scratches() {
  static std::list<Scratch> list;
  return list;
}

char* newScratch(int size, char fill) {
  std::list<Scratch>& list = scratches();
  const Clock::time_point now = Clock::now();
  while (!list.empty() && now - list.front().made > kScratchLifetime) list.pop_front();
  list.push_back(Scratch{now, std::vector<char>(size_t(size), fill)});
  return list.back().bytes.data();
}

}  // namespace

int DeviceConfigRequests::read(int device, int channel, int type, int size, char fill) {
  if (size <= 0) return -1;
  const int result =
      CGlobalLogic::Instance()->getDeviceConfig(device, channel, type, newScratch(size, fill), size, -1);
  if (result > 0) m_reads.insert({device, channel, type});
  return result;
}

int DeviceConfigRequests::save(int device, int channel, int type, const QByteArray& record) {
  if (record.isEmpty()) return -1;
  const int result = CGlobalLogic::Instance()->setDeviceConfig(device, channel, type, record.constData(),
                                                               int(record.size()));
  if (result > 0) m_saves.insert({device, channel, type});
  return result;
}

bool DeviceConfigRequests::waitingForRead(int type) const {
  for (const Key& key : m_reads) {
    if (std::get<2>(key) == type) return true;
  }
  return false;
}

bool DeviceConfigRequests::waitingForSave(int type) const {
  for (const Key& key : m_saves) {
    if (std::get<2>(key) == type) return true;
  }
  return false;
}

void DeviceConfigRequests::clear() {
  m_reads.clear();
  m_saves.clear();
}

bool DeviceConfigRequests::take(std::set<Key>& keys, int device, int channel, int type) {
  return keys.erase({device, channel, type}) != 0;
}
