// Device logs, firmware upgrades, PTZ presets and tours and a typed read end to end: the
// engine's exports, the configuration module and the device SDK against
// devicesim on loopback. One simulator serves the whole suite; each test
// starts the engine and logs the device in.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "DeviceSim.h"
#include "FakePinger.h"
#include "KelmClient.h"
#include "WaitFor.h"
#include "core/CClientCore.h"
#include "core/PlayWindowInfo.h"
#include "core/util/Pinger.h"
#include "store/CDataCenter.h"

namespace {

constexpr char kName[] = "Sim 1";
constexpr int kChannel = 1;
constexpr int kEntryPage = 128;
// Generated log entries lie long before now, a minute apart, so a range over
// them holds them alone (the device also logs this test's logins, now).
constexpr int64_t kLogFirst = 1600000000;
constexpr int kLogStep = 60;
constexpr int kLogEntries = kEntryPage + 40;
constexpr int64_t kLogLast = kLogFirst + int64_t(kLogEntries - 1) * kLogStep;

// One event as the test keeps it; log records are copied during the call.
struct Event {
  int category, event, a3, a4, a5;
  intptr_t pointer, a7;
  int a8;
  Kelm_LogInfo record;
};

// Calls of the log export callback.
struct ExportCalls {
  QMutex mutex;
  std::vector<int> counts;
  std::vector<std::string> infos;

  static void callback(const Kelm_LogInfo* entry, int count, void* user) {
    auto* self = static_cast<ExportCalls*>(user);
    QMutexLocker lock(&self->mutex);
    self->counts.push_back(count);
    self->infos.push_back(entry && count > 0 ? entry->Info : "");
  }
  std::vector<int> copy() {
    QMutexLocker lock(&mutex);
    return counts;
  }
  bool ended() {
    QMutexLocker lock(&mutex);
    return !counts.empty() && counts.back() <= -200;
  }
};

class ConfigHandlersSimTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    s_sim = new kelmtest::DeviceSim;
    std::string error;
    ASSERT_TRUE(s_sim->start({}, &error)) << error;
    ASSERT_GE(s_sim->fillLog(1, kLogEntries, kLogFirst, kLogStep), kLogEntries);
  }
  static void TearDownTestSuite() {
    delete s_sim;
    s_sim = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(s_sim, nullptr);
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    m_pinger = std::make_shared<kelmtest::FakePinger>();
    m_pinger->setReachable("127.0.0.1", true);
    setPinger(m_pinger);
    Kelm_Client_Init(0, &ConfigHandlersSimTest::callback, this, 0);
    ASSERT_EQ(Kelm_Client_UserLogin("admin", "", 0, 0), 1);
    ASSERT_TRUE(CDataCenter::current()->waitForLoad(20000));
    m_device =
        Kelm_Client_AddDeviceByIP("127.0.0.1", s_sim->devicePort(1), "admin", "", 0, kName, 0, 0, 2, false);
    ASSERT_GT(m_device, 0);
    ASSERT_TRUE(kelmtest::waitFor([&] {
      return !events(1, 3, [&](const Event& e) { return e.a5 == 1; }).empty();
    })) << "the device logs in";
    m_sessions = s_sim->sessions(1);
  }

  void TearDown() override {
    Kelm_Client_UnInit();
    setPinger(nullptr);
  }

  static int callback(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7, int a8,
                      void* user) {
    auto* self = static_cast<ConfigHandlersSimTest*>(user);
    Event e{category, event, a3, a4, a5, pointer, a7, a8, {}};
    if (category == KELM_EVENT_DEVICE && event == 10 && pointer)
      std::memcpy(&e.record, reinterpret_cast<const void*>(pointer), sizeof e.record);
    QMutexLocker lock(&self->m_mutex);
    self->m_events.push_back(e);
    return 0;
  }

  // The events of (category, event) for the device that pass the filter.
  template <typename Filter>
  std::vector<Event> events(int category, int event, Filter filter) const {
    QMutexLocker lock(&m_mutex);
    std::vector<Event> out;
    for (const Event& e : m_events)
      if (e.category == category && e.event == event && e.a3 == m_device && filter(e)) out.push_back(e);
    return out;
  }
  std::vector<Event> events(int category, int event) const {
    return events(category, event, [](const Event&) { return true; });
  }
  void clearEvents() {
    QMutexLocker lock(&m_mutex);
    m_events.clear();
  }
  // (earlier, later) of every paging event.
  std::vector<std::pair<int, int>> paging() const {
    std::vector<std::pair<int, int>> out;
    for (const Event& e : events(KELM_EVENT_DEVICE, 11)) out.emplace_back(e.a4, e.a5);
    return out;
  }

  int queryLog(int page) {
    return Kelm_Client_QueryDeviceLogInfo(QString::fromLatin1(kName), 0, 0, kLogFirst, kLogLast, page);
  }

  std::string writeFile(const char* name, const QByteArray& bytes) {
    const QString path = m_home.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path.toStdString();
  }

  // (progress, state) of every upgrade event of the device.
  std::vector<std::pair<int, int>> upgradeSteps() const {
    std::vector<std::pair<int, int>> out;
    for (const Event& e : events(KELM_EVENT_CONFIG, 10)) out.emplace_back(e.a5, int(e.pointer));
    return out;
  }
  bool upgradeEnded() const {
    const auto steps = upgradeSteps();
    return !steps.empty() && (steps.back().second == 0 || steps.back().second == 1);
  }

  // Makes preview window 0 show the device's channel, as the live view does
  // once its video plays: the PTZ export works on the window's channel.
  void showChannelInWindow() {
    PlayWindowInfo* w = CClientCore::current()->previewWindow(0);
    ASSERT_NE(w, nullptr);
    w->setDeviceId(m_device);
    w->setChannel(kChannel);
    w->setPlayState(PlayWindowInfo::kLive);
  }
  Json::Value ptzState() { return s_sim->ptz(1)[std::to_string(kChannel)]; }
  QString ptzKey() const { return QStringLiteral("%1:%2").arg(m_device).arg(kChannel); }
  std::vector<int> cachedPresets() const {
    std::vector<int> out;
    for (const auto& e : CDataCenter::current()->ptzCache().presets(ptzKey())) out.push_back(e[1]);
    return out;
  }
  std::vector<int> cachedTour(int tour) const {
    std::vector<int> out;
    for (const auto& e : CDataCenter::current()->ptzCache().tourPoints(ptzKey(), tour)) out.push_back(e[1]);
    return out;
  }

  static kelmtest::DeviceSim* s_sim;
  QTemporaryDir m_home;
  std::shared_ptr<kelmtest::FakePinger> m_pinger;
  int m_device = 0;
  int m_sessions = 0;
  mutable QMutex m_mutex;
  std::vector<Event> m_events;
};

