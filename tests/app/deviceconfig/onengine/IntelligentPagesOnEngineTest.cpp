// The intelligent analysis pages on the real engine against devicesim, as
// an operator uses them: the video analysis page of a channel takes a new
// interval, which reaches the simulated device's record and shows again when
// the page is reopened, and an alarm-out delay of 9 shows its message and
// sends nothing; the parking page writes only the bound channel's 144 bytes
// of the device's one parking record, a plate value that is no number as 0;
// dome tracking's "Regional Block" moves the bound channel's dome to the
// keep-watch preset at the track speed and shows its picture; the
// intelligent alarm container's own Apply and OK save the tab shown.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "ConfigOnEngineTest.h"
#include "OpenConfigPage.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "editors/ConfigCaptureFiles.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "framework/ConfigPageTable.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CDomeCameraPresetPoint.h"
#include "intelligent/CIntelligentAlarmConfig.h"
#include "intelligent/CRegulationDomeCamera.h"
#include "intelligent/CVideoAnalyseConfig.h"
#include "panel/CDeviceConfigPanel.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kAnalysisCommand = 20013;
constexpr int kParkingCommand = 328;
constexpr int kBlurCommand = 20044;

// Bytes of a record as the simulated device holds it, as hex text.
std::string onDevice(kelmtest::DeviceSim& sim, int command, int channel, int offset, int length) {
  return sim.command("config 1 " + std::to_string(command) + " " + std::to_string(channel) + " " +
                     std::to_string(offset) + " " + std::to_string(length));
}

class IntelligentPagesOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  void SetUp() override {
    configtest::ConfigOnEngineTest::SetUp();
    ConfigCaptureFiles::setFolder(m_home.filePath(QStringLiteral("config-captures")));
  }
  void TearDown() override {
    ConfigCaptureFiles::setFolder(QString());
    configtest::ConfigOnEngineTest::TearDown();
  }
  // Opens the function's page from the panel of device, channel.
  static CConfigPageBase* open(CDeviceConfigWidget& dialog, int device, int channel, int function) {
    return configtest::openConfigPage(dialog, device, channel, function);
  }
  static QAbstractButton* button(CConfigPageBase* page, const char* name) {
    return qobject_cast<QAbstractButton*>(ConfigRecordBinder::findNamed(page, name));
  }
  // Applies and waits for the answer; the toast it ended in.
  static QString applied(CConfigPageBase* page, const char* apply) {
    FancyMessageBox::Instance()->setText(QString());
    button(page, apply)->click();
    if (page->isEnabled()) return QStringLiteral("nothing sent: ") + FancyMessageBox::Instance()->text();
    if (!kelmtest::waitFor([&] { return page->isEnabled(); })) return QStringLiteral("no answer");
    return FancyMessageBox::Instance()->text();
  }
};

TEST_F(IntelligentPagesOnEngine, AnalysisIntervalReachesTheDeviceAndAShortDelayIsRefused) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = open(dialog, device, 0, ConfigFunctionId::VideoAnalysis);
  ASSERT_TRUE(page);
  auto* interval = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditInterval"));
  ASSERT_TRUE(interval);
  EXPECT_EQ(interval->text(), QStringLiteral("5"));
  ASSERT_TRUE(sim().ok("clear 1"));

  interval->setText(QStringLiteral("42"));
  EXPECT_TRUE(applied(page, "toolButtonApply").endsWith(CGlobalLogic::errorString(1)));
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kAnalysisCommand);
  EXPECT_EQ(onDevice(sim(), kAnalysisCommand, 0, 1348, 4), "OK 2a000000");

  page = open(dialog, device, 0, ConfigFunctionId::VideoAnalysis);
  ASSERT_TRUE(page);
  EXPECT_EQ(interval->text(), QStringLiteral("42"));

  auto* delay = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditAlarmOutDelay"));
  ASSERT_TRUE(delay && !delay->isHidden());
  ASSERT_TRUE(sim().ok("clear 1"));
  delay->setText(QStringLiteral("9"));
  EXPECT_EQ(applied(page, "toolButtonApply"),
            QStringLiteral("nothing sent: The time of intelligentAnalyse delay must be more than the 10!"));
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);
  widgettest::saveScreenshot(dialog, QStringLiteral("_analysis"));
}

