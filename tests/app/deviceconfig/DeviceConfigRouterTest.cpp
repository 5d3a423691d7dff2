// Request and result routing: what a read is sent with, which answers are
// dropped, checked or turned into dedicated signals, how save results are
// fanned out, and that the buffers the engine fills are the router's own.
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QStringList>

#include "ConfigFixture.h"
#include "framework/ConfigRequestBuffers.h"
#include "framework/DeviceConfigLog.h"

namespace configtest {
namespace {

class DeviceConfigRouterTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    bind(7, 1);
  }
  QObject m_asker;
};

TEST_F(DeviceConfigRouterTest, ReadsGoToTheBoundDeviceWithTheAlarmInputSelector) {
  struct Case {
    int alarmInputs;
    int digital;
    int channel;
    int selector;
  } cases[] = {{4, 4, 2, 0}, {0, 4, 5, 1}, {0, 4, 2, -1}, {0, 0, 5, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceConfigRouter::inputSelector(50, c.channel, 4, c.digital, c.alarmInputs), c.selector);
  }
  EXPECT_EQ(DeviceConfigRouter::inputSelector(49, 5, 4, 4, 0), -1);
  addDevice(9, 4, 4, 0);
  bind(9, 5);
  ASSERT_TRUE(m_router->requestConfig(&m_asker, 50, 166952));
  EXPECT_EQ(callCount("GetDeviceConfig(9,5,50,p,166952,1)"), 1u);
}

// The routing's trace of every answer and the pages' of every load stay off
// the program's standard error unless the logging rules ask for them.
QStringList s_logged;
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { s_logged << text; }

TEST_F(DeviceConfigRouterTest, TheTraceOfAnswersIsOffUnlessTheLoggingRulesAskForIt) {
  EXPECT_FALSE(lcDeviceConfig().isDebugEnabled());
  const auto traced = [&] {
    s_logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&keepMessage);
    m_router->requestConfig(&m_asker, 49, 2584);
    answer(49, QByteArray(2584, '\0'));
    qInstallMessageHandler(previous);
    return s_logged.filter(QStringLiteral("CDeviceConfigWidget----->>> before")).size();
  };
  EXPECT_EQ(traced(), 0) << s_logged.join(QLatin1Char('\n')).toStdString();
  QLoggingCategory::setFilterRules(QStringLiteral("norv.deviceconfig.debug=true"));
  EXPECT_EQ(traced(), 1);
  QLoggingCategory::setFilterRules(QString());
  EXPECT_FALSE(lcDeviceConfig().isDebugEnabled());
}

TEST_F(DeviceConfigRouterTest, NothingIsSentWithoutAKnownBoundDevice) {
  bind(0, 0);
  EXPECT_FALSE(m_router->requestConfig(&m_asker, 49, 2584));
  bind(55, 0);  // not in the store
  EXPECT_FALSE(m_router->requestConfig(&m_asker, 49, 2584));
  bind(7, 0);
  EXPECT_FALSE(m_router->requestConfig(&m_asker, 49, 0));
  EXPECT_EQ(callCount("GetDeviceConfig("), 0u);
}

TEST_F(DeviceConfigRouterTest, ReadAnswersAreCheckedAndRouted) {
  QSignalSpy updates(m_router, &DeviceConfigRouter::updateConfig);
  QSignalSpy failures(m_router, &DeviceConfigRouter::notifyUpdateConfigResult);
  QSignalSpy wifi(m_router, &DeviceConfigRouter::getSeviceWifiDevices);
  QSignalSpy exports(m_router, &DeviceConfigRouter::updateDeviceExportConfig);

  // A capability record one byte short: a failed read for its asker, not silence.
  m_router->requestConfig(&m_asker, 0, 229);
  answer(0, QByteArray(228, '\1'));
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0][0].toInt(), 0);
  EXPECT_EQ(failures[0][2].value<QObject*>(), &m_asker);
  ASSERT_EQ(updates.size(), 1);
  EXPECT_EQ(updates[0][4].toInt(), 0);

  // Alarm inputs answered with -1 are a valid record.
  m_router->requestConfig(&m_asker, 50, 166952);
  answer(50, QByteArray(166952, '\2'), -1);
  ASSERT_EQ(updates.size(), 2);
  EXPECT_EQ(updates[1][4].toInt(), 1);
  EXPECT_EQ(updates[1][3].toByteArray().size(), 166952);

  // Wi-Fi search results go to their own receivers only.
  char networks[4484] = {};
  ASSERT_TRUE(m_router->searchWifi(&m_asker, networks));
  answer(22, QByteArray(4484, '\3'));
  EXPECT_EQ(wifi.size(), 1);
  EXPECT_EQ(updates.size(), 2);

  // An export reaches the export receivers and its asker.
  m_router->requestConfig(&m_asker, 69, 65604);
  answer(69, QByteArray(65604, '\4'));
  EXPECT_EQ(exports.size(), 1);
  EXPECT_EQ(updates.size(), 3);
  EXPECT_EQ(failures.size(), 1);
}