kelmtest::DeviceSim* ConfigHandlersSimTest::s_sim = nullptr;

// The capability record read straight through the export: 57 bytes of its
// 229 are a failed read with the engine's code of a broken device answer,
// and the caller's buffer stays as it was.
TEST_F(ConfigHandlersSimTest, AShortTypedRecordFailsThroughTheExport) {
  constexpr int kCapabilityCommand = 9;
  constexpr int kCapabilityBytes = 229;
  constexpr int kBrokenAnswer = -42;
  ASSERT_TRUE(s_sim->shortAnswer(1, kCapabilityCommand, 57));
  std::vector<uint8_t> record(kCapabilityBytes, 0xEE);
  EXPECT_EQ(Kelm_Client_DevGetConfig(0, kCapabilityCommand, record.data(), kCapabilityBytes), kBrokenAnswer);
  EXPECT_EQ(std::count(record.begin(), record.end(), 0xEE), kCapabilityBytes);
  // The whole record reads.
  EXPECT_EQ(Kelm_Client_DevGetConfig(0, kCapabilityCommand, record.data(), kCapabilityBytes), 1);
  EXPECT_LT(std::count(record.begin(), record.end(), 0xEE), kCapabilityBytes);
}

TEST_F(ConfigHandlersSimTest, LogPagesOf128And40PageBackAndForth) {
  ASSERT_NE(queryLog(0), -1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return paging().size() == 1; }));
  auto page0 = events(KELM_EVENT_DEVICE, 10);
  ASSERT_EQ(page0.size(), size_t(kEntryPage));
  for (const Event& e : page0) EXPECT_EQ(e.a5, kEntryPage);
  EXPECT_EQ(paging(), (std::vector<std::pair<int, int>>{{0, 1}}));
  // The first entry is a login of "admin": subject and description split at the comma.
  EXPECT_EQ(page0[0].record.SubLogType, 6);
  EXPECT_STREQ(page0[0].record.DeviceName, "admin");
  EXPECT_STREQ(page0[0].record.Info, "entry 0");
  EXPECT_EQ(page0[0].record.LogType, 0);

  clearEvents();
  ASSERT_NE(queryLog(2), -1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return paging().size() == 1; }));
  auto page1 = events(KELM_EVENT_DEVICE, 10);
  ASSERT_EQ(page1.size(), 40u);
  EXPECT_EQ(page1[0].a5, 40);
  EXPECT_EQ(paging(), (std::vector<std::pair<int, int>>{{1, 0}}));

  // Back to the first page, from the engine's cache.
  clearEvents();
  ASSERT_NE(queryLog(1), -1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return paging().size() == 1; }));
  auto replayed = events(KELM_EVENT_DEVICE, 10);
  ASSERT_EQ(replayed.size(), size_t(kEntryPage));
  EXPECT_EQ(replayed[0].record.LogType, 1);
  EXPECT_STREQ(replayed[0].record.Info, "entry 0");
  EXPECT_EQ(paging(), (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST_F(ConfigHandlersSimTest, LogExportDeliversEveryEntryThenTheEnd) {
  ExportCalls calls;
  ASSERT_NE(Kelm_Client_ExportDeviceLogInfo(QString::fromLatin1(kName), 0, 0, kLogFirst, kLogLast,
                                            &ExportCalls::callback, &calls),
            -1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return calls.ended(); }));
  std::vector<int> expected(kEntryPage, kEntryPage);
  expected.insert(expected.end(), 40, 40);
  expected.push_back(-200);
  EXPECT_EQ(calls.copy(), expected);
  // Entries of every kind, classified as for a query: a time set carries
  // its data, a logout says "LogOut".
  EXPECT_EQ(calls.infos[kLogEntries - 2], "entry " + std::to_string(kLogEntries - 2));
  EXPECT_EQ(calls.infos[kLogEntries - 1], "LogOut");
  EXPECT_TRUE(events(KELM_EVENT_DEVICE, 10).empty()) << "an export posts no events";

  ExportCalls empty;
  ASSERT_NE(Kelm_Client_ExportDeviceLogInfo(QString::fromLatin1(kName), 0, 0, kLogFirst - 1000, kLogFirst - 1,
                                            &ExportCalls::callback, &empty),
            -1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return empty.ended(); }));
  EXPECT_EQ(empty.copy(), (std::vector<int>{-100, -200}));
}

