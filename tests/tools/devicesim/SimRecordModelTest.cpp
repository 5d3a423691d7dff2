// A simulated device's typed records come from one model of the device:
// every default fits the record table's size and follows the device's
// description, a channel's read and write select the stored record as a
// device does (per channel, "all" channels, one record for the device), and
// bytes set from outside land where a read finds them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ConfigStore.h"
#include "config/DeviceModel.h"
#include "config/RecordBuilder.h"
#include "config/RecordDefaults.h"
#include "config/RecordTable.h"
#include "tessel/TesselCommands.h"
#include "vornet/KestoCodes.h"
#include "vornet/KestoCommands.h"

using namespace devicesim;

namespace {

int32_t wordAt(const std::vector<uint8_t>& r, size_t at) {
  int32_t v = 0;
  if (at + 4 <= r.size()) std::memcpy(&v, r.data() + at, 4);
  return v;
}

std::string textAt(const std::vector<uint8_t>& r, size_t at) {
  return std::string(reinterpret_cast<const char*>(r.data() + at),
                     strnlen(reinterpret_cast<const char*>(r.data() + at), r.size() - at));
}

std::vector<uint8_t> read(ConfigStore& store, uint32_t command, int channel) {
  std::vector<uint8_t> r;
  EXPECT_EQ(store.get(command, channel, 0, r), KESTO_OK);
  return r;
}

// A record of command's size with every byte value.
std::vector<uint8_t> filled(uint32_t command, uint8_t value) {
  return std::vector<uint8_t>(config::recordSize(command), value);
}

// A hybrid recorder: four analog and four digital channels, no alarm input, two outputs.
DeviceProfile hybridRecorder() {
  DeviceProfile hybrid;
  hybrid.deviceType = 3;
  hybrid.analog = 4;
  hybrid.digital = 4;
  hybrid.alarmIn = 0;
  hybrid.alarmOut = 2;
  hybrid.capabilityProfile = "recorder";
  return hybrid;
}

struct Device {
  const char* what;
  DeviceProfile profile;
};

std::vector<Device> devices() {
  DeviceProfile camera;
  camera.deviceType = 2;
  camera.analog = 1;
  camera.alarmIn = 1;
  camera.capabilityProfile = "camera";
  const DeviceProfile hybrid = hybridRecorder();
  DeviceProfile noStorage;
  noStorage.capabilityProfile = "nostorage";
  DeviceProfile wide;
  wide.analog = 32;
  wide.digital = 32;
  wide.alarmOut = 8;
  return {{"recorder", DeviceProfile{}},
          {"camera", camera},
          {"hybrid", hybrid},
          {"no storage", noStorage},
          {"64 channels", wide}};
}

}  // namespace

TEST(SimRecordModel, EveryDefaultFitsItsRecordOnEveryDeviceAndChannel) {
  for (const Device& d : devices()) {
    SCOPED_TRACE(d.what);
    const config::DeviceModel model = config::DeviceModel::describe(d.profile);
    for (const config::RecordDefault& row : config::recordDefaults()) {
      SCOPED_TRACE("command " + std::to_string(row.command));
      EXPECT_GT(config::recordSize(row.command), 0u) << "a default of a record the table does not size";
      for (int channel : {-1, 0, model.channels() - 1}) {
        std::vector<uint8_t> record;
        EXPECT_TRUE(config::buildRecord(row.command, channel, model, record)) << "channel " << channel;
        EXPECT_EQ(record.size(), config::recordSize(row.command));
      }
    }
  }
}

TEST(SimRecordModel, ABuilderWritesOnlyWhatFitsAndMarksTheRest) {
  std::vector<uint8_t> record(16, 0xee);
  config::RecordBuilder b(record);
  b.i32(0, -2);
  b.text(4, 6, "CAM123456");  // cut to leave its terminator
  {
    config::RecordBuilder tail = b.at(10);
    tail.u8(5, 7);  // the last byte
    EXPECT_TRUE(b.fitted());
    tail.i32(4, 1);  // one byte too far: nothing written
  }
  EXPECT_FALSE(b.fitted());
  b.fill(14, 3, 1);  // past the end: nothing written
  const std::vector<uint8_t> expected = {0xfe, 0xff, 0xff, 0xff, 'C',  'A',  'M',  '1',
                                         '2',  0,    0xee, 0xee, 0xee, 0xee, 0xee, 7};
  EXPECT_EQ(record, expected);
}

