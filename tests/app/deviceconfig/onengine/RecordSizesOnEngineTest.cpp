// Every record the configuration pages read, read from a simulated hybrid
// recorder through the engine: each arrives whole, with exactly the size the
// router expects of it. The router drops an answer of any other size as a
// failed read, so a device default of the wrong size would leave its page
// without a record. And a read one of whose parts the device refuses or
// answers short is a failed read, never a record with zeros in that part.
#include <QByteArray>
#include <algorithm>
#include <chrono>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "framework/DeviceConfigRouter.h"

namespace {

// Record types are numbered below this.
constexpr int kTypeEnd = 1000;
constexpr int kTypeAlarmInputs = 50;
// The general record a few reads fetch first and drop (the device prepares
// those records on it): its failure, typed or JSON part, leaves their record
// whole.
constexpr int kGeneralCommand = 20002;
constexpr int kTypesReadingGeneralFirst[] = {41, 43, 63};

class RecordSizesOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  static void SetUpTestSuite() {
    startSimulator(
        1, {"--device-type", "3", "--analog", "4", "--digital", "4", "--alarm-in", "0", "--alarm-out", "2"});
  }
};

struct Answer {
  int type = -1;
  int channel = 0;
  int result = 0;
  int size = -1;
  int bytes = -1;
};

TEST_F(RecordSizesOnEngine, EveryRecordTheRouterSizesArrivesWithThatSize) {
  const int device = addDevice(1, QStringLiteral("Hybrid"));
  ASSERT_GT(device, 0);
  ASSERT_TRUE(sim().ok("capprofile 1 recorder"));
  CGlobalLogic* logic = CGlobalLogic::Instance();
  std::vector<Answer> answers;
  QObject receiver;
  QObject::connect(logic, &CGlobalLogic::deviceConfigUpdated, &receiver,
                   [&](int from, int channel, int type, const QByteArray& record, int size, int result) {
                     if (from == device) answers.push_back({type, channel, result, size, int(record.size())});
                   });
  // An analog and a digital channel; the buffers live until every answer came.
  std::map<std::pair<int, int>, std::vector<char>> buffers;
  int asked = 0;
  for (int type = 0; type < kTypeEnd; ++type) {
    const int expected = DeviceConfigRouter::expectedSize(type);
    if (expected == 0) continue;
    for (int channel : {0, 5}) {
      std::vector<char>& buffer = buffers[{type, channel}];
      buffer.assign(size_t(expected), '\0');
      const int selector = DeviceConfigRouter::inputSelector(type, channel, 4, 4, 0);
      // The alarm inputs of an analog channel of a device without inputs: nothing to read.
      if (type == kTypeAlarmInputs && selector < 0) continue;
      const int sent = logic->getDeviceConfig(device, channel, type, buffer.data(), expected, selector);
      EXPECT_GE(sent, 0) << "type " << type << " channel " << channel << " cannot be read";
      if (sent >= 0) ++asked;
    }
  }
  ASSERT_GT(asked, 0);
  // Large records (some megabytes) take a while under the sanitizers.
  ASSERT_TRUE(kelmtest::waitFor([&] { return int(answers.size()) >= asked; }, std::chrono::minutes(2)))
      << answers.size() << " of " << asked;
  for (const Answer& answer : answers) {
    SCOPED_TRACE("type " + std::to_string(answer.type) + " channel " + std::to_string(answer.channel));
    const int type = answer.type;
    const int expected = DeviceConfigRouter::expectedSize(type);
    EXPECT_TRUE(answer.result > 0 || (type == kTypeAlarmInputs && answer.result == -1))
        << "result " << answer.result;
    EXPECT_EQ(answer.bytes, expected);
    EXPECT_EQ(answer.size, expected);
  }
}

}  // namespace