TEST_F(ConfigHandlersSimTest, UpgradeReportsItsStatesAndLeavesNoLoginBehind) {
  const std::string path = writeFile("firmware.bin", QByteArray(3000, 'F'));
  ASSERT_EQ(Kelm_Client_StartDeviceUpgrade(m_device, path.c_str(), 0, 0), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return upgradeEnded(); }));
  const auto steps = upgradeSteps();
  EXPECT_EQ(steps.front(), std::make_pair(0, 2)) << "started";
  EXPECT_NE(std::find(steps.begin(), steps.end(), std::make_pair(100, 4)), steps.end()) << "file sent";
  EXPECT_NE(std::find(steps.begin(), steps.end(), std::make_pair(50, 5)), steps.end()) << "device writing";
  EXPECT_EQ(steps.back(), std::make_pair(100, 1)) << "succeeded";
  for (const Event& e : events(KELM_EVENT_CONFIG, 10)) EXPECT_EQ(e.a4, 0) << "the request's mode";
  const Json::Value upgrades = s_sim->received(1)["upgrades"];
  ASSERT_GE(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[upgrades.size() - 1]["size"].asInt(), 3000);
  // The upgrade's own login is logged out: only the engine's session stays.
  EXPECT_TRUE(kelmtest::waitFor([&] {
    const int n = s_sim->sessions(1);
    return n >= 0 && n <= m_sessions;
  }));

  // A refused image ends as a failure, and its login goes too.
  clearEvents();
  const std::string bad = writeFile("bad.bin", QByteArray("BAD image"));
  ASSERT_EQ(Kelm_Client_StartDeviceUpgrade(m_device, bad.c_str(), 0, 0), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return upgradeEnded(); }));
  EXPECT_EQ(upgradeSteps().back().second, 0);
  EXPECT_TRUE(kelmtest::waitFor([&] {
    const int n = s_sim->sessions(1);
    return n >= 0 && n <= m_sessions;
  }));
}

