/*
 * Reads complete lists through facade calls that fill an array of the caller's size and do not say
 * whether more records were left over. readAll() holds the common loop: it offers some room, and
 * doubles it and asks again as long as the answer fills that room. The two public functions supply
 * only the starting room, the blank record and the facade call to repeat.
 */
#include "DeviceStoreReads.h"

#include <algorithm>

#include "CGlobalLogic.h"

namespace {

// First room of a read; the store's own starting sizes.
constexpr int kFirstGroupRoom = 128;
constexpr int kFirstDeviceRoom = 512;
// A read stops growing here (far beyond any device store).
constexpr int kMostRecords = 1 << 16;

// Read takes the array and a pointer to a count that holds the room on the way in and the number
// of records on the way out. A negative return gives an empty list, so callers cannot tell a
// failed read from an empty store.
template <typename Record, typename Read>
std::vector<Record> readAll(int room, const Record& initial, Read read) {
  std::vector<Record> records;
  for (;;) {
    // Every round starts the whole array afresh from the blank record, so nothing written by the
    // previous, shorter read survives into the next one.
    records.assign(size_t(room), initial);
    int count = room;
    if (read(records.data(), &count) < 0) return {};
    // A count equal to the room is ambiguous: the list may fit exactly or may be cut off. With
    // exactly 128 groups the first read returns 128 of 128, so a second with room 256 is needed;
    // it returns 128, which is below 256, and ends the loop. Both starting rooms double to exactly
    // 65536, where the loop ends even if the array is full.
    if (count < room || room >= kMostRecords) {
      // Cuts the blank records off the tail. The clamp keeps a count outside 0 to room from making
      // the list larger than what was read into.
      records.resize(size_t(std::clamp(count, 0, room)));
      return records;
    }
    room *= 2;
  }
}

}  // namespace

namespace DeviceStoreReads {

std::vector<Kelm_DeviceGroupInfo> allGroups(CGlobalLogic& logic) {
  return readAll(kFirstGroupRoom, Kelm_DefaultDeviceGroupInfo(),
                 [&logic](Kelm_DeviceGroupInfo* out, int* count) { return logic.getGroupList(out, count); });
}

std::vector<Kelm_DeviceInfo> groupDevices(CGlobalLogic& logic, int groupId) {
  return readAll(kFirstDeviceRoom, Kelm_DefaultDeviceInfo(),
                 [&logic, groupId](Kelm_DeviceInfo* out, int* count) {
                   return logic.getLocalDeviceList(groupId, out, count);
                 });
}

}  // namespace DeviceStoreReads