TEST_F(IntelligentPagesOnEngine, ParkingWritesOnlyTheBoundChannelsEntry) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = open(dialog, device, 3, ConfigFunctionId::LicensePlate);
  ASSERT_TRUE(page);
  const std::string before = onDevice(sim(), kParkingCommand, -1, 0, CCarParkingConfig::kSize);
  ASSERT_EQ(before.size(), 3u + 2u * CCarParkingConfig::kSize) << before.substr(0, 80);
  auto* max = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(page, "lineEditMax"));
  ASSERT_TRUE(max);
  max->setText(QStringLiteral("12a"));
  EXPECT_TRUE(applied(page, "btnApply").endsWith(CGlobalLogic::errorString(1)));
  const std::string after = onDevice(sim(), kParkingCommand, -1, 0, CCarParkingConfig::kSize);
  ASSERT_EQ(after.size(), before.size());
  // Hex digits of bytes 432-575 (after "OK "); the maximum at 432 + 128 is 0.
  constexpr size_t kFrom = 3 + 2 * 432;
  constexpr size_t kTo = 3 + 2 * 576;
  EXPECT_EQ(after.substr(0, kFrom), before.substr(0, kFrom));
  EXPECT_EQ(after.substr(kTo), before.substr(kTo));
  EXPECT_EQ(after.substr(3 + 2 * (432 + CCarParkingConfig::kMaxPlate), 8), "00000000");
  EXPECT_NE(before.substr(3 + 2 * (432 + CCarParkingConfig::kMaxPlate), 8), "00000000");

  page = open(dialog, device, 3, ConfigFunctionId::LicensePlate);
  ASSERT_TRUE(page);
  EXPECT_EQ(max->text(), QStringLiteral("0"));
  widgettest::saveScreenshot(dialog, QStringLiteral("_parking"));
}

TEST_F(IntelligentPagesOnEngine, RegionalBlockMovesTheBoundDomeToTheKeepWatchPresetAndShowsItsPicture) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  auto* page = qobject_cast<CVideoAnalyseConfig*>(open(dialog, device, 2, ConfigFunctionId::VideoAnalysis));
  ASSERT_TRUE(page);
  auto* algorithms = qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(page, "comboBoxArithmetic"));
  algorithms->setCurrentIndex(algorithms->findText(QStringLiteral("Dome Camera")));
  ASSERT_GE(algorithms->currentIndex(), 0);
  ASSERT_TRUE(sim().ok("clear 1"));
  CRegulationDomeCamera* bct = page->bctDialog();
  CDomeCameraPresetPoint* preset = bct->presetDialog();
  auto* picture = preset->findChild<QLabel*>(QStringLiteral("labelPic"));
  bool pictureShown = false;
  QTimer::singleShot(0, bct, [&] {
    bct->findChild<QComboBox*>(QStringLiteral("comboBoxType"))->setCurrentIndex(0);
    bct->findChild<QComboBox*>(QStringLiteral("comboBoxKeepWatch"))->setCurrentIndex(2);
    bct->findChild<QComboBox*>(QStringLiteral("comboBoxTrackSpeed"))->setCurrentIndex(2);
    QTimer::singleShot(0, preset, [&] {
      pictureShown = kelmtest::waitFor([&] { return !picture->pixmap().isNull(); });
      widgettest::saveScreenshot(*preset, QStringLiteral("_preset"));
      preset->reject();
    });
    qobject_cast<QPushButton*>(ConfigRecordBinder::findNamed(bct, "pushButton"))->click();
    bct->reject();
  });
  button(page, "toolButtonRegulationSetting")->click();
  EXPECT_TRUE(pictureShown) << "no picture of the preset arrived";
  const Json::Value ptz = sim().received(1)["ptz"];
  ASSERT_EQ(ptz.size(), 1u) << ptz.toStyledString();
  EXPECT_EQ(ptz[0]["command"].asInt(), CRegulationDomeCamera::kPtzGotoPreset);
  EXPECT_EQ(ptz[0]["channel"].asInt(), 2);
  EXPECT_EQ(ptz[0]["p1"].asInt(), 3) << "the keep-watch preset";
  EXPECT_EQ(ptz[0]["p2"].asInt(), 3) << "the track speed";
}

