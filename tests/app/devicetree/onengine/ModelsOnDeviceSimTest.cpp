// The device models on the real engine against devicesim: a recorder with
// digital channels appears under its group, online, with the names and
// sources the device reports; going offline and back shows in the trees; a
// renamed channel and a source switched off show after the next status pass;
// the added-device list shows the device's version.
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>

#include "CGlobalLogic.h"
#include "CModelManager.h"
#include "DeviceSim.h"
#include "ILogWriter.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "core/services/CGlobalData.h"

namespace devicetreetest {
namespace {

constexpr int kAnalog = 1;
constexpr int kDigital = 2;
constexpr int kChannels = kAnalog + kDigital;
// Device login, relogin rounds and passes on a loaded machine.
constexpr std::chrono::milliseconds kRounds{60000};

// Counts the engine's Login entries (the end of the user's load).
class LoginCounter : public ILogWriter {
 public:
  int addLog(const Kelm_LogInfo& entry) override {
    if (entry.LogType == 0 && entry.SubLogType == 1) ++m_logins;
    return 1;
  }
  void setLogSavingDays(int) override {}
  int logins() const { return m_logins; }

 private:
  std::atomic<int> m_logins{0};
};

class ModelsOnDeviceSim : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    kelmtest::DeviceSim::Options options;
    options.extraArgs = {"--analog", std::to_string(kAnalog), "--digital", std::to_string(kDigital)};
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    ASSERT_TRUE(m_home.isValid());
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    FacadeServices services;  // the real engine's exports
    services.logs = &m_logins;
    services.dataRoot = m_home.path();
    CGlobalLogic::installServices(services);
    m_models = CModelManager::Instance();
    m_logic = CGlobalLogic::Instance();
    ASSERT_EQ(m_logic->userLogin("admin", "", 0), 1);
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_logins.logins() > 0; }));
  }

  void TearDown() override {
    if (m_models) m_models->waitStatusThread();
    CGlobalLogic::UnInstance();
    CModelManager::UnInstance();
    CGlobalData::UnInstance();
    m_sim.stop();
    qunsetenv("NORVDESK_HOME");
    WidgetTest::TearDown();
  }

  QStandardItem* device(int type) const { return m_models->findDeviceItem(type, m_id, m_group); }
  bool online(int type) const {
    QStandardItem* item = device(type);
    return item && item->data(DeviceRole).toInt() == 1;
  }
  QString channelText(int type, int channel) const {
    QStandardItem* item = device(type);
    return item && channel < item->rowCount() ? item->child(channel)->text() : QString();
  }
  int source(int type, int channel) const {
    QStandardItem* item = device(type);
    return item && channel < item->rowCount() ? item->child(channel)->data(SourceOnlineRole).toInt() : -1;
  }

  kelmtest::DeviceSim m_sim;
  QTemporaryDir m_home;
  LoginCounter m_logins;
  CModelManager* m_models = nullptr;
  CGlobalLogic* m_logic = nullptr;
  int m_group = 0;
  int m_id = 0;
};

TEST_F(ModelsOnDeviceSim, ARecorderFollowsTheDeviceThroughDropsNamesAndSources) {
  m_group = m_logic->addGroup(QStringLiteral("Simulated"));
  ASSERT_GT(m_group, 0);
  m_id =
      m_logic->addDevice(m_group, 0, QStringLiteral("127.0.0.1"), m_sim.devicePort(1), QString(),
                         QStringLiteral("admin"), QString(), QStringLiteral("Sim recorder"), 0, 0, 0, false);
  ASSERT_GT(m_id, 0) << CGlobalLogic::errorString(m_id).toStdString();
  ASSERT_NE(device(LiveDeviceTree), nullptr) << "the device sits under its group";

  // Online, with the names and sources the device reports.
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(LiveDeviceTree); }, kRounds));
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return channelText(LiveDeviceTree, 2) == QStringLiteral("CAM3"); }, kRounds));
  EXPECT_EQ(device(LiveDeviceTree)->rowCount(), kChannels);
  EXPECT_EQ(channelText(CheckDeviceTree, 0), QStringLiteral("CAM1"));
  ASSERT_TRUE(kelmtest::waitFor([&] { return source(CheckDeviceTree, 2) == 1; }, kRounds));
  EXPECT_TRUE(m_models->isChannelOnline(m_id, 1));
  // The TV wall's camera tree holds the recorder with its analog channels.
  ASSERT_NE(device(DecoderSourceTree), nullptr);
  EXPECT_EQ(device(DecoderSourceTree)->rowCount(), kAnalog);
  // The added-device list shows the device's version.
  QStandardItemModel* added = m_models->model(AddedDeviceList);
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return added->rowCount() == 1 && added->item(0, 4) && !added->item(0, 4)->text().isEmpty(); },
      kRounds));
  EXPECT_EQ(added->item(0, 6)->text(), QStringLiteral("Connected"));

  // Offline: tree 0 loses the channels, tree 1 keeps them without a source.
  ASSERT_TRUE(m_sim.offline(1, true));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !online(LiveDeviceTree); }, kRounds));
  EXPECT_EQ(device(LiveDeviceTree)->rowCount(), 0);
  EXPECT_EQ(device(CheckDeviceTree)->rowCount(), kChannels);
  for (int channel = 0; channel < kChannels; ++channel)
    EXPECT_EQ(source(CheckDeviceTree, channel), 0) << channel;
  ASSERT_TRUE(kelmtest::waitFor([&] { return added->item(0, 4)->text().isEmpty(); }, kRounds));
  ASSERT_TRUE(m_sim.offline(1, false));
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(LiveDeviceTree); }, kRounds));
  EXPECT_EQ(device(LiveDeviceTree)->rowCount(), kChannels);

  // A rename and a source switched off show after the next pass.
  ASSERT_TRUE(m_sim.name(1, 0, "Gate"));
  ASSERT_TRUE(m_sim.source(1, 2, false));
  m_models->setStatusInterval(std::chrono::milliseconds(200));
  m_models->startStatusThread();
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return channelText(LiveDeviceTree, 0) == QStringLiteral("Gate"); }, kRounds));
  ASSERT_TRUE(kelmtest::waitFor([&] { return source(LiveDeviceTree, 2) == 0; }, kRounds));
  EXPECT_EQ(source(LiveDeviceTree, 1), 1);
  EXPECT_FALSE(m_models->isChannelOnline(m_id, 2));
  m_models->waitStatusThread();
}

