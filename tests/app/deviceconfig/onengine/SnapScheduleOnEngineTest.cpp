// The timed snapshot page on the real engine against a simulated recorder
// of more channels than the record has entries (100: the record holds 64):
// the least interval counts every channel of the device, an Apply without
// an edit sends the device's entry back as it came, and an interval below
// the device's least is never sent.
#include <QAbstractButton>
#include <QSpinBox>
#include <QTest>

#include "ConfigOnEngineTest.h"
#include "OpenConfigPage.h"
#include "WaitFor.h"
#include "binding/ConfigRecordBinder.h"
#include "framework/CConfigPageBase.h"
#include "framework/CDeviceConfigWidget.h"
#include "framework/ConfigFunctionId.h"
#include "storage/CSnapScheduleConfig.h"
#include "tessel/TesselCommands.h"

namespace {

using S = CSnapScheduleConfig;

constexpr int kChannels = 100;
constexpr const char* kLargeRecorder = R"({"devices": [
    {"analog": 100, "digital": 0, "capabilityProfile": "ipcparam"}]})";
// 4 s for each of the device's channels.
constexpr int kLeast = 4 * kChannels;

class SnapScheduleOnEngine : public configtest::ConfigOnEngineTest {
 protected:
  static void SetUpTestSuite() { startDeviceList(kLargeRecorder); }
  static void TearDownTestSuite() { stopDeviceList(); }
  static QAbstractButton* apply(QWidget* page) {
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>())
      if (b->property(ConfigRecordBinder::kFormNameProperty) == QLatin1String("btnApply")) return b;
    return nullptr;
  }
  // One int32 of channel 0's entry as the device holds it.
  std::string entryWord(int offset) {
    return sim().command("config 1 " + std::to_string(TESSEL_CMD_SNAP_SCHEDULE) + " 0 " +
                         std::to_string(offset) + " 4");
  }
};

TEST_F(SnapScheduleOnEngine, TheLeastIntervalCountsEveryChannelOfTheDevice) {
  registerConfigPages(ConfigPageTable::instance());
  const int device = addDevice(1, QStringLiteral("Large"));
  ASSERT_GT(device, 0);
  CDeviceConfigWidget dialog;
  dialog.show();
  CConfigPageBase* page = configtest::openConfigPage(dialog, device, 0, ConfigFunctionId::SnapSchedule);
  ASSERT_TRUE(page);
  // The device's channel 0 snaps at intervals (FTP, e-mail and storage at
  // its least + 60, + 300 and + 10), every one at or above 4 s a channel.
  const struct {
    const char* field;
    int shown;
  } fields[] = {
      {"lineEditFtp", kLeast + 60}, {"lineEditEmail", kLeast + 300}, {"lineEditStorage", kLeast + 10}};
  for (const auto& f : fields) {
    auto* box = qobject_cast<QSpinBox*>(ConfigRecordBinder::findNamed(page, f.field));
    ASSERT_TRUE(box) << f.field;
    EXPECT_EQ(box->minimum(), kLeast) << f.field;
    EXPECT_EQ(box->value(), f.shown) << f.field;
  }
  widgettest::saveScreenshot(dialog);

  // Apply without an edit: the device's record as it was.
  const std::string before = recordOnDevice(1, TESSEL_CMD_SNAP_SCHEDULE, 0);
  ASSERT_EQ(before.rfind("OK ", 0), 0u) << before.substr(0, 80);
  QAbstractButton* applyButton = apply(page);
  ASSERT_TRUE(applyButton);
  applyButton->click();
  ASSERT_FALSE(page->isEnabled());
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(firstDifference(before, recordOnDevice(1, TESSEL_CMD_SNAP_SCHEDULE, 0)), "");

  // 300 s, above 4 s for each of the record's 64 entries but below the
  // device's least: the field keeps what it showed, and that goes out.
  auto* ftp = qobject_cast<QSpinBox*>(ConfigRecordBinder::findNamed(page, "lineEditFtp"));
  ftp->setFocus();
  ftp->selectAll();
  QTest::keyClicks(ftp, QStringLiteral("300"));
  QTest::keyClick(ftp, Qt::Key_Return);
  EXPECT_EQ(ftp->value(), kLeast + 60);
  ASSERT_TRUE(sim().ok("config-set 1 " + std::to_string(TESSEL_CMD_SNAP_SCHEDULE) + " 0 " +
                       std::to_string(S::kFtpInterval) + " 2c010000"));  // 300, as an older client left it
  page->refresh();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled() && page->holdsRecord(); }));
  EXPECT_EQ(ftp->value(), kLeast);
  applyButton->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return page->isEnabled(); }));
  EXPECT_EQ(entryWord(S::kFtpInterval), "OK 90010000");  // 400
}

}  // namespace