// The intelligent alarm container (function 32, which only tests reach) on a
// recorder's channel: its Apply saves the blur tab shown, which reaches the
// device's record and shows again when the container is reopened; on the
// plate tab a record delay of 5 shows its message on OK, sends nothing, and
// OK goes back to the panel all the same.
TEST_F(IntelligentPagesOnEngine, TheAlarmContainersButtonsSaveTheTabShown) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  auto openContainer = [&]() -> CIntelligentAlarmConfig* {
    dialog.onReturnMainPanel();
    dialog.onBindDeviceChannel(device, 0);
    dialog.panel()->onBindDeviceChannel(device, 0);
    // The tabs follow the device's capability record: wait until it is here.
    if (!kelmtest::waitFor([&] { return dialog.panel()->isFunctionShown(ConfigFunctionId::VideoAnalysis); }))
      return nullptr;
    dialog.onFunctionSelected(ConfigFunctionId::IntelligentAlarm);
    auto* c = qobject_cast<CIntelligentAlarmConfig*>(dialog.page(ConfigFunctionId::IntelligentAlarm));
    if (!c || !kelmtest::waitFor([&] { return c->currentPage() && c->currentPage()->isEnabled(); }))
      return nullptr;
    return c;
  };
  auto ownButton = [](CIntelligentAlarmConfig* c, const char* name) -> QAbstractButton* {
    for (QAbstractButton* b : c->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
      if (b->property(ConfigRecordBinder::kFormNameProperty).toString() == QLatin1String(name)) return b;
    return nullptr;
  };
  CIntelligentAlarmConfig* container = openContainer();
  ASSERT_TRUE(container);
  ASSERT_EQ(container->currentPage(), container->tab(0));
  CConfigPageBase* blur = container->currentPage();
  auto* level = qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(blur, "lineEditLevel"));
  ASSERT_TRUE(level);
  EXPECT_EQ(level->text(), QStringLiteral("3"));
  ASSERT_TRUE(sim().ok("clear 1"));
  level->setText(QStringLiteral("5"));
  FancyMessageBox::Instance()->setText(QString());
  ownButton(container, "toolButtonApply")->click();
  EXPECT_FALSE(blur->isEnabled()) << FancyMessageBox::Instance()->text().toStdString();
  ASSERT_TRUE(kelmtest::waitFor([&] { return blur->isEnabled(); }));
  EXPECT_TRUE(FancyMessageBox::Instance()->text().endsWith(CGlobalLogic::errorString(1)));
  const Json::Value writes = sim().received(1)["configWrites"];
  ASSERT_EQ(writes.size(), 1u) << writes.toStyledString();
  EXPECT_EQ(writes[0]["command"].asInt(), kBlurCommand);
  EXPECT_EQ(onDevice(sim(), kBlurCommand, 0, 24, 4), "OK 05000000");
  widgettest::saveScreenshot(dialog, QStringLiteral("_blur"));

  // The plate tab: a refused delay sends nothing, and OK still goes back.
  ASSERT_TRUE(container->showTab(1));
  CConfigPageBase* plate = container->currentPage();
  ASSERT_TRUE(plate && kelmtest::waitFor([&] { return plate->isEnabled() && plate->holdsRecord(); }));
  ASSERT_TRUE(sim().ok("clear 1"));
  qobject_cast<QLineEdit*>(ConfigRecordBinder::findNamed(plate, "lineEditRecordDelay"))
      ->setText(QStringLiteral("5"));
  ownButton(container, "toolButtonOK")->click();
  EXPECT_EQ(FancyMessageBox::Instance()->text(),
            QStringLiteral("The time of record delay must be more than the 10!"));
  EXPECT_EQ(dialog.currentPage(), dialog.panel());
  EXPECT_EQ(sim().received(1)["configWrites"].size(), 0u);

  container = openContainer();
  ASSERT_TRUE(container);
  EXPECT_EQ(container->currentPage(), blur);
  EXPECT_EQ(level->text(), QStringLiteral("5"));
}

}  // namespace
