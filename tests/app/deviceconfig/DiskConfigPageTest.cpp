// The device storage page and its partition dialog on the fake engine: the
// rows and texts a disk record gives (sizes, times, kinds, counts held to
// the record's room), the selection, each operation's confirmation and
// block, the answers (reload, reboot, the failure texts), the record's two
// flags, and the partition split.
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "storage/CDiskConfig.h"
#include "storage/CDiskPartitionWidget.h"
#include "storage/DiskRecord.h"

namespace configtest {
namespace {

namespace D = DiskRecord;
constexpr int kSize = D::kSize;

void put(QByteArray& r, int at, int64_t value) { RecordBytes::writeInt(r.data(), kSize, at, 4, value); }
int64_t get(const QByteArray& r, int at) { return RecordBytes::readInt(r.constData(), kSize, at, 4, true); }

struct Part {
  int kind, total, free, status;
};

// disks[i]: the device's number of disk i and its partitions.
QByteArray diskRecord(const QVector<QPair<int, QVector<Part>>>& disks, bool snapshot = true,
                      bool operable = true) {
  QByteArray r = randomBytes(kSize, 36);
  r[D::kSnapshotKind] = snapshot ? 1 : 0;
  r[D::kOperable] = operable ? 1 : 0;
  put(r, D::kDiskCount, int(disks.size()));
  for (int d = 0; d < disks.size() && d < D::kMaxDisks; ++d) {
    put(r, D::diskAt(d), disks[d].first);
    put(r, D::diskAt(d) + D::kPartitionCount, int(disks[d].second.size()));
    for (int p = 0; p < disks[d].second.size() && p < D::kMaxPartitions; ++p) {
      const Part& part = disks[d].second[p];
      const int at = D::partitionAt(d, p);
      put(r, at + D::kKind, part.kind);
      put(r, at + D::kTotal, part.total);
      put(r, at + D::kFree, part.free);
      put(r, at + D::kStatus, part.status);
      for (int w = 0; w < 8; ++w) {
        put(r, at + D::kStart + 4 * w, 0);
        put(r, at + D::kEnd + 4 * w, 0);
      }
    }
  }
  return r;
}

// Disk 0 (numbered 0): read/write 1023 MB and a kind without a name; disk 1
// (numbered 2): a kind past the list and a snapshot partition in error.
QByteArray twoDisks() {
  return diskRecord(
      {{0, {{0, 1023, 1000, 0}, {2, 1024, 0, 0}}}, {2, {{7, 5000, 5000, 0}, {4, 1536, 512, 3}}}});
}

TEST(DiskRecordTest, SizesAndTimesReadAsTheOperatorSeesThem) {
  const std::pair<int64_t, const char*> sizes[] = {
      {0, "0MB"}, {1023, "1023MB"}, {1024, "1.00GB"}, {1536, "1.50GB"}, {953868, "931.51GB"}};
  for (const auto& [mb, text] : sizes) EXPECT_EQ(D::sizeText(mb), QLatin1String(text)) << mb;
  struct Case {
    int words[8];
    const char* text;
  } times[] = {
      {{2019, 3, 5, 0, 9, 7, 2, 0}, "2019-03-05 09:07:02"},
      {{0, 0, 0, 0, 0, 0, 0, 0}, "0000-00-00 00:00:00"},
      {{2019, 2, 30, 0, 1, 2, 3, 0}, "2019-02-30 01:02:03"},  // no date: the raw numbers
      {{2019, 2, 3, 0, 25, 0, 0, 0}, "2019-02-03 25:00:00"},
  };
  for (const Case& c : times) {
    QByteArray r(kSize, '\0');
    for (int w = 0; w < 8; ++w) put(r, 100 + 4 * w, c.words[w]);
    EXPECT_EQ(D::timeText(r.constData(), kSize, 100), QLatin1String(c.text));
  }
}

TEST(DiskRecordTest, CountsAreHeldToTheRecordsRoom) {
  QVector<QPair<int, QVector<Part>>> many;
  for (int d = 0; d < 8; ++d) many.append({d, {{0, 10, 5, 0}, {0, 10, 5, 0}, {0, 10, 5, 0}, {0, 10, 5, 0}}});
  QByteArray r = diskRecord(many);
  put(r, D::kDiskCount, 1000);
  for (int d = 0; d < 8; ++d) put(r, D::diskAt(d) + D::kPartitionCount, 99);
  EXPECT_EQ(D::rows(r.constData(), kSize).size(), 32);
  put(r, D::kDiskCount, -3);
  EXPECT_TRUE(D::rows(r.constData(), kSize).isEmpty());
  EXPECT_TRUE(D::rows(r.constData(), kSize - 1).isEmpty());
}

class DiskConfigPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, -1);
    m_page.setRowKind(ConfigPageRow::Action);
    m_page.resize(915, 505);
    m_router->setConfirm([this](const QString& title, const QString& text) {
      m_asked << title + ": " + text;
      return m_accept;
    });
  }
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(D::kType, record);
  }
  QStringList row(int r) {
    QStringList out;
    for (int c = 0; c < 7; ++c) out << m_page.model()->item(r, c)->text();
    return out;
  }
  void select(int r) {
    QTableView* table = w<QTableView>("tableViewDisk");
    const QModelIndex index = m_page.model()->index(r, 0);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
  }
  QByteArray buffer() const { return QByteArray(m_page.configBuffer(), kSize); }
  static void clearCalls() {
    std::lock_guard lock(facadetest::fakeEngine().mutex);
    facadetest::fakeEngine().calls.clear();
  }
  size_t saves() { return callCount("SetDeviceConfig(7,-1,36,"); }
  size_t reads() { return callCount("GetDeviceConfig(7,-1,36,"); }
  CDiskConfig m_page;
  QStringList m_asked;
  bool m_accept = true;
};

