// Every record the configuration pages read, read from a simulated hybrid
// recorder through the engine: each arrives whole, with exactly the size the
// router expects of it. The router drops an answer of any other size as a
// failed read, so a device default of the wrong size would leave its page
// without a record.
#include <QByteArray>
#include <chrono>
#include <map>
#include <vector>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "WaitFor.h"
#include "framework/DeviceConfigRouter.h"

namespace {

// Record types are numbered below this.
constexpr int kTypeEnd = 1000;
constexpr int kTypeAlarmInputs = 50;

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
