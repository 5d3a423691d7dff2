// Firmware upgrade steps over a fake SDK: what each start reports, how the
// SDK's progress values become states, and that every upgrade that ends
// closes its handle and logs its own login out.
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "HandlerFakes.h"
#include "WaitFor.h"
#include "core/EngineVocabulary.h"
#include "device/config/module/FirmwareUpgrade.h"

namespace {

using handlertest::RecordingContext;

constexpr int32_t kDevice = 3;
constexpr int32_t kOffline = 4;
constexpr int32_t kUnknown = 99;

class FakeUpgradeSdk : public UpgradeSdk {
 public:
  bool refuseLogin = false;
  bool refuseStart = false;
  bool reportAtOnce = false;
  int error = -11000;

  ~FakeUpgradeSdk() override { joinReporter(); }

  int32_t login(const Kelm_DeviceInfo& device) override {
    std::lock_guard lock(m_mutex);
    m_loginDevices.push_back(device.ID);
    if (refuseLogin) return 0;
    const int32_t h = m_next++;
    m_loggedIn.insert(h);
    return h;
  }
  int32_t start(int32_t login, const char* path, bool second, Progress progress, void* user) override {
    std::lock_guard lock(m_mutex);
    m_starts.push_back({login, path, second});
    m_progress = progress;
    m_user = user;
    if (refuseStart) return 0;
    const int32_t h = m_next++;
    m_states[h] = kInProgress;
    // As the SDK may: the first report comes from its own thread before the
    // start call has returned.
    if (reportAtOnce) m_reporter = std::thread([=] { progress(login, h, 1000, 500, user); });
    return h;
  }
  void joinReporter() {
    if (m_reporter.joinable()) m_reporter.join();
  }
  int state(int32_t upgrade) override {
    std::lock_guard lock(m_mutex);
    auto it = m_states.find(upgrade);
    return it == m_states.end() ? 0 : it->second;
  }
  void close(int32_t upgrade) override {
    std::lock_guard lock(m_mutex);
    m_closed.push_back(upgrade);
  }
  void logout(int32_t login) override {
    std::lock_guard lock(m_mutex);
    m_loggedIn.erase(login);
  }
  int lastError() override { return error; }

  // Reports progress as the SDK would, with the upgrade's state set first.
  void report(int32_t login, int32_t upgrade, int state, int32_t total, int32_t sent) {
    Progress p;
    void* u;
    {
      std::lock_guard lock(m_mutex);
      m_states[upgrade] = state;
      p = m_progress;
      u = m_user;
    }
    p(login, upgrade, total, sent, u);
  }

  struct Start {
    int32_t login;
    std::string path;
    bool second;
  };
  std::vector<Start> starts() const {
    std::lock_guard lock(m_mutex);
    return m_starts;
  }
  std::vector<int32_t> loginDevices() const {
    std::lock_guard lock(m_mutex);
    return m_loginDevices;
  }
  std::set<int32_t> loggedIn() const {
    std::lock_guard lock(m_mutex);
    return m_loggedIn;
  }
  std::vector<int32_t> closed() const {
    std::lock_guard lock(m_mutex);
    return m_closed;
  }

 private:
  mutable std::mutex m_mutex;
  int32_t m_next = 100;
  std::vector<Start> m_starts;
  std::vector<int32_t> m_loginDevices;
  std::set<int32_t> m_loggedIn;
  std::map<int32_t, int> m_states;
  std::vector<int32_t> m_closed;
  Progress m_progress = nullptr;
  void* m_user = nullptr;
  std::thread m_reporter;
};

// One notification 32 as the tests compare it.
struct Report {
  int32_t device, handle;
  int mode, progress, state, error;
  bool operator==(const Report&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Report& r) {
  return os << "{dev " << r.device << " handle " << r.handle << " mode " << r.mode << " progress "
            << r.progress << " state " << r.state << " error " << r.error << "}";
}

class FirmwareUpgradeTest : public ::testing::Test {
 protected:
  FirmwareUpgradeTest() {
    m_context.directoryFake.addDevice(kDevice, 11);
    m_context.directoryFake.addDevice(kOffline, 0);
  }

  ProcessMessage upgradeRequest(int32_t device, int mode, const char* path = "/tmp/firmware.bin") {
    ProcessMessage m = handlertest::request(BusCode::StartUpgrade, device);
    m.word(4) = 77;
    m.word(5) = mode;
    std::strncpy(m.body.payload(), path, ClientEvent::kLongTextSize - 1);
    return m;
  }

  std::vector<Report> reports() const {
    std::vector<Report> out;
    for (const ProcessMessage& m : m_context.posted(BusCode::UpgradeProgress)) {
      EXPECT_EQ(m.kind(), MessageKind::Notification);
      EXPECT_EQ(m.destination, ModuleId::Application);
      out.push_back({m.word(11), m.word(12), m.word(4), m.word(5), m.word(6), m.word(7)});
    }
    return out;
  }