TEST_F(DiskConfigPageTest, TheTableListsTheKnownPartitionsUnderASummary) {
  load(twoDisks());
  ASSERT_EQ(m_page.model()->rowCount(), 4);
  // The partition past the list counts in neither sum.
  EXPECT_EQ(row(0), (QStringList{"All", "--", "", "3.50GB", "1.48GB", "", ""}));
  EXPECT_EQ(row(1), (QStringList{"1-1", "Read/Wirte", "Normal", "1023MB", "1000MB", "0000-00-00 00:00:00",
                                 "0000-00-00 00:00:00"}));
  EXPECT_EQ(row(2).mid(0, 4), (QStringList{"1-2", "Unknow", "Normal", "1.00GB"}));
  // Disk 1 is numbered 2; its first partition's kind is past the list.
  EXPECT_EQ(row(3).mid(0, 5), (QStringList{"3-2", "Snapshot", "Error", "1.50GB", "512MB"}));
  EXPECT_EQ(m_page.model()->item(3, 0)->data(CDiskConfig::kDiskRole).toInt(), 1);
  EXPECT_EQ(m_page.model()->item(0, 0)->data(CDiskConfig::kDiskRole).toInt(), -1);
  widgettest::saveScreenshot(m_page);

  load(diskRecord({}));
  ASSERT_EQ(m_page.model()->rowCount(), 1);
  EXPECT_EQ(row(0)[3], QStringLiteral("0MB"));
  EXPECT_EQ(row(0)[4], QStringLiteral("0MB"));
}

TEST_F(DiskConfigPageTest, TheRecordsFlagsShowAndEnableTheOperations) {
  const char* operations[] = {"toolButtonRWDisk",        "toolButtonSnapshotDisk", "toolButtonReadOnlyDisk",
                              "toolButtonRedundantDisk", "toolButtonFormat",       "toolButtonRecover",
                              "toolButtonPartition"};
  for (const auto& [snapshot, operable] : {std::pair{true, true}, {false, true}, {true, false}}) {
    load(diskRecord({{0, {{0, 2048, 10, 0}}}}, snapshot, operable));
    EXPECT_EQ(!w<QWidget>("toolButtonSnapshotDisk")->isHidden(), snapshot);
    for (const char* name : operations) EXPECT_EQ(w<QWidget>(name)->isEnabled(), operable) << name;
    EXPECT_TRUE(w<QWidget>("tableViewDisk")->isEnabled());
    EXPECT_TRUE(w<QWidget>("toolButtonCancel")->isEnabled());
  }
}

