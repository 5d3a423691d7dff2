// The plate area dialog on the real engine against devicesim, as its opener
// uses it: a snapshot of the camera's channel is taken for the plate
// function, the dialog opens on it and reads the channel's plate record, the
// operator changes the widths and presses OK, and the camera holds the
// record (command 20041, that channel, 2,740 bytes) with every byte outside
// the area block as it was; opening again reads the new values back.
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "DeviceSim.h"
#include "FacadeFakes.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "area/CLPRPlateAreaSetDialog.h"
#include "area/CLabelPlateArea.h"
#include "config/CLprConfigDialog.h"
#include "core/facade/CoreRunTimeData.h"
#include "core/services/CGlobalData.h"
#include "core/settings/CMainIni.h"
#include "exchange/PlateRecords.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// Logins and pictures on a loaded machine under sanitizers.
constexpr std::chrono::milliseconds kRounds{60000};
constexpr int kPlateRecordCommand = 20041;
constexpr int kChannel = 1;

class PlateOnDeviceSim : public widgettest::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    ASSERT_TRUE(m_home.isValid());
    const QString config = m_home.filePath(QStringLiteral("sim.json"));
    QFile f(config);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"defaults": {"users": [{"name": "admin", "password": ""}]},
      "devices": [{"address": "127.0.0.1", "deviceType": 2, "analog": 2, "digital": 0}]})");
    f.close();
    kelmtest::DeviceSim::Options options;
    options.devices = 0;
    options.configFile = config.toStdString();
    std::string error;
    ASSERT_TRUE(m_sim.start(options, &error)) << error;
    qputenv("NORVDESK_HOME", m_home.path().toUtf8());
    CMainIni::reset();
    CMainIni::setAppDir(m_home.path());
    FacadeServices services;  // the real engine's exports
    services.notice = &m_notice;
    services.logs = &m_logs;
    services.runTime = &m_runTime;
    services.dataRoot = m_home.path();
    CGlobalLogic::installServices(services);
    m_logic = CGlobalLogic::Instance();
    ASSERT_EQ(m_logic->userLogin(QStringLiteral("admin"), QString(), 0), 1);
    ASSERT_TRUE(kelmtest::waitFor([&] {
      for (const Kelm_LogInfo& e : m_logs.entries())
        if (e.LogType == 0 && e.SubLogType == 1) return true;
      return false;
    }));
    QObject::connect(m_logic, &CGlobalLogic::deviceConnected, m_logic,
                     [this](int id) { m_connected.insert(id); });
    const int group = m_logic->addGroup(QStringLiteral("Gate"));
    m_camera = m_logic->addDevice(group, 0, QStringLiteral("127.0.0.1"), m_sim.devicePort(1), QString(),
                                  QStringLiteral("admin"), QString(), QStringLiteral("Plate camera"), 0, 0, 0,
                                  false);
    ASSERT_GT(m_camera, 0);
    ASSERT_TRUE(kelmtest::waitFor([&] { return m_connected.count(m_camera) > 0; }, kRounds));
    FancyMessageBox::Instance()->clear();
  }

  void TearDown() override {
    CGlobalLogic::UnInstance();
    CGlobalData::UnInstance();
    m_sim.stop();
    CMainIni::reset();
    qunsetenv("NORVDESK_HOME");
    WidgetTest::TearDown();
  }

  // The plate record the camera holds for the channel.
  QByteArray deviceRecord() {
    const std::string answer =
        m_sim.command("config 1 " + std::to_string(kPlateRecordCommand) + " " + std::to_string(kChannel) +
                      " 0 " + std::to_string(plate::kPlateCheckRecordBytes));
    EXPECT_EQ(answer.rfind("OK ", 0), 0u) << answer;
    return QByteArray::fromHex(
        QByteArray::fromStdString(answer.size() > 3 ? answer.substr(3) : std::string()));
  }

  Json::Value plateWrites() {
    Json::Value found(Json::arrayValue);
    const Json::Value received = m_sim.received(1);
    for (const Json::Value& w : received["configWrites"])
      if (w["command"].asInt() == kPlateRecordCommand) found.append(w);
    return found;
  }

  static QString toast() { return FancyMessageBox::Instance()->text(); }

  kelmtest::DeviceSim m_sim;
  QTemporaryDir m_home;
  facadetest::RecordingNotice m_notice;
  facadetest::RecordingLogWriter m_logs;
  CoreRunTimeData m_runTime;
  CGlobalLogic* m_logic = nullptr;
  std::set<int> m_connected;
  int m_camera = 0;
};