TEST_F(DeviceConfigRouterTest, AnswersForAnotherDeviceOrChannelAreDropped) {
  QSignalSpy updates(m_router, &DeviceConfigRouter::updateConfig);
  QSignalSpy remote(m_router, &DeviceConfigRouter::updateDigRemoteChannelConfig);
  QSignalSpy search(m_router, &DeviceConfigRouter::updateDigRemoteChannelSearchDevice);
  m_router->requestConfig(&m_asker, 49, 2584);
  emit m_logic->deviceConfigUpdated(8, 1, 49, QByteArray(2584, '\0'), 2584, 1);
  emit m_logic->deviceConfigUpdated(7, 2, 49, QByteArray(2584, '\0'), 2584, 1);
  EXPECT_EQ(updates.size(), 0);
  // Remote channel records are taken for any channel, searches only for -1.
  m_router->requestConfig(&m_asker, 64, 216);
  m_router->requestConfig(&m_asker, 65, 10);
  emit m_logic->deviceConfigUpdated(7, 3, 64, QByteArray(216, '\0'), 216, 1);
  emit m_logic->deviceConfigUpdated(7, 3, 65, QByteArray(10, '\0'), 10, 1);
  emit m_logic->deviceConfigUpdated(7, -1, 65, QByteArray(10, '\0'), 10, 1);
  EXPECT_EQ(remote.size(), 1);
  ASSERT_EQ(search.size(), 1);
  // The search value asked with, never the record's length.
  EXPECT_EQ(search[0][5].toInt(), -1);
}

// A search answer names the search it answers: the local list (-1) or the
// protocol of a device list, whatever its length, since either list may
// come back; a failed search reaches its asker as a failed read.
TEST_F(DeviceConfigRouterTest, SearchAnswersCarryTheirSearchValueAndFailuresReachTheAsker) {
  QSignalSpy search(m_router, &DeviceConfigRouter::updateDigRemoteChannelSearchDevice);
  QSignalSpy updates(m_router, &DeviceConfigRouter::updateConfig);
  QSignalSpy failures(m_router, &DeviceConfigRouter::notifyUpdateConfigResult);
  struct Case {
    int selector;
    int size;
    int answered;  // bytes the answer carries
  } cases[] = {{-1, 72000, 72000}, {129, 137220, 137220}, {65536, 137220, 72000}, {65534, 137220, 9}};
  for (const Case& c : cases) {
    search.clear();
    ASSERT_TRUE(m_router->requestWholeConfig(&m_asker, 65, c.size, c.selector));
    EXPECT_EQ(callCount("GetDeviceConfig(7,-1,65,p," + std::to_string(c.size) + "," +
                        std::to_string(c.selector) + ")"),
              1u);
    emit m_logic->deviceConfigUpdated(7, -1, 65, QByteArray(c.answered, '\1'), c.answered, 1);
    ASSERT_EQ(search.size(), 1) << c.selector;
    EXPECT_EQ(search[0][5].toInt(), c.selector);
    EXPECT_EQ(search[0][3].toByteArray().size(), c.answered);
    EXPECT_EQ(search[0][6].value<QObject*>(), &m_asker);
  }
  EXPECT_EQ(updates.size(), 0);
  ASSERT_TRUE(m_router->requestWholeConfig(&m_asker, 65, 137220, 129));
  emit m_logic->deviceConfigUpdated(7, -1, 65, QByteArray(137220, '\0'), 137220, 0);
  EXPECT_EQ(search.size(), 1);
  ASSERT_EQ(failures.size(), 1);
  EXPECT_EQ(failures[0][2].value<QObject*>(), &m_asker);
  ASSERT_EQ(updates.size(), 1);
  EXPECT_EQ(updates[0][0].toInt(), 65);
  EXPECT_EQ(updates[0][4].toInt(), 0);
  EXPECT_EQ(updates[0][5].value<QObject*>(), &m_asker);
}

