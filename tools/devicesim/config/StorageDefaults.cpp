#include "config/StorageDefaults.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"

namespace devicesim::config {
namespace {

// Offsets of the record settings.
constexpr size_t kHeader = 0;
constexpr size_t kHasSd = 1;
constexpr size_t kHasUsb = 2;
constexpr size_t kPreRecord = 8;
constexpr size_t kRedundancy = 12;
constexpr size_t kLength = 16;
constexpr size_t kMode = 20;
constexpr size_t kWeek = 24;
constexpr size_t kMasks = 1200;
constexpr size_t kToUsb = 1369;
constexpr size_t kToSd = 1370;
constexpr int32_t kAutomatic = 2;
// Record types of a section's mask.
constexpr uint32_t kNormal = 1;
constexpr uint32_t kAlarm = 2;
constexpr uint32_t kDetection = 4;

struct Section {
  int startHour, endHour;
  uint32_t mask;
};

// One day's sections as the client's editor writes them: enabled sections
// first, the rest all zero.
// week: where the week's sections start; their masks follow them.
void putDay(RecordBuilder& r, size_t day, const std::vector<Section>& sections, size_t week = kWeek) {
  const size_t masks = week + kMasks - kWeek;
  for (size_t s = 0; s < sections.size() && s < 6; ++s) {
    const size_t at = week + day * 168 + s * 28;
    r.i32(at, 1);
    r.i32(at + 4, sections[s].startHour);
    r.i32(at + 16, sections[s].endHour);
    r.i32(masks + day * 24 + s * 4, int32_t(sections[s].mask));
  }
}

// The disk record.
constexpr size_t kDiskRecordBytes = 5608;
constexpr size_t kSnapshotKinds = 0;
constexpr size_t kOperable = 1;
constexpr size_t kDiskCount = 4;
constexpr size_t kDisks = 8;
constexpr size_t kDiskBytes = 696;
constexpr int32_t kMaxDisks = 8;
constexpr size_t kPartitionCount = 4;
constexpr size_t kPartitions = 56;
constexpr size_t kPartitionBytes = 160;
constexpr int32_t kMaxPartitions = 4;
constexpr size_t kKind = 0, kTotal = 8, kFree = 12, kStatus = 16, kStart = 24, kEnd = 56, kTimeBytes = 32;
constexpr size_t kOperation = 5576;
enum Operation : int32_t { SetKind = 0, Recover = 1, Repartition = 2, Format = 3 };
constexpr int32_t kReadWrite = 0;
constexpr int32_t kSnapshot = 4;

size_t diskAt(int32_t disk) { return kDisks + kDiskBytes * size_t(disk); }
size_t partitionAt(int32_t disk, int32_t partition) {
  return diskAt(disk) + kPartitions + kPartitionBytes * size_t(partition);
}

int32_t word(const std::vector<uint8_t>& r, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v |= uint32_t(r[at + i]) << (8 * i);
  return int32_t(v);
}

void setWord(std::vector<uint8_t>& r, size_t at, int32_t value) {
  for (size_t i = 0; i < 4; ++i) r[at + i] = uint8_t(uint32_t(value) >> (8 * i));
}

struct Partition {
  int32_t kind, totalMb, freeMb, status;
  int32_t start[6], end[6];
};

void putPartition(RecordBuilder disk, int32_t index, const Partition& p) {
  RecordBuilder at = disk.at(kPartitions + kPartitionBytes * size_t(index));
  at.i32(kKind, p.kind);
  at.i32(kTotal, p.totalMb);
  at.i32(kFree, p.freeMb);
  at.i32(kStatus, p.status);
  // Year, month, day, (unused), hour, minute, second, (unused).
  const size_t words[6] = {0, 4, 8, 16, 20, 24};
  for (size_t i = 0; i < 6; ++i) {
    at.i32(kStart + words[i], p.start[i]);
    at.i32(kEnd + words[i], p.end[i]);
  }
}

}  // namespace

void diskInfoDefaults(const DeviceModel&, int, RecordBuilder& r) {
  r.u8(kSnapshotKinds, 1);
  r.u8(kOperable, 1);
  r.i32(kDiskCount, 2);
  RecordBuilder first = r.at(diskAt(0));
  first.i32(0, 0);
  first.i32(kPartitionCount, 2);
  putPartition(r.at(diskAt(0)), 0,
               {kReadWrite, 953868, 120000, 0, {2026, 12, 1, 8, 0, 0}, {2026, 12, 19, 20, 30, 5}});
  putPartition(r.at(diskAt(0)), 1,
               {kSnapshot, 10240, 5120, 0, {2026, 12, 2, 9, 7, 2}, {2026, 12, 19, 21, 0, 0}});
  // The device numbers its second disk 2: a client must address it by its
  // place in the array.
  RecordBuilder second = r.at(diskAt(1));
  second.i32(0, 2);
  second.i32(kPartitionCount, 2);
  putPartition(r.at(diskAt(1)), 0, {kReadWrite, 1536, 1023, 0, {}, {}});
  putPartition(r.at(diskAt(1)), 1, {1, 2048, 2048, 1, {}, {}});
}

void snapshotDefaults(const DeviceModel&, int channel, RecordBuilder& r) {
  constexpr size_t kPreSnap = 0;
  constexpr size_t kSnapMode = 8;
  constexpr size_t kSnapWeek = 12;
  // Channels differ a little, so a copy to the wrong one shows.
  r.i32(kPreSnap, 1 + (channel > 0 ? channel % 3 : 1));
  r.i32(kSnapMode, kAutomatic);
  for (size_t day = 0; day < 7; ++day)
    putDay(r, day, {{8, 20, kNormal}, {20, 24, kAlarm | kDetection}}, kSnapWeek);
}

void snapScheduleDefaults(const DeviceModel& model, int, RecordBuilder& r) {
  constexpr size_t kEntries = 64;
  constexpr size_t kEntryBytes = 9236;
  constexpr size_t kBreviary = 591104;
  constexpr size_t kPoints = 20;
  constexpr size_t kPointBytes = 36;
  constexpr int32_t kSecondsPerChannel = 4;
  // The least interval the device takes, and a margin above it.
  const int32_t least = kSecondsPerChannel * std::max(model.channels(), 1);
  r.u8(kBreviary, 1);
  for (size_t c = 0; c < kEntries; ++c) {
    RecordBuilder e = r.at(kEntryBytes * c);
    const int32_t points = 3 + int32_t(c % 8);
    e.i32(0, int32_t(c % 3));  // interval, timed, closed
    e.i32(4, points);
    e.i32(8, least + 60);    // FTP
    e.i32(12, least + 300);  // e-mail
    e.i32(16, least + 10 + int32_t(c));
    for (int32_t i = 0; i < points; ++i) {
      RecordBuilder p = e.at(kPoints + kPointBytes * size_t(i));
      p.i32(16, 5 + 2 * i);  // hour, in order: 5 to 23
      p.i32(20, int32_t(c % 60));
      p.i32(24, 5 * i);
      p.u8(32, i % 2);
      p.u8(33, 1);
      p.u8(34, i % 3 == 0);
    }
  }
}

int32_t applyDiskOperation(const std::vector<uint8_t>& control, std::vector<uint8_t>& disks) {
  if (control.size() != kDiskRecordBytes || disks.size() != kDiskRecordBytes) return KESTO_ERR_VALUE_RANGE;
  const int32_t operation = word(control, kOperation);
  const int32_t disk = word(control, kOperation + 4);
  const int32_t partition = word(control, kOperation + 8);
  const int32_t kind = word(control, kOperation + 12);
  const int32_t recordMb = word(control, kOperation + 16);
  const int32_t pictureMb = word(control, kOperation + 20);
  const int32_t diskCount = std::clamp(word(disks, kDiskCount), 0, kMaxDisks);
  if (disk < 0 || disk >= diskCount) return KESTO_ERR_VALUE_RANGE;
  const int32_t partitions = std::clamp(word(disks, diskAt(disk) + kPartitionCount), 0, kMaxPartitions);
  if (operation == Repartition) {
    int64_t capacity = 0;
    for (int32_t p = 0; p < partitions; ++p) capacity += word(disks, partitionAt(disk, p) + kTotal);
    if (recordMb < 0 || pictureMb < 0 || int64_t(recordMb) + pictureMb != capacity)
      return KESTO_ERR_VALUE_RANGE;
    std::fill(disks.begin() + std::ptrdiff_t(diskAt(disk) + kPartitions),
              disks.begin() + std::ptrdiff_t(diskAt(disk) + kDiskBytes), uint8_t(0));
    setWord(disks, diskAt(disk) + kPartitionCount, 2);
    const int32_t parts[2][2] = {{kReadWrite, recordMb}, {kSnapshot, pictureMb}};
    for (int32_t p = 0; p < 2; ++p) {
      setWord(disks, partitionAt(disk, p) + kKind, parts[p][0]);
      setWord(disks, partitionAt(disk, p) + kTotal, parts[p][1]);
      setWord(disks, partitionAt(disk, p) + kFree, parts[p][1]);
    }
    return KESTO_ERR_REBOOT_NEEDED;
  }
  if (partition < 0 || partition >= partitions) return KESTO_ERR_VALUE_RANGE;
  const size_t at = partitionAt(disk, partition);
  switch (operation) {
    case SetKind:
      if (kind != 0 && kind != 1 && kind != 3 && kind != kSnapshot) return KESTO_ERR_VALUE_RANGE;
      setWord(disks, at + kKind, kind);
      return KESTO_OK;
    case Recover: setWord(disks, at + kStatus, 0); return KESTO_OK;
    case Format:
      setWord(disks, at + kFree, word(disks, at + kTotal));
      std::memset(disks.data() + at + kStart, 0, 2 * kTimeBytes);
      return KESTO_OK;
    default: return KESTO_ERR_VALUE_RANGE;
  }
}

void recordSettingDefaults(const DeviceModel&, int channel, RecordBuilder& r) {
  r.u8(kHeader, 1);
  r.u8(kHasSd, 1);
  r.u8(kHasUsb, 1);
  r.i32(kPreRecord, 5);
  r.u8(kRedundancy, 1);
  // Channels differ a little, so a copy to the wrong one shows.
  r.i32(kLength, 60 - 10 * (channel > 0 ? channel % 4 : 0));
  r.i32(kMode, kAutomatic);
  r.u8(kToUsb, 1);
  r.u8(kToSd, 1);
  // Around the clock; on weekdays detection in office hours and alarms at night.
  for (size_t day = 0; day < 7; ++day) {
    if (day >= 1 && day <= 5)
      putDay(r, day, {{0, 24, kNormal}, {8, 18, kDetection}, {18, 24, kAlarm}});
    else
      putDay(r, day, {{0, 24, kNormal | kAlarm}});
  }
}

int32_t checkStorageWrite(uint32_t command, const std::vector<uint8_t>& r) {
  if (command != TESSEL_CMD_RECORD || r.size() < kLength + 4) return KESTO_OK;
  int32_t length = 0;
  for (size_t i = 0; i < 4; ++i) length |= int32_t(uint32_t(r[kLength + i]) << (8 * i));
  // A record length of 0 seconds (or less) is out of the device's range.
  return length <= 0 ? KESTO_ERR_VALUE_RANGE : KESTO_OK;
}

}  // namespace devicesim::config
