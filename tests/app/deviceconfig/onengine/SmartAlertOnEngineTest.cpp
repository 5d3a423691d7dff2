// The smart alert page on the real engine against devicesim, as an operator
// uses it: opened from the panel of a simulated recorder's channel, its
// region button asks the engine for a fresh picture of the channel, the
// region editor opens over it, the whole grid chosen and a new sensitivity
// reach the simulated device's motion alarm record with Apply, and the
// reopened page shows the sensitivity and hands its editors the new region.
#include <QComboBox>
#include <QFileInfo>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "ConfigOnEngineTest.h"
#include "OpenConfigPage.h"
#include "WaitFor.h"
#include "alarm/AlarmLinkage.h"
#include "alarm/CSmartAlertPage.h"
#include "alarm/MotionAlarmRecord.h"
#include "binding/ConfigRecordBinder.h"
#include "editors/CAreaSelect.h"
#include "editors/CTamsyAreaSelect.h"
#include "editors/ConfigCaptureFiles.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

namespace M = MotionAlarmRecord;
// The configuration library's command behind the motion alarm record.
constexpr int kMotionCommand = 20012;
// The device's grid: 18 rows of 22 columns.
constexpr int kRows = 18;

class SmartAlertOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  void SetUp() override {
    ConfigOnEngineTest::SetUp();
    ConfigCaptureFiles::setFolder(m_home.filePath(QStringLiteral("config-captures")));
  }
  void TearDown() override {
    ConfigCaptureFiles::setFolder(QString());
    ConfigOnEngineTest::TearDown();
  }
  template <typename T>
  static T* own(QWidget* page, const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(page, name));
  }
  // Clicks the page's own button of that form name (its editors have
  // buttons of the same names).
  static void click(QWidget* page, const char* name) {
    for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      if (w->property(ConfigRecordBinder::kFormNameProperty).toString() == QLatin1String(name))
        qobject_cast<QToolButton*>(w)->click();
    }
  }
};

TEST_F(SmartAlertOnEngine, ARegionDrawnOverAFreshPictureAndASensitivityReachTheDevice) {
  const int device = addRecorder();
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  auto* page = qobject_cast<CSmartAlertPage*>(
      configtest::openConfigPage(dialog, device, 1, ConfigFunctionId::SmartAlert));
  ASSERT_TRUE(page);
  auto* sensitivity = own<QComboBox>(page, "comboBoxSensitivity");
  ASSERT_TRUE(sensitivity);
  EXPECT_EQ(sensitivity->currentIndex(), 3);  // the device's 4
  ASSERT_TRUE(sim().ok("clear 1"));

  // The region button: the picture comes from the engine, and the editor the
  // humanoid switch chooses opens over it; the whole grid is chosen.
  const MotionRegionEditors& editors = page->editors();
  QString picture;
  QTimer chooser;
  QObject::connect(&chooser, &QTimer::timeout, page, [&] {
    if (editors.plain()->isVisible()) {
      editors.plain()->onSelectAll();
      widgettest::saveScreenshot(*editors.plain(), QStringLiteral("region"));
      editors.plain()->onbtnOK();
    } else if (editors.humanoid()->isVisible()) {
      editors.humanoid()->onSelectAll();
      widgettest::saveScreenshot(*editors.humanoid(), QStringLiteral("region"));
      editors.humanoid()->onbtnOK();
    }
  });
  chooser.start(20);
  QList<QString> pictures;
  QObject::connect(&dialog, &CDeviceConfigWidget::updateCapturePic, page,
                   [&](const QString& path, QObject*) { pictures.append(path); });
  click(page, "toolButtonRegionSetting");
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isDirty(); })) << "no region was taken";
  chooser.stop();
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(QFileInfo(pictures[0]).absolutePath(),
            QFileInfo(ConfigCaptureFiles::folder()).absoluteFilePath());

  sensitivity->setCurrentIndex(5);
  FancyMessageBox::Instance()->setText(QString());
  click(page, "toolButtonApply");
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  // One write of the record (the picture's request is the device's too).
  const Json::Value writes = sim().received(1)["configWrites"];
  int motionWrites = 0;
  for (const Json::Value& write : writes) motionWrites += write["command"].asInt() == kMotionCommand;
  EXPECT_EQ(motionWrites, 1) << writes.toStyledString();
  auto onDevice = [&](int offset) {
    return sim().command("config 1 " + std::to_string(kMotionCommand) + " 1 " + std::to_string(offset) +
                         " 4");
  };
  EXPECT_EQ(onDevice(M::kSensitivity), "OK 06000000");
  // Every column of every grid row watched; rows past the grid none.
  EXPECT_EQ(onDevice(M::kRegionMask), "OK ffff3f00");
  EXPECT_EQ(onDevice(M::kRegionMask + 4 * (kRows - 1)), "OK ffff3f00");
  EXPECT_EQ(onDevice(M::kRegionMask + 4 * kRows), "OK 00000000");

  // Reopened, the page shows the device's values.
  page = qobject_cast<CSmartAlertPage*>(
      configtest::openConfigPage(dialog, device, 1, ConfigFunctionId::SmartAlert));
  ASSERT_TRUE(page);
  EXPECT_EQ(sensitivity->currentIndex(), 5);
  EXPECT_EQ(page->editors().plain()->region().mask(kRows - 1), (1u << 22) - 1);
  widgettest::saveScreenshot(dialog);
}