TEST_F(DiskConfigPageTest, EachOperationConfirmsAndSendsItsBlockForTheSelectedPartition) {
  struct Case {
    const char* button;
    const char* message;
    int operation, kind;
  } cases[] = {
      {"toolButtonRWDisk",
       "This Operation will Set the Storage Equipment As Work Disk ,can be read or written", 0, 0},
      {"toolButtonSnapshotDisk", "This Operation will Set the Storage Equipment As Snapshot Disk", 0, 4},
      {"toolButtonReadOnlyDisk", "This Operation will Set the Storage Equipment Read Only", 0, 1},
      {"toolButtonRedundantDisk", "This Operation will Set the Storage Equipment As Redundant Disk", 0, 3},
      {"toolButtonFormat", "This Operation Will Clear All Video Record In the Storage Equipment", 3, 0},
      {"toolButtonRecover", "Are You Sure to Execute?", 1, 0},
  };
  for (const Case& c : cases) {
    load(twoDisks());
    // The summary row selects nothing.
    select(0);
    clearToast();
    w<QToolButton>(c.button)->click();
    EXPECT_EQ(toast(), QStringLiteral("Please select a storage!")) << c.button;
    EXPECT_TRUE(m_asked.isEmpty());
    // "3-2" is the second partition of the disk at array position 1.
    select(3);
    m_accept = false;
    w<QToolButton>(c.button)->click();
    ASSERT_EQ(m_asked.size(), 1) << c.button;
    EXPECT_TRUE(m_asked[0].startsWith(QStringLiteral("Prompt: ") + QLatin1String(c.message))) << c.button;
    EXPECT_EQ(saves(), 0u);
    m_accept = true;
    m_asked.clear();
    const QByteArray before = buffer();
    w<QToolButton>(c.button)->click();
    ASSERT_EQ(saves(), 1u) << c.button;
    QByteArray expected = before;
    for (int at = D::kOperation; at < D::kOperation + D::kOperationBytes; ++at) expected[at] = 0;
    put(expected, D::kOperation, c.operation);
    put(expected, D::kOpDisk, 1);
    put(expected, D::kOpPartition, 1);
    put(expected, D::kOpKind, c.kind);
    EXPECT_EQ(buffer().toHex(), expected.toHex()) << c.button;
    if (c.operation == D::Format) {
      EXPECT_EQ(toast(),
                QStringLiteral("During formatting, please be patient and do not perform other operations"));
    }
    saved(D::kType, 1);
    clearCalls();
    m_asked.clear();
  }
}

TEST_F(DiskConfigPageTest, AnswersReloadRebootOrSayWhy) {
  struct Case {
    int operation;  // the block's operation when the answer comes
    int result;
    const char* text;
    bool reload, reboot;
  } cases[] = {
      {D::Format, 0, "Save success", true, false},
      {D::Format, 1, "Save success", true, false},
      {D::Format, -100, "Format has finished!", false, true},
      {D::Partition, -100, "Partition success,Need to reboot!", false, true},
      {D::SetKind, -100, "Save success!", false, true},
      {D::Recover, -15, "No power", false, false},
      {D::Format, -4, "Timeout", false, false},
      {D::Format, -7, "Save config failed!", false, false},
  };
  for (const Case& c : cases) {
    load(twoDisks());
    select(1);
    const int op = c.operation == D::Partition ? D::SetKind : c.operation;
    w<QToolButton>(op == D::Format    ? "toolButtonFormat"
                   : op == D::Recover ? "toolButtonRecover"
                                      : "toolButtonRWDisk")
        ->click();
    ASSERT_EQ(saves(), 1u);
    // The block as the result slot finds it.
    RecordBytes::writeInt(m_page.configBuffer(), kSize, D::kOperation, 4, c.operation);
    const size_t readsBefore = reads();
    clearToast();
    saved(D::kType, c.result);
    EXPECT_EQ(toast(), QLatin1String(c.text)) << c.result;
    EXPECT_EQ(reads() > readsBefore, c.reload) << c.result;
    EXPECT_EQ(callCount("RebootDevice(7"), c.reboot ? 1u : 0u) << c.result;
    EXPECT_TRUE(m_page.isEnabled());
    clearCalls();
  }
}