TEST(SimRecordModel, DefaultsFollowTheDevicesDescription) {
  struct Case {
    const char* what;
    DeviceProfile profile;
    bool recordOffered, snapshotOffered, ptzOffered;
  };
  const DeviceProfile hybrid = hybridRecorder();
  DeviceProfile noStorage;
  noStorage.capabilityProfile = "nostorage";
  DeviceProfile bare;  // no profile: no snapshot, no PTZ
  const Case cases[] = {{"hybrid recorder", hybrid, true, true, true},
                        {"recorder without storage", noStorage, false, true, true},
                        {"no profile", bare, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConfigStore store(c.profile);
    const std::vector<uint8_t> loss = read(store, TESSEL_CMD_VIDEO_LOSS_ALARM, 0);
    EXPECT_EQ(loss[1], c.recordOffered);
    EXPECT_EQ(loss[2], c.snapshotOffered);
    EXPECT_EQ(loss[4], c.ptzOffered);
    EXPECT_EQ(wordAt(loss, 8), c.profile.analog);
    EXPECT_EQ(wordAt(loss, 12), c.profile.digital);
    EXPECT_EQ(wordAt(loss, 16), c.profile.alarmOut);
    // Output flags of the linkage block: one per output the device has.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(loss[24 + 388 + size_t(k)], k < c.profile.alarmOut) << k;
    // The alarm inputs, read as the cameras' or the local ones: an entry per
    // digital channel, the local input's at 164380, the header's counts.
    for (uint32_t command : {TESSEL_CMD_ALARM_IN_IPC, TESSEL_CMD_ALARM_IN_LOCAL}) {
      const std::vector<uint8_t> inputs = read(store, command, 0);
      EXPECT_EQ(inputs[9], c.recordOffered);
      EXPECT_EQ(wordAt(inputs, 12), c.profile.alarmIn);
      EXPECT_EQ(wordAt(inputs, 16), c.profile.digital);
      EXPECT_EQ(wordAt(inputs, 20), c.profile.analog);
      EXPECT_EQ(wordAt(inputs, 24), c.profile.alarmOut);
      for (int k = 0; k < 6; ++k) EXPECT_EQ(inputs[28 + 2568 * size_t(k)], k < c.profile.digital) << k;
      EXPECT_EQ(inputs[164380], 1);
      EXPECT_EQ(wordAt(inputs, 164380 + 8 + 128), 30);  // the local input's record delay
    }
    // The motion record: a valid region grid, a face entry per channel, and
    // a sound list of three with the custom voice (550) and the linkage's sound (1).
    const std::vector<uint8_t> motion = read(store, TESSEL_CMD_MOTION_ALARM, 0);
    EXPECT_EQ(motion[2728], 1);
    EXPECT_GT(wordAt(motion, 24), 0);
    EXPECT_EQ(motion[1], c.recordOffered);
    EXPECT_EQ(motion[72812 + 2612 * size_t(c.profile.analog + c.profile.digital - 1)], 1);
    ASSERT_EQ(wordAt(motion, 239980), 3);
    EXPECT_EQ(wordAt(motion, 239984), 1);
    EXPECT_EQ(wordAt(motion, 239984 + 2 * 156), 550);
    EXPECT_EQ(textAt(motion, 239984 + 2 * 156 + 4), "Custom Voice");
    EXPECT_EQ(wordAt(motion, 168 + 2552), 1);
    const std::vector<uint8_t> capability = read(store, KESTO_CMD_SYSTEM_FUNCTION, -1);
    EXPECT_EQ(capability[16], c.profile.alarmOut > 0);  // manual alarm output
    EXPECT_EQ(capability[133], !c.recordOffered);
    // The names and the sources' states of every channel.
    const int channels = c.profile.analog + c.profile.digital;
    const std::vector<uint8_t> names = read(store, KESTO_CMD_CHANNEL_NAMES, -1);
    EXPECT_EQ(textAt(names, 0), "CAM1");
    EXPECT_EQ(textAt(names, size_t(channels - 1) * 64), "CAM" + std::to_string(channels));
    EXPECT_EQ(textAt(names, size_t(channels) * 64), "");
    const std::vector<uint8_t> states = read(store, KESTO_CMD_DIGITAL_CHANNEL_STATE, -1);
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(textAt(states, size_t(k) * 214 + 164), k < c.profile.digital ? "Connected" : "") << k;
    // Only a decoder binds its digital channels.
    const std::vector<uint8_t> digital = read(store, TESSEL_CMD_DIGITAL_CHANNEL, -1);
    EXPECT_EQ(digital[296], c.profile.deviceType == 3 && c.profile.digital > 0);
  }
  // The general record lists its languages and standards, the current first.
  ConfigStore store(hybrid);
  const std::vector<uint8_t> general = read(store, TESSEL_CMD_GENERAL, -1);
  EXPECT_GE(wordAt(general, 228), 2);
  EXPECT_EQ(textAt(general, 232), "English");
  EXPECT_EQ(wordAt(general, 8424), 2);
  EXPECT_EQ(wordAt(general, 8736), 0);
}

TEST(SimRecordModel, TheChannelOfAReadOrWriteSelectsTheRecordAsADeviceDoes) {
  ConfigStore store(hybridRecorder());
  constexpr uint32_t kLoss = TESSEL_CMD_VIDEO_LOSS_ALARM;
  // Channels differ by default where a page would notice a copy to the wrong one.
  EXPECT_NE(read(store, TESSEL_CMD_RECORD, 0), read(store, TESSEL_CMD_RECORD, 1));
  EXPECT_EQ(read(store, TESSEL_CMD_RECORD, -1), read(store, TESSEL_CMD_RECORD, 0));

  // A per-channel record saved for all channels is every channel's record,
  // and "all" reads it back.
  ASSERT_EQ(store.set(kLoss, 2, filled(kLoss, 2)), KESTO_OK);
  ASSERT_EQ(store.set(kLoss, -1, filled(kLoss, 9)), KESTO_OK);
  for (int c : {-1, 0, 1, 2, 7}) EXPECT_EQ(read(store, kLoss, c), filled(kLoss, 9)) << c;
  // A channel's own save changes that channel only; "all" reads the first.
  ASSERT_EQ(store.set(kLoss, 5, filled(kLoss, 5)), KESTO_OK);
  EXPECT_EQ(read(store, kLoss, 5), filled(kLoss, 5));
  EXPECT_EQ(read(store, kLoss, 4), filled(kLoss, 9));
  ASSERT_EQ(store.set(kLoss, 0, filled(kLoss, 1)), KESTO_OK);
  EXPECT_EQ(read(store, kLoss, -1), filled(kLoss, 1));
  EXPECT_EQ(read(store, kLoss, 1), filled(kLoss, 9));

  // A whole-device record is one record whatever channel names it, and the
  // cameras' alarm inputs are entries of the local inputs' record.
  struct Whole {
    uint32_t written, read;
  };
  for (const Whole w :
       {Whole{TESSEL_CMD_UART, TESSEL_CMD_UART}, Whole{TESSEL_CMD_ALARM_OUT, TESSEL_CMD_ALARM_OUT},
        Whole{TESSEL_CMD_ALARM_IN_LOCAL, TESSEL_CMD_ALARM_IN_IPC},
        Whole{TESSEL_CMD_ALARM_IN_IPC, TESSEL_CMD_ALARM_IN_LOCAL}}) {
    SCOPED_TRACE("command " + std::to_string(w.written));
    const uint8_t value = uint8_t(w.written % 251);
    ASSERT_EQ(store.set(w.written, 5, filled(w.written, value)), KESTO_OK);
    for (int c : {-1, 0, 5}) EXPECT_EQ(read(store, w.read, c), filled(w.read, value)) << c;
  }

  // The device's own SDK records keep each channel's record as written.
  const auto parkingOf0 = read(store, KESTO_CMD_PARKING, 0);
  ASSERT_EQ(store.set(KESTO_CMD_PARKING, -1, filled(KESTO_CMD_PARKING, 3)), KESTO_OK);
  EXPECT_EQ(read(store, KESTO_CMD_PARKING, -1), filled(KESTO_CMD_PARKING, 3));
  EXPECT_EQ(read(store, KESTO_CMD_PARKING, 0), parkingOf0);
}

TEST(SimRecordModel, BytesSetFromOutsideLandInTheRecordAReadFinds) {
  DeviceProfile recorder;
  recorder.capabilityProfile = "recorder";
  ConfigStore store(recorder);
  constexpr uint32_t kLoss = TESSEL_CMD_VIDEO_LOSS_ALARM;
  const std::vector<uint8_t> before = read(store, kLoss, 1);
  // Into the default: the rest of it stays.
  ASSERT_TRUE(store.setBytes(kLoss, 1, 16, {3, 0, 0, 0}));
  std::vector<uint8_t> expected = before;
  expected[16] = 3;
  EXPECT_EQ(read(store, kLoss, 1), expected);
  EXPECT_EQ(wordAt(read(store, kLoss, 0), 16), 1);
  // For all channels, as a save for all would.
  ASSERT_TRUE(store.setBytes(kLoss, -1, 20, {0}));
  for (int c : {0, 1, 3}) EXPECT_EQ(read(store, kLoss, c)[20], 0) << c;
  // The last byte fits; one past it, an unknown command or a live record do not.
  const size_t size = config::recordSize(kLoss);
  EXPECT_TRUE(store.setBytes(kLoss, 2, size - 1, {0x5a}));
  EXPECT_EQ(read(store, kLoss, 2).back(), 0x5a);
  EXPECT_FALSE(store.setBytes(kLoss, 2, size - 1, {1, 2}));
  EXPECT_FALSE(store.setBytes(kLoss, 2, size + 1, {1}));
  EXPECT_FALSE(store.setBytes(12345, 0, 0, {1}));
  EXPECT_FALSE(store.setBytes(KESTO_CMD_CHANNEL_NAMES, -1, 0, {'X'}));
  EXPECT_EQ(read(store, kLoss, 2).size(), size);
}
