// A simulated recorder's disks: the disk record (20004) lists two disks of
// two partitions, and an operation written as the disk control record
// (20005) changes what the next read of 20004 shows, or answers why not.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ConfigStore.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"

using namespace devicesim;

namespace {

constexpr size_t kSize = 5608;
constexpr size_t kOperation = 5576;
size_t partitionAt(size_t disk, size_t partition) { return 8 + 696 * disk + 56 + 160 * partition; }

int32_t wordAt(const std::vector<uint8_t>& r, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, r.data() + at, 4);
  return v;
}
void putWord(std::vector<uint8_t>& r, size_t at, int32_t v) { std::memcpy(r.data() + at, &v, 4); }

std::vector<uint8_t> disks(ConfigStore& store) {
  std::vector<uint8_t> r;
  EXPECT_EQ(store.get(TESSEL_CMD_DISK_INFO, -1, 0, r), KESTO_OK);
  return r;
}

// The record as read with an operation block: operation, disk, partition,
// kind, record and picture sizes.
std::vector<uint8_t> control(ConfigStore& store, std::vector<int32_t> block) {
  std::vector<uint8_t> r = disks(store);
  std::memset(r.data() + kOperation, 0, 32);
  size_t at = kOperation;
  for (int32_t v : block) {
    putWord(r, at, v);
    at += 4;
  }
  return r;
}

TEST(SimDiskModel, TheDefaultListsTwoDisksOfTwoPartitions) {
  ConfigStore store{DeviceProfile{}};
  const std::vector<uint8_t> r = disks(store);
  ASSERT_EQ(r.size(), kSize);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[1], 1);
  EXPECT_EQ(wordAt(r, 4), 2);
  EXPECT_EQ(wordAt(r, 8 + 696), 2);  // the second disk is numbered 2
  for (size_t d = 0; d < 2; ++d) {
    EXPECT_EQ(wordAt(r, 8 + 696 * d + 4), 2);
    for (size_t p = 0; p < 2; ++p) EXPECT_GT(wordAt(r, partitionAt(d, p) + 8), 0) << d << p;
  }
}

TEST(SimDiskModel, AnOperationChangesWhatTheNextReadShows) {
  struct Case {
    const char* what;
    std::vector<int32_t> block;
    int32_t result;
    size_t at;  // a word of the disk record afterwards
    int32_t value;
  } cases[] = {
      {"kind", {0, 1, 0, 4}, KESTO_OK, partitionAt(1, 0), 4},
      {"recover", {1, 1, 1}, KESTO_OK, partitionAt(1, 1) + 16, 0},
      {"format", {3, 0, 0}, KESTO_OK, partitionAt(0, 0) + 12, 953868},
      {"format clears the times", {3, 0, 0}, KESTO_OK, partitionAt(0, 0) + 24, 0},
      {"partition", {2, 1, 0, 0, 1024, 2560}, KESTO_ERR_REBOOT_NEEDED, partitionAt(1, 1) + 8, 2560},
      {"sizes that do not fill the disk",
       {2, 1, 0, 0, 1024, 1024},
       KESTO_ERR_VALUE_RANGE,
       partitionAt(1, 1) + 8,
       2048},
      {"a disk the record does not list", {3, 2, 0}, KESTO_ERR_VALUE_RANGE, partitionAt(0, 0) + 12, 120000},
      {"a partition past the count", {1, 1, 2}, KESTO_ERR_VALUE_RANGE, partitionAt(1, 1) + 16, 1},
      {"a kind without a name", {0, 1, 0, 7}, KESTO_ERR_VALUE_RANGE, partitionAt(1, 0), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigStore store{DeviceProfile{}};
    EXPECT_EQ(store.set(TESSEL_CMD_DISK_CONTROL, -1, control(store, c.block)), c.result);
    EXPECT_EQ(wordAt(disks(store), c.at), c.value);
  }
}

}  // namespace