TEST_F(PlateOnDeviceSim, TheAreaDialogDrawsOnARealSnapshotAndWritesThePlateRecordOfThatChannel) {
  // The snapshot that the plate panel's "Set Area" asks for.
  QSignalSpy snapshots(m_logic, &CGlobalLogic::capturePictureByPlateFunction);
  ASSERT_TRUE(m_logic->captureByChannel(m_camera, kChannel, 0, 1));
  ASSERT_TRUE(kelmtest::waitFor([&] { return !snapshots.isEmpty(); }, kRounds));
  EXPECT_EQ(snapshots.at(0).at(0).toInt(), m_camera);
  EXPECT_EQ(snapshots.at(0).at(1).toInt(), kChannel);
  const QString snapshot = snapshots.at(0).at(3).toString();

  const QByteArray before = deviceRecord();
  ASSERT_EQ(before.size(), plate::kPlateCheckRecordBytes);

  CLPRPlateAreaSetDialog dialog;
  dialog.setDeviceChannel(m_camera, kChannel);
  dialog.setAreaAndPicture(nullptr, snapshot);
  dialog.show();
  ASSERT_TRUE(kelmtest::waitFor([&] { return toast() == "Get Area Set Config Success"; }, kRounds))
      << toast().toStdString();
  CLabelPlateArea* label = dialog.pictureLabel();
  ASSERT_TRUE(label->hasPicture());
  EXPECT_TRUE(widgettest::showsPicture(label));
  // The camera's 352x288 picture fits the label's 640x360 space.
  EXPECT_EQ(label->size(), QSize(440, 360));
  widgettest::saveScreenshot(dialog);

  dialog.findChild<QLineEdit*>(QStringLiteral("lineEditMaxWidth"))->setText(QStringLiteral("220"));
  dialog.findChild<QLineEdit*>(QStringLiteral("lineEditMinWidth"))->setText(QStringLiteral("70"));
  m_sim.clearReceived(1);
  QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("toolButtonOK")), Qt::LeftButton);
  ASSERT_TRUE(kelmtest::waitFor([&] { return toast() == "Set Area Set Config Success"; }, kRounds))
      << toast().toStdString();
  EXPECT_FALSE(dialog.isVisible());
  const Json::Value writes = plateWrites();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["channel"].asInt(), kChannel);
  EXPECT_EQ(writes[0]["size"].asInt(), plate::kPlateCheckRecordBytes);

  const QByteArray after = deviceRecord();
  ASSERT_EQ(after.size(), plate::kPlateCheckRecordBytes);
  EXPECT_EQ(after.left(plate::kAreaOffset), before.left(plate::kAreaOffset));
  const int end = plate::kAreaOffset + int(sizeof(plate::PLATE_AREA_INFO));
  EXPECT_EQ(after.mid(end), before.mid(end));
  plate::PLATE_AREA_INFO area;
  std::memcpy(&area, after.constData() + plate::kAreaOffset, sizeof area);
  EXPECT_EQ(area.maxPlateWidth, 220);
  EXPECT_EQ(area.minPlateWidth, 70);

  // Opening again reads the camera's record back.
  dialog.findChild<QLineEdit*>(QStringLiteral("lineEditMaxWidth"))->setText(QStringLiteral("160"));
  FancyMessageBox::Instance()->clear();
  dialog.show();
  ASSERT_TRUE(kelmtest::waitFor([&] { return toast() == "Get Area Set Config Success"; }, kRounds))
      << toast().toStdString();
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("lineEditMaxWidth"))->text(), "220");
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("lineEditMinWidth"))->text(), "70");
}

// Only the area record has a device command: every tab of the plate
// configuration dialog reports its read as failed and nothing is written.
TEST_F(PlateOnDeviceSim, TheConfigurationTabsReportFailedReadsAndWriteNothing) {
  CLprConfigDialog dialog;
  dialog.setDeviceChannel(m_camera, kChannel);
  m_sim.clearReceived(1);
  dialog.show();
  const char* const expected[] = {"Get Entry Exit Set Config Failed", "Get Auto Control Gate Config Failed",
                                  "Get Led Set Config Failed", "Get Black White List Mode Config Failed"};
  for (int i = 0; i < int(std::size(expected)); ++i) {
    SCOPED_TRACE(expected[i]);
    if (i > 0) dialog.tabs()->setCurrentIndex(i);
    ASSERT_TRUE(kelmtest::waitFor([&] { return toast() == expected[i]; }, kRounds)) << toast().toStdString();
    FancyMessageBox::Instance()->clear();
  }
  widgettest::saveScreenshot(dialog);
  EXPECT_EQ(m_sim.received(1)["configWrites"].size(), 0u);
}

}  // namespace
