// Every kind of request the configuration framework sends carries its
// asker's token: the answer reaches that asker alone, and an answer no token
// waits for - nobody here asked, it names another device, or it comes a
// second time - changes nothing: no signal, no prompt.
#include <QCoreApplication>
#include <QMetaMethod>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <vector>

#include "ConfigFixture.h"

namespace configtest {
namespace {

constexpr int kChannel = 1;

// One row of the request table: how to ask, and how to imitate the answer. The asker and the
// device are parameters, so the same row serves for wrong devices, repeated answers and several
// askers.
struct Kind {
  const char* name;
  std::function<bool(DeviceConfigRouter&, QObject* asker)> ask;
  std::function<void(CGlobalLogic&, int device)> answer;  // for kChannel of device
  bool prompts = false;                                   // the answer asks whether to reboot
};

// Dummy buffers for requests that take pointers. Static storage keeps them valid however long a
// request stays pending; their contents are not checked.
char g_record[64];
int g_block[64];

// Imitates the logic layer answering a read on kChannel with size bytes of filler. A negative
// result stands for a failed read, which must still reach its asker and spend the token.
void readAnswer(CGlobalLogic& logic, int device, int type, int size, int result = 1) {
  emit logic.deviceConfigUpdated(device, kChannel, type, QByteArray(size, '\1'), size, result);
}

// Imitates the answer to a save on kChannel. It carries no data, only the result; the row that
// expects a reboot prompt passes -100.
void saveAnswer(CGlobalLogic& logic, int device, int type, int result = 1) {
  emit logic.deviceConfigSaved(device, kChannel, type, result);
}

// The ask and answer of a row must agree on type and channel, or the token would not match. The
// copy row therefore answers on channel 3, the target it asked for, and not on kChannel. The rows
// run in turn on one router, so a token left over from one row can disturb a later one that is
// answered by the same signal.
const std::vector<Kind>& kinds() {
  static const std::vector<Kind> table = {
      {"record read", [](DeviceConfigRouter& r, QObject* a) { return r.requestConfig(a, 49, 2584); },
       [](CGlobalLogic& l, int d) { readAnswer(l, d, 49, 2584); }},
      {"failed read", [](DeviceConfigRouter& r, QObject* a) { return r.requestConfig(a, 49, 2584); },
       [](CGlobalLogic& l, int d) { readAnswer(l, d, 49, 2584, -3); }},
      {"record save", [](DeviceConfigRouter& r, QObject* a) { return r.saveConfig(a, 49, g_record, 64); },
       [](CGlobalLogic& l, int d) { saveAnswer(l, d, 49); }},
      {"copy to another channel",
       [](DeviceConfigRouter& r, QObject* a) { return r.saveConfigTo(a, 49, 3, g_record, 64); },
       [](CGlobalLogic& l, int d) { emit l.deviceConfigSaved(d, 3, 49, 1); }},
      {"save needing a reboot",
       [](DeviceConfigRouter& r, QObject* a) { return r.saveConfig(a, 37, g_record, 64); },
       [](CGlobalLogic& l, int d) { saveAnswer(l, d, 37, -100); }, true},
      {"e-mail test", [](DeviceConfigRouter& r, QObject* a) { return r.saveConfig(a, 6, g_record, 64); },
       [](CGlobalLogic& l, int d) { saveAnswer(l, d, 6); }},
      {"device-user operation",
       [](DeviceConfigRouter& r, QObject* a) { return r.saveConfig(a, 55, g_record, 64); },
       [](CGlobalLogic& l, int d) { saveAnswer(l, d, 55); }},
      {"device export", [](DeviceConfigRouter& r, QObject* a) { return r.requestConfig(a, 69, 65604); },
       [](CGlobalLogic& l, int d) { readAnswer(l, d, 69, 65604); }},
      {"capture", [](DeviceConfigRouter& r, QObject* a) { return r.requestCapture(a, 0); },
       [](CGlobalLogic& l, int d) {
         emit l.capturePictureByDeviceConfig(d, kChannel, -1, QStringLiteral("/tmp/c.jpg"));
       }},
      {"rule capture after a PTZ move",
       [](DeviceConfigRouter& r, QObject* a) { return r.movePtzAndCapture(a, 19, 5, 3, 2); },
       [](CGlobalLogic& l, int d) {
         // This is the same signal with the same device and channel as for a plain capture; only
         // the path differs.
         emit l.capturePictureByDeviceConfig(d, kChannel, -1, QStringLiteral("/tmp/r.jpg"));
       }},
      {"bit rate",
       [](DeviceConfigRouter& r, QObject* a) { return r.requestBitRate(a, g_record, kChannel, 0, g_block); },
       [](CGlobalLogic& l, int d) {
         emit l.deviceConfigGetEncodeBitRateValue(d, kChannel, 0, QByteArray(16, '\2'), 1);
       }},
      {"bit rate for a frame rate",
       [](DeviceConfigRouter& r, QObject* a) {
         return r.requestBitRateByFrame(a, g_record, kChannel, g_record, 1, g_block);
       },
       [](CGlobalLogic& l, int d) {
         // Both bit-rate requests are answered by this signal. The third argument repeats the
         // number passed when asking, 1 here and 0 in the row above.
         emit l.deviceConfigGetEncodeBitRateValue(d, kChannel, 1, QByteArray(16, '\2'), 1);
       }},
      {"qualified rates after an encode read",
       [](DeviceConfigRouter& r, QObject* a) { return r.requestConfig(a, 41, 3917164); },
       [](CGlobalLogic& l, int d) {
         // The order matters: the qualified rates have no request of their own and go to whoever
         // asked for the encode read, so the read has to be answered first. When nobody asked,
         // both signals must be ignored.
         readAnswer(l, d, 41, 3917164);
         emit l.getQualifiedRate(d, kChannel, 0, QByteArray(16, '\3'));
       }},
      {"Wi-Fi search", [](DeviceConfigRouter& r, QObject* a) { return r.searchWifi(a, g_record); },
       [](CGlobalLogic& l, int d) { readAnswer(l, d, 22, 4484); }},
  };
  return table;
}

class AskerTokenTest : public ConfigTest {
 protected:
  // The base SetUp has to run first, as the steps after it use m_router and m_logic. Devices 7 and
  // 8 are both added, so an answer for 8 is ignored because nobody asked for it and not because
  // the device is unknown.
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    addDevice(8, 4, 4);
    bind(7, kChannel);
    // Replaces the confirmation question with a counter. Returning false declines the reboot, so
    // only the asking is tested.
    m_router->setConfirm([this](const QString&, const QString&) {
      ++m_prompts;
      return false;
    });
    // Every signal of the router, each of which names its asker last.
    const QMetaObject& meta = DeviceConfigRouter::staticMetaObject;
    // Starting at methodOffset skips the signals inherited from QObject. Because the signals are
    // found through the meta object, one added to the router later is watched too, and fails the
    // check below unless its last parameter is the asker.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
      const QMetaMethod method = meta.method(i);
      if (method.methodType() != QMetaMethod::Signal) continue;
      const QByteArrayList types = method.parameterTypes();
      EXPECT_TRUE(!types.isEmpty() && types.last() == "QObject*") << method.methodSignature().toStdString();
      m_spies.push_back(std::make_unique<QSignalSpy>(m_router, method));
    }
  }
  // The askers named by every signal since the last call.
  QList<QObject*> heard() {
    // Delivers queued events first, so that a signal sent late counts for the answer that caused
    // it and not for the next one.
    QCoreApplication::processEvents();
    QList<QObject*> askers;
    for (const auto& spy : m_spies) {
      // Adds one entry per emission, so an asker named by two signals appears twice. Entries are
      // grouped by signal, not by time.
      for (const QList<QVariant>& arguments : *spy) askers << arguments.last().value<QObject*>();
      spy->clear();
    }
    return askers;
  }
  // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved when the
  // vector grows.
  std::vector<std::unique_ptr<QSignalSpy>> m_spies;
  int m_prompts = 0;
};