// The program loads the device list after the user's login, while the engine
// logs the devices in: a device whose connect is handled before the list has
// put its items (and its group) into the trees is shown connected once the
// list loads, in the TV wall's camera tree as in the others.
TEST_F(ModelsOnDeviceSim, ADeviceConnectedBeforeTheListLoadedIsInEveryTree) {
  int connects = 0;
  QObject::connect(m_logic, &CGlobalLogic::deviceConnected, m_models, [&connects] { ++connects; });
  // The list is not loaded yet: the models hear of no device.
  QObject::disconnect(m_logic, &CGlobalLogic::deviceAdded, m_models, &CModelManager::onDeviceAdded);
  m_group = -1;  // the device sits in the default group, found without one
  m_id = m_logic->addDevice(0, 0, QStringLiteral("127.0.0.1"), m_sim.devicePort(1), QString(),
                            QStringLiteral("admin"), QString(), QStringLiteral("Early recorder"), 0, 0, 0,
                            false);
  ASSERT_GT(m_id, 0) << CGlobalLogic::errorString(m_id).toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return connects > 0; }, kRounds)) << "the device connects first";
  EXPECT_EQ(device(DecoderSourceTree), nullptr);

  QObject::connect(m_logic, &CGlobalLogic::deviceAdded, m_models, &CModelManager::onDeviceAdded);
  m_logic->loadDeviceList();
  for (int type : {LiveDeviceTree, CheckDeviceTree, RecordPlanTree, DecoderSourceTree}) {
    ASSERT_NE(device(type), nullptr) << "tree " << type;
    EXPECT_TRUE(online(type)) << "tree " << type;
  }
  EXPECT_EQ(device(DecoderSourceTree)->rowCount(), kAnalog) << "the TV wall's camera tree";
  EXPECT_EQ(device(LiveDeviceTree)->rowCount(), kChannels);
  EXPECT_EQ(source(DecoderSourceTree, 0), 1);

  // Going away and coming back keeps it there, once.
  ASSERT_TRUE(m_sim.offline(1, true));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !online(DecoderSourceTree); }, kRounds));
  EXPECT_EQ(source(DecoderSourceTree, 0), 0);
  ASSERT_TRUE(m_sim.offline(1, false));
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(DecoderSourceTree); }, kRounds));
  EXPECT_EQ(device(DecoderSourceTree)->rowCount(), kAnalog);
  QStandardItem* group = m_models->findGroupItem(DecoderSourceTree, 0);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->rowCount(), 1);
}

// The models go away (the program closing its trees) while a request of
// theirs is still with the device: the engine's later answer is written into
// a buffer that is still there, and nothing of the models is touched.
TEST_F(ModelsOnDeviceSim, AnAnswerThatComesAfterTheModelsWentAwayFindsItsBuffer) {
  m_group = m_logic->addGroup(QStringLiteral("Simulated"));
  m_id =
      m_logic->addDevice(m_group, 0, QStringLiteral("127.0.0.1"), m_sim.devicePort(1), QString(),
                         QStringLiteral("admin"), QString(), QStringLiteral("Slow recorder"), 0, 0, 0, false);
  ASSERT_GT(m_id, 0) << CGlobalLogic::errorString(m_id).toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return online(LiveDeviceTree); }, kRounds));
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_models->pendingRequestCount() == 0; }, kRounds));
  QObject watcher;
  int answers = 0;
  QObject::connect(m_logic, &CGlobalLogic::updateChannelNames, &watcher, [&](int device, QByteArray, int) {
    if (device == m_id) ++answers;
  });
  ASSERT_TRUE(m_sim.delay(1, 1000));
  ASSERT_EQ(m_models->requestChannelNames(m_id), 1);
  CModelManager::UnInstance();
  m_models = nullptr;
  ASSERT_TRUE(kelmtest::waitFor([&] { return answers > 0; }, kRounds)) << "the answer came";
  ASSERT_TRUE(m_sim.delay(1, 0));
}

}  // namespace
}  // namespace devicetreetest