namespace {

// The typed commands and JSON configurations a read asked the device for.
struct Parts {
  std::set<int> commands;
  std::set<std::string> json;
};

Parts partsOf(const Json::Value& received) {
  Parts parts;
  for (const Json::Value& read : received["configReads"]) parts.commands.insert(read["command"].asInt());
  for (const Json::Value& read : received["jsonReads"]) parts.json.insert(read["name"].asString());
  return parts;
}

class ReadParts : public RecordSizesOnEngine {
 protected:
  // Reads type on channel 0 and waits for its answer's result (INT32_MIN: none).
  int read(int device, int type) {
    const int expected = DeviceConfigRouter::expectedSize(type);
    std::vector<char> buffer(size_t(expected), '\0');
    int result = INT32_MIN;
    QObject receiver;
    QObject::connect(CGlobalLogic::Instance(), &CGlobalLogic::deviceConfigUpdated, &receiver,
                     [&](int from, int channel, int answered, const QByteArray&, int, int r) {
                       if (from == device && channel == 0 && answered == type) result = r;
                     });
    const int selector = DeviceConfigRouter::inputSelector(type, 0, 4, 4, 0);
    if (CGlobalLogic::Instance()->getDeviceConfig(device, 0, type, buffer.data(), expected, selector) < 0)
      return INT32_MIN;
    kelmtest::waitFor([&] { return result != INT32_MIN; }, std::chrono::minutes(1));
    return result;
  }
};

TEST_F(ReadParts, EveryRecordFailsWhenOneOfItsPartsIsRefusedOrShort) {
  const int device = addDevice(1, QStringLiteral("Hybrid"));
  ASSERT_GT(device, 0);
  ASSERT_TRUE(sim().ok("capprofile 1 recorder"));
  int tried = 0;
  for (int type = 0; type < kTypeEnd; ++type) {
    if (DeviceConfigRouter::expectedSize(type) == 0) continue;
    // The alarm inputs of channel 0 of a device without inputs: nothing to read.
    if (type == kTypeAlarmInputs) continue;
    SCOPED_TRACE("type " + std::to_string(type));
    // The parts a clean read asks for, twice: a read the engine makes by
    // itself meanwhile is no part of this record.
    Parts parts;
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_TRUE(sim().clearReceived(1));
      ASSERT_GT(read(device, type), 0);
      const Parts seen = partsOf(sim().received(1));
      if (pass == 0) {
        parts = seen;
        continue;
      }
      std::set<int> both;
      for (int c : parts.commands)
        if (seen.commands.count(c)) both.insert(c);
      parts.commands = both;
    }
    ASSERT_FALSE(parts.commands.empty() && parts.json.empty());
    const std::string dev = " 1 ";
    const bool generalFirst =
        std::find(std::begin(kTypesReadingGeneralFirst), std::end(kTypesReadingGeneralFirst), type) !=
        std::end(kTypesReadingGeneralFirst);
    for (int command : parts.commands) {
      SCOPED_TRACE("command " + std::to_string(command));
      const bool dropped = generalFirst && command == kGeneralCommand;
      for (const std::string& fault : {"fail" + dev + "-10005 getconfig:" + std::to_string(command) + " 100",
                                       "short" + dev + std::to_string(command) + " 1 100"}) {
        SCOPED_TRACE(fault);
        ASSERT_TRUE(sim().ok(fault));
        const int result = read(device, type);
        ASSERT_NE(result, INT32_MIN) << "no answer";
        if (dropped) {
          EXPECT_GT(result, 0) << "a part the read drops";
        } else {
          EXPECT_LE(result, 0);
        }
        ASSERT_TRUE(sim().ok("fail 1 off"));
        ASSERT_TRUE(sim().ok("short 1 off"));
        ++tried;
      }
    }
    for (const std::string& name : parts.json) {
      SCOPED_TRACE("json " + name);
      ASSERT_TRUE(sim().ok("fail 1 -10005 jsonget:" + name + " 100"));
      // The general record those reads drop is partly built from JSON.
      if (generalFirst) {
        EXPECT_GT(read(device, type), 0) << "a part the read drops";
      } else {
        EXPECT_LE(read(device, type), 0);
      }
      ASSERT_TRUE(sim().ok("fail 1 off"));
      ++tried;
    }
    // Every part cut short at once.
    ASSERT_TRUE(sim().ok("short 1 * 1 1000"));
    EXPECT_LE(read(device, type), 0) << "every part short";
    ASSERT_TRUE(sim().ok("short 1 off"));
    // Served again once the device answers whole.
    EXPECT_GT(read(device, type), 0);
  }
  EXPECT_GT(tried, 0);
}

}  // namespace
