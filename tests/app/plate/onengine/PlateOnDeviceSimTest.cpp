// The plate area dialog on the real engine against devicesim, as the plate
// panel of a playing window opens it: "Set Area" takes a snapshot of the
// channel, the dialog opens on it and reads the channel's plate record, the
// operator changes the widths and presses OK, and the camera holds the
// record (command 20041, that channel, 2,740 bytes) with every byte outside
// the area block as it was; opening again reads the new values back.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "CGlobalLogic.h"
#include "PageOnEngineTest.h"
#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "area/CLPRPlateAreaSetDialog.h"
#include "area/CLabelPlateArea.h"
#include "config/CLprConfigDialog.h"
#include "exchange/PlateRecords.h"
#include "panel/CLPRRealPlayConfigWidget.h"
#include "plivex/SoftwareSurface.h"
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

  // The operator on the open dialog: the snapshot is drawn, the widths are
  // changed, OK.
  void operate(CLPRPlateAreaSetDialog& dialog) {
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
  }

  // The camera holds command 20041 of the channel, written once, 2,740 bytes,
  // every byte outside the area block as it was.
  void checkWritten(const QByteArray& before) {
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
  }

  static QString toast() { return FancyMessageBox::Instance()->text(); }

  int m_camera = 0;
};

TEST_F(PlateOnDeviceSim, TheAreaDialogDrawsOnARealSnapshotAndWritesThePlateRecordOfThatChannel) {
  // The channel plays in a live window; the plate panel is bound to it.
  plivex::SoftwareSurface surface;
  surface.resize(352, 288);
  surface.show();
  constexpr int kWindow = KELM_WND_LIVE_FIRST;
  ASSERT_EQ(m_logic->createPlayWindow(kWindow, static_cast<plivex::IVideoSurface*>(&surface), 0), 0);
  QSignalSpy opened(m_logic, &CGlobalLogic::showVideoRsp);
  ASSERT_GE(m_logic->startPreview(m_camera, kChannel, kWindow, 1), 0);
  ASSERT_TRUE(kelmtest::waitFor([&] { return !opened.isEmpty(); }, kRounds));
  // A capture of a playing stream takes the picture shown last: before the
  // first one is decoded it fails ("Capture Failed!"), as a loaded machine
  // showed.
  ASSERT_TRUE(kelmtest::waitFor([&] { return widgettest::showsPicture(&surface); }, kRounds));
  CLPRRealPlayConfigWidget panel;
  panel.setWindow(kWindow);
  ASSERT_EQ(panel.device(), m_camera);
  ASSERT_EQ(panel.channel(), kChannel);
  const QByteArray before = deviceRecord();
  ASSERT_EQ(before.size(), plate::kPlateCheckRecordBytes);

  // "Set Area" asks for a snapshot; the area dialog opens modally on it.
  bool shown = false;
  widgettest::whenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<CLPRPlateAreaSetDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    shown = true;
    operate(*dialog);
  });
  QTest::mouseClick(panel.findChild<QToolButton*>(QStringLiteral("toolButtonSetArea")), Qt::LeftButton);
  ASSERT_TRUE(kelmtest::waitFor(
      [&] { return shown && panel.areaDialog() && !panel.areaDialog()->isVisible(); }, kRounds));
  checkWritten(before);

  // Opening again reads the camera's record back.
  CLPRPlateAreaSetDialog& dialog = *panel.areaDialog();
  dialog.findChild<QLineEdit*>(QStringLiteral("lineEditMaxWidth"))->setText(QStringLiteral("160"));
  FancyMessageBox::Instance()->clear();
  dialog.show();
  ASSERT_TRUE(kelmtest::waitFor([&] { return toast() == "Get Area Set Config Success"; }, kRounds))
      << toast().toStdString();
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("lineEditMaxWidth"))->text(), "220");
  EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("lineEditMinWidth"))->text(), "70");
  dialog.close();
  m_logic->stopPreviewByWnd(kWindow, 0);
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
