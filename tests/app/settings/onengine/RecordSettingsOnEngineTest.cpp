// The local record settings page on the real engine against devicesim, as an
// operator uses it: two windows play a camera, the page enables a plan that
// covers now for one of them on a record drive of the test's; the engine
// records that window into the drive's "Records/Local Records" and not the
// other, whose plan stays off.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QTimeEdit>
#include <QToolButton>
#include <set>

#include "CRecordSettings.h"
#include "DriveOnEngineTest.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "plivex/SoftwareSurface.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

using settingstest::bytesUnder;

class RecordSettingsOnEngine : public settingstest::DriveOnEngineTest {
 protected:
  static void SetUpTestSuite() { startSimulator(1); }
  static void TearDownTestSuite() { stopSimulator(); }

  void play(int window, int device) {
    auto surface = std::make_unique<plivex::SoftwareSurface>();
    surface->resize(352, 288);
    surface->show();
    ASSERT_EQ(m_logic->createPlayWindow(window, static_cast<plivex::IVideoSurface*>(surface.get()), 0), 0);
    m_surfaces.push_back(std::move(surface));
    ASSERT_GE(m_logic->startPreview(device, 0, window, 1), 0);
  }

  std::vector<std::unique_ptr<plivex::SoftwareSurface>> m_surfaces;
};

TEST_F(RecordSettingsOnEngine, AnEnabledPlanCoveringNowRecordsItsPlayingWindowOnly) {
  const int camera = addDevice(1, "Cam");
  ASSERT_GT(camera, 0);
  // The facade may announce on an engine thread: the test reads on its own.
  std::set<int> recording;
  QObject receiver;
  QObject::connect(
      m_logic, &CGlobalLogic::updateRecordStatus, &receiver,
      [&](int, int, int window, bool on) {
        if (on) recording.insert(window);
      },
      Qt::QueuedConnection);
  play(3, camera);
  play(5, camera);

  CRecordSettings page;
  page.resize(909, 595);
  page.show();
  auto* windows = page.findChild<QComboBox*>("comboBoxWindow");
  windows->setCurrentIndex(windows->findData(5));
  page.findChild<QCheckBox*>("m_ckbEnable")->setChecked(true);
  page.findChild<QTimeEdit*>("m_teStart")->setTime(QTime(0, 0, 0));
  page.findChild<QTimeEdit*>("m_teEnd")->setTime(QTime(23, 59, 59));
  ASSERT_TRUE(page.diskBoxes().contains(m_root));
  page.diskBoxes().value(m_root)->setChecked(true);
  for (QToolButton* b : page.findChildren<QToolButton*>())
    if (b->accessibleName() == "m_btnApply") b->click();
  ASSERT_TRUE(kelmtest::waitFor([&] { return !page.isRunning(); }));
  EXPECT_EQ(FancyMessageBox::Instance()->text(), "Success!");
  widgettest::saveScreenshot(page);

  // The engine's plan store holds what the page applied.
  WindowRecordPlan stored{};
  ASSERT_EQ(m_logic->getRecordPlan(5, &stored), 1);
  EXPECT_EQ(stored.Enable, 1);
  EXPECT_EQ(stored.End, 86399);

  // The drive is a folder on this machine's volume, whose free room varies:
  // a reserve of 1 MB keeps the recording independent of it.
  LocalRecordSettings applied{};
  ASSERT_EQ(m_logic->getRecordSettings(&applied), 1);
  applied.LeaveSpace = 1;
  ASSERT_EQ(m_logic->setRecordSettings(&applied), 1);

  const QString folder = m_root + "Records/Local Records";
  ASSERT_TRUE(kelmtest::waitFor([&] { return bytesUnder(folder) > 0; }, std::chrono::seconds(60)));
  const qint64 first = bytesUnder(folder);
  ASSERT_TRUE(kelmtest::waitFor([&] { return bytesUnder(folder) > first; }, std::chrono::seconds(60)));
  ASSERT_TRUE(kelmtest::waitFor([&] { return recording.count(5) != 0; }));
  EXPECT_EQ(recording.count(3), 0u);  // its plan is off
}

}  // namespace