TEST_F(DeviceConfigRouterTest, SaveResultsReachThePagesThenTheirReceivers) {
  QSignalSpy results(m_router, &DeviceConfigRouter::notifySaveConfigResult);
  QSignalSpy imports(m_router, &DeviceConfigRouter::updateDeviceImportConfigResult);
  int prompts = 0;
  bool accept = false;
  m_router->setConfirm([&](const QString& title, const QString& text) {
    ++prompts;
    EXPECT_EQ(title, QStringLiteral("Reboot Device"));
    EXPECT_TRUE(text.endsWith(QStringLiteral(",Whether to restart immediately?")));
    return accept;
  });
  char record[16] = {};
  const auto saveAndAnswer = [&](int type, int result) {
    ASSERT_TRUE(m_router->saveConfig(&m_asker, type, record, 16));
    saved(type, result);
  };
  // Declined: the device keeps running.
  saveAndAnswer(37, -100);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(callCount("RebootDevice("), 0u);
  accept = true;
  saveAndAnswer(37, -100);
  EXPECT_EQ(prompts, 2);
  EXPECT_EQ(callCount("RebootDevice(7)"), 1u);
  // An import that needs a restart reports to the import receivers instead.
  saveAndAnswer(69, -100);
  EXPECT_EQ(prompts, 2);
  ASSERT_EQ(imports.size(), 1);
  EXPECT_EQ(imports[0][4].value<QObject*>(), &m_asker);
  // Every answer names the asker that sent the save.
  ASSERT_EQ(results.size(), 3);
  for (const QList<QVariant>& result : results) EXPECT_EQ(result[2].value<QObject*>(), &m_asker);
  // A save answer nobody here sent - another device's - prompts for nothing and reaches nobody.
  emit m_logic->deviceConfigSaved(8, 0, 37, -100);
  EXPECT_EQ(results.size(), 3);
  EXPECT_EQ(prompts, 2);
}

TEST_F(DeviceConfigRouterTest, ReadBuffersBelongToTheRouterUntilTheirAnswer) {
  ConfigRequestBuffers* buffers = ConfigRequestBuffers::forFacade();
  QSignalSpy failures(m_router, &DeviceConfigRouter::notifyUpdateConfigResult);
  for (size_t i = 0; i < ConfigRequestBuffers::kMaxPerKey; ++i)
    ASSERT_TRUE(m_router->requestConfig(&m_asker, 49, 2584));
  EXPECT_EQ(buffers->totalInFlight(), ConfigRequestBuffers::kMaxPerKey);
  // One more unanswered read of the same record fails at once instead of piling up.
  EXPECT_FALSE(m_router->requestConfig(&m_asker, 49, 2584));
  EXPECT_EQ(failures.size(), 1);
  answer(49, QByteArray(2584, '\0'));
  EXPECT_EQ(buffers->totalInFlight(), ConfigRequestBuffers::kMaxPerKey - 1);
  // Dropped answers free their buffer as well.
  emit m_logic->deviceConfigUpdated(7, 1, 49, QByteArray(17, '\0'), 17, 1);
  EXPECT_EQ(buffers->totalInFlight(), ConfigRequestBuffers::kMaxPerKey - 2);
}

TEST(ConfigRequestBuffersTest, BuffersTheEngineCanNoLongerWriteAreDropped) {
  auto now = std::chrono::steady_clock::time_point{};
  ConfigRequestBuffers buffers(nullptr, [&] { return now; });
  const ConfigRequestBuffers::Key key{7, 0, 49};
  for (size_t i = 0; i < ConfigRequestBuffers::kMaxPerKey; ++i) ASSERT_NE(buffers.acquire(key, 8), nullptr);
  EXPECT_EQ(buffers.acquire(key, 8), nullptr);
  now += ConfigRequestBuffers::kEngineWriteWindow + std::chrono::seconds(1);
  EXPECT_NE(buffers.acquire(key, 8), nullptr);
  EXPECT_EQ(buffers.inFlight(key), 1u);
  EXPECT_EQ(buffers.acquire(key, 0), nullptr);
}

}  // namespace
}  // namespace configtest