TEST_F(DiskConfigPageTest, APartitionSplitsTheDiskAfterTheDialogAndAConfirmation) {
  // Disk 0: 3000 MB of record and 2000 of pictures; disk 1 holds a read-only part.
  load(diskRecord(
      {{0, {{0, 1000, 10, 0}, {3, 2000, 10, 0}, {4, 2000, 10, 0}}}, {1, {{0, 4000, 1, 0}, {1, 100, 1, 0}}}}));
  int runs = 0;
  bool acceptDialog = true;
  m_page.setPartitionRunner([&](CDiskPartitionWidget& dialog) {
    ++runs;
    EXPECT_EQ(dialog.recordSize(), 3000);
    EXPECT_EQ(dialog.pictureSize(), 2000);
    EXPECT_EQ(dialog.capacity(), 5000);
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("lineEditRecordPartition"))->setText(QStringLiteral("3976"));
    widgettest::saveScreenshot(dialog, QStringLiteral("_partition"));
    return acceptDialog;
  });
  select(4);  // the disk with a read-only partition
  clearToast();
  w<QToolButton>("toolButtonPartition")->click();
  EXPECT_EQ(toast(), QStringLiteral("Just read the disk can not be partitioned"));
  EXPECT_EQ(runs, 0);
  select(2);
  acceptDialog = false;
  w<QToolButton>("toolButtonPartition")->click();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(m_asked.isEmpty());
  acceptDialog = true;
  m_accept = false;
  w<QToolButton>("toolButtonPartition")->click();
  EXPECT_EQ(m_asked.size(), 1);
  EXPECT_EQ(saves(), 0u);
  m_accept = true;
  w<QToolButton>("toolButtonPartition")->click();
  ASSERT_EQ(saves(), 1u);
  const QByteArray sent = buffer();
  EXPECT_EQ(get(sent, D::kOperation), D::Partition);
  EXPECT_EQ(get(sent, D::kOpDisk), 0);
  EXPECT_EQ(get(sent, D::kOpPartition), 0);
  EXPECT_EQ(get(sent, D::kOpRecordSize), 3976);
  EXPECT_EQ(get(sent, D::kOpPictureSize), 1024);
}

TEST_F(DiskConfigPageTest, ThePartitionDialogKeepsTheSizesTiedAndAtLeastAGigabyteEach) {
  struct Case {
    const char* field;  // the edit typed into
    const char* text;
    int record, picture;
    const char* recordShown;
    const char* pictureShown;
    const char* okToast;  // null: accepted
  } cases[] = {
      {"lineEditRecordPartition", "2000", 2000, 1000, "2000", "1000",
       "Snap partition size can not be less than 1G"},
      {"lineEditRecordPartition", "5000", 3000, 0, "3000", "0",
       "Snap partition size can not be less than 1G"},
      {"lineEditRecordPartition", "-5", 0, 3000, "0", "3000",
       "Record partition size can not be less than 1G"},
      {"lineEditRecordPartition", "abc", 0, 3000, "abc", "3000",
       "Record partition size can not be less than 1G"},
      {"lineEditPicturePartition", "1500", 1500, 1500, "1500", "1500", nullptr},
      {"lineEditPicturePartition", "1977", 1023, 1977, "1023", "1977",
       "Record partition size can not be less than 1G"},
  };
  for (const Case& c : cases) {
    CDiskPartitionWidget dialog;
    dialog.setSizes(1000, 2000, 3000);
    dialog.show();
    auto* record = dialog.findChild<QLineEdit*>(QStringLiteral("lineEditRecordPartition"));
    auto* picture = dialog.findChild<QLineEdit*>(QStringLiteral("lineEditPicturePartition"));
    EXPECT_EQ(record->text(), QStringLiteral("1000"));
    EXPECT_EQ(picture->text(), QStringLiteral("2000"));
    dialog.findChild<QLineEdit*>(QLatin1String(c.field))->setText(QLatin1String(c.text));
    EXPECT_EQ(dialog.recordSize(), c.record) << c.text;
    EXPECT_EQ(dialog.pictureSize(), c.picture) << c.text;
    EXPECT_EQ(record->text(), QLatin1String(c.recordShown)) << c.text;
    EXPECT_EQ(picture->text(), QLatin1String(c.pictureShown)) << c.text;
    clearToast();
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.onBtnOK();
    EXPECT_EQ(accepted.size(), c.okToast ? 0 : 1) << c.text;
    if (c.okToast) { EXPECT_EQ(toast(), QLatin1String(c.okToast)) << c.text; }
  }
  // Below 2048 MB no split is accepted.
  CDiskPartitionWidget small;
  small.setSizes(1024, 1000, 2024);
  small.show();
  QSignalSpy accepted(&small, &QDialog::accepted);
  small.onBtnOK();
  EXPECT_EQ(accepted.size(), 0);
}

}  // namespace
}  // namespace configtest