TEST_F(ConfigHandlersSimTest, PresetsAndToursRoundTripThroughTheCachesToTheCamera) {
  showChannelInWindow();
  // Set presets 5 and 6, put both in tour 1 for 10 s each, start the tour.
  constexpr int kSetPreset = 17, kClearPreset = 18, kTourAdd = 26, kTourStart = 28, kPanRight = 3;
  ASSERT_EQ(Kelm_Client_SendPTZCommand(0, kSetPreset, 0, 5), 1);
  ASSERT_EQ(Kelm_Client_SendPTZCommand(0, kSetPreset, 0, 6), 1);
  const int dwell = 10 << 16;
  ASSERT_EQ(Kelm_Client_SendPTZCommand(0, kTourAdd, 0, 1 | (5 << 8) | dwell), 1);
  ASSERT_EQ(Kelm_Client_SendPTZCommand(0, kTourAdd, 0, 1 | (6 << 8) | dwell), 1);
  ASSERT_EQ(Kelm_Client_SendPTZCtrl(m_device, kChannel, kTourStart, 1, 0), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return ptzState()["touring"].asInt() == 1; }));
  Json::Value camera = ptzState();
  EXPECT_EQ(camera["presets"].size(), 2u);
  ASSERT_EQ(camera["tours"]["1"].size(), 2u);
  EXPECT_EQ(camera["tours"]["1"][1][0].asInt(), 6);
  EXPECT_EQ(camera["tours"]["1"][1][1].asInt(), 10);
  EXPECT_EQ(cachedPresets(), (std::vector<int>{5, 6}));
  EXPECT_EQ(cachedTour(1), (std::vector<int>{5, 6}));
  // Each preset set is reported with its outcome.
  ASSERT_TRUE(kelmtest::waitFor([&] { return events(KELM_EVENT_MEDIA, 18).size() == 2; }));
  for (const Event& e : events(KELM_EVENT_MEDIA, 18)) {
    EXPECT_EQ(e.a4, kChannel);
    EXPECT_EQ(e.a5, kSetPreset);
    EXPECT_EQ(e.pointer, 1) << "done";
  }

  // Clearing preset 5 takes it out of the list and the tour, here and on the camera.
  ASSERT_EQ(Kelm_Client_SendPTZCommand(0, kClearPreset, 0, 5), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return ptzState()["presets"].size() == 1; }));
  EXPECT_EQ(ptzState()["tours"]["1"].size(), 1u);
  ASSERT_TRUE(kelmtest::waitFor([&] { return cachedPresets() == std::vector<int>{6}; }));
  EXPECT_EQ(cachedTour(1), std::vector<int>{6});
  // The clear is reported with its outcome too. Its event reaches the program
  // after the camera and the caches have changed, so the step ends with it.
  const auto clearReported = [&] {
    return events(KELM_EVENT_MEDIA, 18, [&](const Event& e) { return e.a5 == kClearPreset; });
  };
  ASSERT_TRUE(kelmtest::waitFor([&] { return !clearReported().empty(); }));
  EXPECT_EQ(clearReported().size(), 1u);
  EXPECT_EQ(clearReported()[0].pointer, 1) << "done";

  // A pan start reports success with 0.
  clearEvents();
  ASSERT_EQ(Kelm_Client_SendPTZCommand(0, kPanRight, 4, 0), 1);
  ASSERT_TRUE(kelmtest::waitFor([&] { return events(KELM_EVENT_MEDIA, 18).size() == 1; }));
  EXPECT_EQ(events(KELM_EVENT_MEDIA, 18)[0].pointer, 0);
  EXPECT_EQ(events(KELM_EVENT_MEDIA, 18)[0].a5, kPanRight);
}

}  // namespace
