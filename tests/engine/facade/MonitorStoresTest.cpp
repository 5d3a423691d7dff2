// The engine's own live-view facade with the real stores behind it: finished
// record files reach the local record index, and the record-plan store names
// the windows the record-plan service opens.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "MonitorFixture.h"

namespace monitortest {
namespace {

// Runs the engine facade against its real stores, so what a module notification sets off is
// checked through the exports and not through a double. One test writes a record file, sends the
// Monitor module's notice about it and queries the index by channel and time. The other stores a
// record plan, marks the device logged in and follows the login notice to the open request. Both
// wait for the notice's effect before checking it.
class MonitorStoresTest : public MonitorFixture {
 protected:
  // Left empty because the tests need different client types: they call start themselves, and the
  // inherited TearDown still stops the engine.
  void SetUp() override {}

  void writeFile(const QString& path, int bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(QByteArray(bytes, 'v')), bytes);
  }
};

TEST_F(MonitorStoresTest, AFinishedRecordFileIsFoundByTheLocalRecordQuery) {
  start(0, true, true);
  const QString folder = m_home.path() + "/records";
  const QString path = folder + "/Ch3_front door/clip.avi";
  // 8192 bytes come back below as a FileSize of 8, so the index counts in units of 1024 bytes.
  writeFile(path, 8192);
  // The notice carries the bare file name and the root folder. The index still has to return the
  // full path, whose subfolder shows channel 2 as Ch3 next to the device name.
  notify(ModuleId::Monitor, BusCode::RecordFileNotice,
         {{4, kChannel}, {5, 3}, {6, kWindow}, {7, 4}, {11, m_device}, {12, 5000}, {13, 6000}}, "clip.avi",
         folder.toUtf8().constData());
  ASSERT_TRUE(kelmtest::waitFor([&] {
    for (const auto& e : events())
      if (e.category == 3 && e.event == 28) return true;
    return false;
  }));

  Kelm_RecordInfo records[4] = {};
  int count = 4;
  // The count goes in as the capacity of the array, 4, and comes out as the number found, 1.
  ASSERT_EQ(Kelm_Client_QureyLocalRecordByChannel(m_device, kChannel, 4000, 7000, 0, records, &count), 1);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(QString::fromUtf8(records[0].FileName), path);
  EXPECT_EQ(records[0].StartTime, 5000);
  EXPECT_EQ(records[0].EndTime, 6000);
  EXPECT_EQ(records[0].FileSize, 8);
}

TEST_F(MonitorStoresTest, TheRecordPlanServiceOpensAPlannedChannelInItsSlotsWindow) {
  start(1, true, true);
  Kelm_DeviceInfo device;
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(m_device, &device), 1);
  device.AnalogChan = 4;
  ASSERT_TRUE(dc()->setDeviceFields(m_device, device, DeviceField::kChannels));

  Kelm_RecordPlanDevice plan = {};
  plan.DeviceID = m_device;
  plan.RecordChannel = 1;
  plan.StreamType = 1;
  ASSERT_EQ(Kelm_Client_AddRecordPlanDevice(plan), 1);
  Kelm_RecordPlanDevice stored[36] = {};
  ASSERT_EQ(Kelm_Client_GetAllRecordPlanDevices(stored, 36), 1);
  const int slot = stored[0].ID;
  ASSERT_GT(slot, 0);

  // The login state has to be in place first, as the notice below names just the device.
  dc()->states().setLoginState(m_device, DeviceStateTable::kLoggedIn);
  clearModules();
  notify(ModuleId::Login, BusCode::DeviceStatus, {{11, m_device}});
  const ProcessMessage open = waitForMessage(ModuleId::Monitor, BusCode::OpenVideo);
  EXPECT_EQ(open.word(4), 1);
  EXPECT_EQ(open.word(5), 1) << "the plan's sub stream";
  // Slot IDs start at 1 and windows at 0, so slot 1 opens in window 0.
  EXPECT_EQ(open.word(13), slot - 1);
}

}  // namespace
}  // namespace monitortest
