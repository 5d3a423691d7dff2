// The plate area dialog on the real engine against devicesim, as its opener
// uses it: a snapshot of the camera's channel is taken for the plate
// function, the dialog opens on it and reads the channel's plate record, the
// operator changes the widths and presses OK, and the camera holds the
// record (command 20041, that channel, 2,740 bytes) with every byte outside
// the area block as it was; opening again reads the new values back.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "PageOnEngineTest.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "area/CLPRPlateAreaSetDialog.h"
#include "area/CLabelPlateArea.h"
#include "config/CLprConfigDialog.h"
#include "exchange/PlateRecords.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// Logins and pictures on a loaded machine under sanitizers.
constexpr std::chrono::milliseconds kRounds{60000};
constexpr int kPlateRecordCommand = 20041;
constexpr int kChannel = 1;

class PlateOnDeviceSim : public pagetest::PageOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1, {"--device-type", "2", "--analog", "2"}); }
  static void TearDownTestSuite() { stopSimulator(); }

  void SetUp() override {
    PageOnEngineTest::SetUp();
    m_camera = addDevice(1, QStringLiteral("Plate camera"));
    ASSERT_GT(m_camera, 0);
    sim().clearReceived(1);
    FancyMessageBox::Instance()->clear();
  }

  // The plate record the camera holds for the channel.
  QByteArray deviceRecord() {
    const std::string answer =
        sim().command("config 1 " + std::to_string(kPlateRecordCommand) + " " + std::to_string(kChannel) +
                      " 0 " + std::to_string(plate::kPlateCheckRecordBytes));
    EXPECT_EQ(answer.rfind("OK ", 0), 0u) << answer;
    return QByteArray::fromHex(
        QByteArray::fromStdString(answer.size() > 3 ? answer.substr(3) : std::string()));
  }

  Json::Value plateWrites() {
    Json::Value found(Json::arrayValue);
    const Json::Value received = sim().received(1);
    for (const Json::Value& w : received["configWrites"])
      if (w["command"].asInt() == kPlateRecordCommand) found.append(w);
    return found;
  }

  static QString toast() { return FancyMessageBox::Instance()->text(); }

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
  sim().clearReceived(1);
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
  sim().clearReceived(1);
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
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
}

}  // namespace