TEST_F(AskerTokenTest, EachAnswerReachesItsAskerOnlyAndAnUnaskedOneChangesNothing) {
  QObject page;
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    // Reset once per kind, so the zero expected after the answer for device 8 also covers the
    // unasked answer before it.
    m_prompts = 0;
    // Nobody here asked.
    kind.answer(*m_logic, 7);
    EXPECT_TRUE(heard().isEmpty());
    // Asked on device 7; the same answer for device 8 is not its.
    ASSERT_TRUE(kind.ask(*m_router, &page));
    kind.answer(*m_logic, 8);
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_EQ(m_prompts, 0);
    // Its own answer reaches the asker, and no signal names anyone else.
    kind.answer(*m_logic, 7);
    const QList<QObject*> askers = heard();
    // Needed beside the next check, which an empty list would pass as 0 == 0.
    EXPECT_FALSE(askers.isEmpty());
    EXPECT_EQ(askers.count(&page), askers.size());
    // The prompt must appear exactly once for the reboot kind. The count is not reset before the
    // repeated answer, so a second prompt would make it 2.
    EXPECT_EQ(m_prompts, kind.prompts ? 1 : 0);
    // The token is spent: the same answer again changes nothing.
    kind.answer(*m_logic, 7);
    EXPECT_TRUE(heard().isEmpty());
    EXPECT_EQ(m_prompts, kind.prompts ? 1 : 0);
  }
}

// Both requests are pending before the first answer arrives. The answer signals carry no asker, so
// the order of asking is the only thing that can tell two like requests apart.
TEST_F(AskerTokenTest, TwoAskersOfOneKindGetOneAnswerEachInTheOrderAsked) {
  QObject first;
  QObject second;
  for (const Kind& kind : kinds()) {
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(kind.ask(*m_router, &first));
    ASSERT_TRUE(kind.ask(*m_router, &second));
    kind.answer(*m_logic, 7);
    // Collected between the two answers, because heard() empties the spies; a single call at the
    // end would mix both askers.
    const QList<QObject*> one = heard();
    kind.answer(*m_logic, 7);
    const QList<QObject*> two = heard();
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    // The first answer must name the first asker alone, even though the second is already waiting
    // for the same type, device and channel.
    EXPECT_EQ(one.count(&first), one.size());
    // The qualified rates follow whichever encode read came last.
    EXPECT_EQ(two.count(&second), two.size());
  }
}

}  // namespace
}  // namespace configtest
