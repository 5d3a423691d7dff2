// The configuration module in the real engine against devicesim: records
// written through the exports reach the device with the caller's bytes and
// no more, and a request for a device that is not logged in runs after the
// login module has logged it in.
#include <QMutex>
#include <cstring>
#include <vector>

#include "ConfigEngineFixture.h"
#include "FakeModuleFactory.h"
#include "api/EngineComposition.h"
#include "core/IFacadeSink.h"
#include "facade/BusMessage.h"

using namespace configengine;

namespace {
// A record type whose write and read go through the typed store unchanged.
constexpr int kRecordSettings = 37;
constexpr uint32_t kRecordSettingsBytes = 1372;

// The live-view facade's stand-in: records the replies it owns.
class ReplyRecorder : public IFacadeSink {
 public:
  void onReply(const ClientEvent&, const ClientEvent& reply) override {
    QMutexLocker lock(&m_mutex);
    m_replies.push_back(reply);
  }
  void onNotify(const ClientEvent&) override {}
  std::vector<ClientEvent> replies(int code) const {
    QMutexLocker lock(&m_mutex);
    std::vector<ClientEvent> out;
    for (const ClientEvent& r : m_replies)
      if (r.code() == code) out.push_back(r);
    return out;
  }

 private:
  mutable QMutex m_mutex;
  std::vector<ClientEvent> m_replies;
};

class MonitorStandInFactory : public IEngineModuleFactory {
 public:
  ReplyRecorder monitor;
  void startDeviceAccess() override { root().startDeviceAccess(); }
  void sizeDecodePool(int n) override { root().sizeDecodePool(n); }
  CProcessBase* createModule(int id, CProcessBase* router) override {
    return root().createModule(id, router);
  }
  IRecordModule* createRecordModule(CProcessBase* router) override {
    return root().createRecordModule(router);
  }
  void startStores(int clientType) override { root().startStores(clientType); }
  IFacadeSink* facade(FacadeKind kind) override {
    return kind == FacadeKind::Monitor ? &monitor : root().facade(kind);
  }
  void stopStoreWork() override { root().stopStoreWork(); }
  void releaseFacade(FacadeKind kind) override { root().releaseFacade(kind); }
  void releaseStores() override { root().releaseStores(); }
  void stopDeviceAccess() override { root().stopDeviceAccess(); }

 private:
  static EngineComposition& root() { return EngineComposition::instance(); }
};

MonitorStandInFactory g_factory;
}  // namespace

class ConfigModuleEngineTest : public ConfigEngineTest {
 protected:
  void SetUp() override {
    m_scoped = std::make_unique<kelmtest::ScopedFactory>(&g_factory);
    ConfigEngineTest::SetUp();
  }
  void TearDown() override {
    ConfigEngineTest::TearDown();
    m_scoped.reset();
  }

  std::vector<uint8_t> readRecordSettings(int device) {
    std::vector<uint8_t> b(kRecordSettingsBytes, 0xEE);
    const size_t before = configEvents(0, device, kRecordSettings).size();
    EXPECT_EQ(Kelm_Client_GetDeviceConfig(device, 0, kRecordSettings, b.data(), int(b.size()), 0), 1);
    EXPECT_TRUE(waitConfigEvents(0, device, kRecordSettings, before + 1));
    EXPECT_EQ(configEvents(0, device, kRecordSettings)[before].a8, 1);
    return b;
  }
  int writeRecordSettings(int device, const std::vector<uint8_t>& record, int size) {
    const size_t before = configEvents(1, device, kRecordSettings).size();
    EXPECT_EQ(Kelm_Client_SetDeviceConfig(device, 0, kRecordSettings, record.data(), size), 1);
    EXPECT_TRUE(waitConfigEvents(1, device, kRecordSettings, before + 1));
    const auto events = configEvents(1, device, kRecordSettings);
    return events.size() > before ? int(events[before].pointer) : 0;
  }

  std::unique_ptr<kelmtest::ScopedFactory> m_scoped;
};

TEST_F(ConfigModuleEngineTest, AWriteSendsTheCallersBytesAndZerosPastAShortRecord) {
  const int device = addLoggedInDevice(2);
  ASSERT_GT(device, 0);
  std::vector<uint8_t> record(kRecordSettingsBytes);
  for (size_t i = 0; i < record.size(); ++i) record[i] = uint8_t(i * 7 + 1);
  // The device refuses a record length (bytes 16-19) of 0 seconds or less.
  record[19] &= 0x7F;
  EXPECT_EQ(writeRecordSettings(device, record, int(record.size())), 1);
  EXPECT_EQ(readRecordSettings(device), record);

  // A caller whose record is shorter than the type's: the engine sends what
  // it holds and zeros after it, never bytes beyond it.
  constexpr int kShort = 1000;
  std::vector<uint8_t> longer(kRecordSettingsBytes + 64, 0x5C);
  EXPECT_EQ(writeRecordSettings(device, longer, kShort), 1);
  const std::vector<uint8_t> stored = readRecordSettings(device);
  for (int i = 0; i < kShort; ++i) ASSERT_EQ(stored[size_t(i)], 0x5C) << "byte " << i;
  for (size_t i = kShort; i < stored.size(); ++i) ASSERT_EQ(stored[i], 0) << "byte " << i;
}

// A device that answers less than the record is a failed read: the caller
// gets none of the bytes that came (a read through a working copy hands out
// the cleared copy, as for any failed read), never a record made of the
// device's start and zeros.
TEST_F(ConfigModuleEngineTest, AShortRecordFromTheDeviceIsAFailedRead) {
  const int device = addLoggedInDevice(2);
  ASSERT_GT(device, 0);
  std::vector<uint8_t> record(kRecordSettingsBytes);
  for (size_t i = 0; i < record.size(); ++i) record[i] = uint8_t(0x11 + i % 64);
  ASSERT_EQ(writeRecordSettings(device, record, int(record.size())), 1);

  // The device command behind the record settings type.
  constexpr uint32_t kRecordCommand = 20020;
  ASSERT_TRUE(sim().shortAnswer(2, kRecordCommand, 1000));
  std::vector<uint8_t> b(kRecordSettingsBytes, 0xEE);
  const size_t before = configEvents(0, device, kRecordSettings).size();
  ASSERT_EQ(Kelm_Client_GetDeviceConfig(device, 0, kRecordSettings, b.data(), int(b.size()), 0), 1);
  ASSERT_TRUE(waitConfigEvents(0, device, kRecordSettings, before + 1));
  EXPECT_NE(configEvents(0, device, kRecordSettings)[before].a8, 1);
  for (size_t i = 0; i < b.size(); ++i) ASSERT_TRUE(b[i] == 0xEE || b[i] == 0) << "byte " << i;
  // The next answer is whole again.
  EXPECT_EQ(readRecordSettings(device), record);
}

TEST_F(ConfigModuleEngineTest, ARequestForADeviceNotLoggedInRunsAfterItsLogin) {
  const int device = addLoggedInDevice(2);
  ASSERT_GT(device, 0);
  // The data centre no longer counts the device as logged in: request 286
  // asks the login module first and is answered once it has logged in.
  CDataCenter::current()->states().setLoginState(device, 0);
  BusMessage::request(286).set(11, device).set(4, 0).post();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !g_factory.monitor.replies(286).empty(); }));
  EXPECT_EQ(loginState(device), kLoggedIn);
  const ClientEvent reply = g_factory.monitor.replies(286).front();
  EXPECT_EQ(reply.word(11), device);
  EXPECT_TRUE(reply.result() == 0 || reply.result() == -1) << reply.result();
}