// A recorder without storage records nothing on an alarm: the Record row is
// hidden whole, its face column's box too, and a save keeps the record
// switches the device holds.
TEST_F(SmartAlertOnEngine, ARecorderWithoutStorageShowsNoRecordRowAndKeepsItsSwitches) {
  const int device = addRecorder("nostorage");
  ASSERT_GT(device, 0);
  // In each skin, the dialog built once its skin is loaded; the last one
  // goes on to the save.
  std::unique_ptr<CDeviceConfigWidget> dialog;
  CSmartAlertPage* page = nullptr;
  for (const char* skin : {"dark", "default"}) {
    SCOPED_TRACE(skin);
    dialog.reset();
    useSkin(QLatin1String(skin));
    dialog = std::make_unique<CDeviceConfigWidget>();
    dialog->show();
    page = qobject_cast<CSmartAlertPage*>(
        configtest::openConfigPage(*dialog, device, 1, ConfigFunctionId::SmartAlert));
    ASSERT_TRUE(page);
    for (const char* name : {"labelRecord", "checkBoxRecord", "checkBoxRecordFace"})
      EXPECT_FALSE(own<QWidget>(page, name)->isVisibleTo(page)) << name;
    EXPECT_TRUE(own<QWidget>(page, "checkBoxPhoneReport")->isVisibleTo(page));
    widgettest::saveScreenshot(*dialog, QStringLiteral("_%1_nostorage").arg(QLatin1String(skin)));
  }
  const auto switches = [&] {
    return sim().command("config 1 " + std::to_string(kMotionCommand) + " 1 " +
                         std::to_string(M::kLinkage + AlarmLinkage::kRecordEnable) + " 1") +
           sim().command("config 1 " + std::to_string(kMotionCommand) + " 1 " +
                         std::to_string(M::faceLinkageAt(1) + AlarmLinkage::kRecordEnable) + " 1");
  };
  const std::string before = switches();
  auto* sensitivity = own<QComboBox>(page, "comboBoxSensitivity");
  sensitivity->setCurrentIndex(sensitivity->currentIndex() == 1 ? 2 : 1);
  ASSERT_TRUE(sim().ok("clear 1"));
  click(page, "toolButtonApply");
  ASSERT_TRUE(
      kelmtest::waitFor([&] { return page->isEnabled() && sim().received(1)["configWrites"].size() == 1; }));
  EXPECT_EQ(switches(), before);
}

}  // namespace
