// Local recordings reach the local record index whatever happens to them
// while they run: the engine stops, the device is renamed, the device is
// removed. The real engine against devicesim, manual recordings of a live
// window.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>
#include <cstring>
#include <limits>

#include "EngineSimTest.h"
#include "KelmClient.h"

namespace {

using kelmtest::waitFor;

class LocalRecordIndexSimTest : public kelmtest::EngineSimTest {
 protected:
  // Files up to this size are deleted instead of indexed.
  static constexpr qint64 kIndexedBytes = 3000;
  static constexpr int kWindow = 0;
  static constexpr int kChannel = 0;

  static void SetUpTestSuite() { startSimulator(); }
  static void TearDownTestSuite() { stopSimulator(); }

  void SetUp() override {
    EngineSimTest::SetUp();
    if (HasFatalFailure()) return;
    openWindow(kWindow, kPreviewWindow);
    m_device = addDevice(1, "Cam");
  }

  QString folder() const { return m_home.path() + "/manual"; }

  // The recorded files under the record folder.
  QStringList recordedFiles() const {
    QStringList files;
    QDirIterator it(folder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    return files;
  }

  // Starts a manual recording of the live window and waits until its file
  // holds enough to be indexed; the file's path.
  QString record() {
    EXPECT_EQ(Kelm_Client_StartPreview(m_device, kWindow, kChannel, 0, false), 1);
    EXPECT_TRUE(showsPictures(kWindow));
    EXPECT_EQ(Kelm_Client_StartManualRecord(kWindow, 0, folder().toUtf8().constData()), 1);
    QString file;
    EXPECT_TRUE(waitFor([&] {
      const QStringList files = recordedFiles();
      if (files.size() != 1 || QFileInfo(files[0]).size() <= kIndexedBytes) return false;
      file = files[0];
      return true;
    })) << "the recording writes its file";
    return file;
  }

  // The paths of the channel's files in the index, through the export.
  QStringList indexedPaths() const {
    Kelm_RecordInfo records[8];
    std::memset(records, 0, sizeof records);
    int count = 8;
    Kelm_Client_QureyLocalRecordByChannel(m_device, kChannel, 0, std::numeric_limits<int32_t>::max(), 0,
                                          records, &count);
    QStringList paths;
    for (int i = 0; i < count; ++i) paths << QString::fromUtf8(records[i].FileName);
    return paths;
  }

  int m_device = 0;
};

TEST_F(LocalRecordIndexSimTest, ARecordingStillRunningWhenTheEngineStopsIsIndexed) {
  const QString file = record();
  ASSERT_FALSE(file.isEmpty());
  Kelm_Client_UnInit();

  // The engine is gone: the user's index file is read directly.
  QString storage;
  QDirIterator it(m_home.path(), {"storage.db"}, QDir::Files, QDirIterator::Subdirectories);
  if (it.hasNext()) storage = it.next();
  ASSERT_FALSE(storage.isEmpty());
  const QString name = QUuid::createUuid().toString();
  QStringList paths;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
    db.setDatabaseName(storage);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec("SELECT FilePath FROM ManualRecord"));
    while (q.next()) paths << q.value(0).toString();
  }
  QSqlDatabase::removeDatabase(name);
  EXPECT_EQ(paths, QStringList{file});
}

TEST_F(LocalRecordIndexSimTest, ADeviceRenamedWhileItRecordsHasItsFileIndexedWhereItWasWritten) {
  const QString file = record();
  ASSERT_FALSE(file.isEmpty());
  Kelm_DeviceInfo info;
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(m_device, &info), 1);
  std::memset(info.Name, 0, sizeof info.Name);
  std::strcpy(info.Name, "Gate");
  ASSERT_EQ(Kelm_Client_EditDevice(m_device, &info), 0);
  ASSERT_EQ(Kelm_Client_GetDeviceInfo(m_device, &info), 1);
  ASSERT_STREQ(info.Name, "Gate");
  ASSERT_EQ(Kelm_Client_StopManualRecord(kWindow), 1);
  ASSERT_TRUE(waitFor([&] { return !indexedPaths().isEmpty(); })) << "the file is indexed";
  EXPECT_EQ(indexedPaths(), QStringList{file});
  EXPECT_TRUE(QFileInfo::exists(file));
}

TEST_F(LocalRecordIndexSimTest, ADeviceRemovedWhileItRecordsHasItsFileIndexed) {
  const QString file = record();
  ASSERT_FALSE(file.isEmpty());
  Kelm_Client_RemoveDevice(m_device);
  ASSERT_TRUE(waitFor([&] { return !indexedPaths().isEmpty(); })) << "the file is indexed";
  EXPECT_EQ(indexedPaths(), QStringList{file});
}

}  // namespace