  // Starts an upgrade of kDevice; its login and upgrade handles.
  std::pair<int32_t, int32_t> start(int mode = FirmwareUpgrade::kByFile) {
    EXPECT_EQ(m_upgrader->handle(upgradeRequest(kDevice, mode)), 0);
    const auto starts = m_sdk.starts();
    EXPECT_FALSE(starts.empty());
    const int32_t login = starts.empty() ? 0 : starts.back().login;
    return {login, login + 1};  // the fake numbers the upgrade right after its login
  }

  RecordingContext m_context;
  FakeUpgradeSdk m_sdk;
  std::unique_ptr<FirmwareUpgrade> m_upgrader = std::make_unique<FirmwareUpgrade>(m_context, &m_sdk);
};

TEST_F(FirmwareUpgradeTest, UnknownDeviceReportsOneFailureWithItsMode) {
  EXPECT_EQ(m_upgrader->handle(upgradeRequest(kUnknown, FirmwareUpgrade::kSecondStart)), 0);
  EXPECT_EQ(reports(), (std::vector<Report>{{kUnknown, -1, 1, 0, 0, 0}}));
  EXPECT_TRUE(m_sdk.loginDevices().empty());
}

TEST_F(FirmwareUpgradeTest, BatchMemberNotLoggedInFailsWithMinusOne) {
  m_upgrader->handle(upgradeRequest(kOffline, FirmwareUpgrade::kBatchMember));
  EXPECT_EQ(reports(), (std::vector<Report>{{kOffline, -1, 2, 0, 0, -1}}));
  EXPECT_TRUE(m_sdk.loginDevices().empty());
}

TEST_F(FirmwareUpgradeTest, RefusedUpgradeLoginFailsWithMinusOne) {
  m_sdk.refuseLogin = true;
  m_upgrader->handle(upgradeRequest(kDevice, FirmwareUpgrade::kByFile));
  EXPECT_EQ(reports(), (std::vector<Report>{{kDevice, -1, 0, 0, 0, -1}}));
  EXPECT_TRUE(m_sdk.starts().empty());
}

TEST_F(FirmwareUpgradeTest, APathEndingAtTheMessagesEndStartsWhole) {
  const std::string longest(ClientEvent::kLongTextSize - 1, 'f');
  EXPECT_EQ(m_upgrader->handle(upgradeRequest(kDevice, FirmwareUpgrade::kByFile, longest.c_str())), 0);
  ASSERT_EQ(m_sdk.starts().size(), 1u);
  EXPECT_EQ(m_sdk.starts()[0].path, longest);
}

TEST_F(FirmwareUpgradeTest, PathWithoutEndInsideTheMessageStartsNothing) {
  ProcessMessage m = upgradeRequest(kDevice, FirmwareUpgrade::kByFile);
  std::memset(m.body.payload(), 'a', ClientEvent::kLongTextSize);
  m_upgrader->handle(m);
  EXPECT_EQ(reports(), (std::vector<Report>{{kDevice, -1, 0, 0, 0, -1}}));
  EXPECT_TRUE(m_sdk.loginDevices().empty());
}

TEST_F(FirmwareUpgradeTest, StartLogsInSeparatelyAndReportsStarted) {
  const auto [login, upgrade] = start();
  (void)upgrade;
  EXPECT_EQ(m_sdk.loginDevices(), (std::vector<int32_t>{kDevice}));
  ASSERT_EQ(m_sdk.starts().size(), 1u);
  EXPECT_EQ(m_sdk.starts()[0].path, "/tmp/firmware.bin");
  EXPECT_FALSE(m_sdk.starts()[0].second);
  Kelm_DeviceInfo record;
  ASSERT_TRUE(m_context.directoryFake.device(kDevice, &record));
  EXPECT_EQ(record.UpgradeHandle, login) << "the device record names its upgrade login";
  EXPECT_EQ(reports(), (std::vector<Report>{{kDevice, -1, 0, 0, 2, -1}}));
  EXPECT_EQ(m_upgrader->running(), 1u);
}

TEST_F(FirmwareUpgradeTest, StartedComesBeforeAReportThatRacesTheStart) {
  m_sdk.reportAtOnce = true;
  const auto [login, upgrade] = start();
  (void)login;
  m_sdk.joinReporter();
  EXPECT_EQ(reports(), (std::vector<Report>{{kDevice, -1, 0, 0, 2, -1}, {kDevice, upgrade, 0, 50, 4, 0}}));
}

TEST_F(FirmwareUpgradeTest, ModeOneUsesTheSecondStart) {
  start(FirmwareUpgrade::kSecondStart);
  ASSERT_EQ(m_sdk.starts().size(), 1u);
  EXPECT_TRUE(m_sdk.starts()[0].second);
}

TEST_F(FirmwareUpgradeTest, FailedStartReportsTheSdkErrorAndLogsOut) {
  m_sdk.refuseStart = true;
  m_upgrader->handle(upgradeRequest(kDevice, FirmwareUpgrade::kByFile));
  EXPECT_EQ(reports(), (std::vector<Report>{{kDevice, -1, 0, 0, 0, m_sdk.error}}));
  EXPECT_TRUE(m_sdk.loggedIn().empty()) << "the upgrade login does not stay open";
  EXPECT_EQ(m_upgrader->running(), 0u);
}

TEST_F(FirmwareUpgradeTest, UnknownModeLogsInStartsNothingAndLogsOut) {
  m_upgrader->handle(upgradeRequest(kDevice, 3));
  EXPECT_EQ(m_sdk.loginDevices().size(), 1u);
  EXPECT_TRUE(m_sdk.starts().empty());
  EXPECT_EQ(reports(), (std::vector<Report>{{kDevice, -1, 3, 0, 0, m_sdk.error}}));
  EXPECT_TRUE(m_sdk.loggedIn().empty());
}

struct ProgressCase {
  int sdkState;
  int32_t total, sent;
  bool reported;
  int progress, state, error;
  bool ends;
};

class UpgradeProgressTest : public FirmwareUpgradeTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(UpgradeProgressTest, MapsTheSdkValuesToOneState) {
  const ProgressCase& c = GetParam();
  const auto [login, upgrade] = start();
  m_context.clear();
  m_sdk.report(login, upgrade, c.sdkState, c.total, c.sent);
  if (!c.reported) {
    EXPECT_TRUE(reports().empty());
  } else {
    EXPECT_EQ(reports(), (std::vector<Report>{{kDevice, upgrade, 0, c.progress, c.state, c.error}}));
  }
  if (c.ends) {
    EXPECT_TRUE(kelmtest::waitFor([&] { return m_sdk.loggedIn().empty(); }));
    EXPECT_EQ(m_sdk.closed(), (std::vector<int32_t>{upgrade}));
    EXPECT_EQ(m_upgrader->running(), 0u);
  } else {
    EXPECT_EQ(m_upgrader->running(), 1u);
    EXPECT_EQ(m_sdk.loggedIn().count(login), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SdkValues, UpgradeProgressTest,
    ::testing::Values(ProgressCase{UpgradeSdk::kFinished, 1000, 1000, true, 100, 1, 0, true},
                      ProgressCase{UpgradeSdk::kFailed, 0, -2, true, 0, 0, 0, true},
                      ProgressCase{UpgradeSdk::kFailed, 0, -11, true, 0, 0, -11, true},
                      ProgressCase{UpgradeSdk::kInProgress, 1000, -1, true, 100, 6, 0, false},
                      ProgressCase{UpgradeSdk::kInProgress, 1000, -2, true, 0, 0, 0, true},
                      ProgressCase{UpgradeSdk::kInProgress, -1, 40, true, 40, 5, 0, false},
                      ProgressCase{UpgradeSdk::kInProgress, -2, 70, true, 70, 3, 0, false},
                      ProgressCase{UpgradeSdk::kInProgress, 0, -7, true, 0, 0, -7, true},
                      ProgressCase{UpgradeSdk::kInProgress, -5, 3, false, 0, 0, 0, false},
                      ProgressCase{UpgradeSdk::kInProgress, 1000, 333, true, 33, 4, 0, false},
                      ProgressCase{UpgradeSdk::kInProgress, 1000, 1000, true, 100, 4, 0, false},
                      ProgressCase{UpgradeSdk::kInProgress, 1000, 5000, true, 100, 4, 0, false},
                      ProgressCase{7, 1, 1, false, 0, 0, 0, false}));

TEST_F(FirmwareUpgradeTest, AFinishedUpgradeReportsNothingMore) {
  const auto [login, upgrade] = start();
  m_sdk.report(login, upgrade, UpgradeSdk::kFinished, 10, 10);
  m_context.clear();
  m_sdk.report(login, upgrade, UpgradeSdk::kInProgress, 10, 5);
  EXPECT_TRUE(reports().empty());
}

TEST_F(FirmwareUpgradeTest, EachUpgradeReportsItsOwnMode) {
  m_context.directoryFake.addDevice(5, 12);
  const auto [login1, upgrade1] = start(FirmwareUpgrade::kByFile);
  m_upgrader->handle(upgradeRequest(5, FirmwareUpgrade::kBatchMember));
  const int32_t login2 = m_sdk.starts().back().login;
  m_context.clear();
  m_sdk.report(login1, upgrade1, UpgradeSdk::kInProgress, 100, 50);
  m_sdk.report(login2, login2 + 1, UpgradeSdk::kInProgress, 100, 20);
  EXPECT_EQ(reports(), (std::vector<Report>{{kDevice, upgrade1, 0, 50, 4, 0}, {5, login2 + 1, 2, 20, 4, 0}}));
}

TEST_F(FirmwareUpgradeTest, DestructionClosesRunningUpgradesAndLogsOut) {
  const auto [login, upgrade] = start();
  (void)login;
  m_upgrader.reset();
  EXPECT_EQ(m_sdk.closed(), (std::vector<int32_t>{upgrade}));
  EXPECT_TRUE(m_sdk.loggedIn().empty());
}

}  // namespace
