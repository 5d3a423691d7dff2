// The disconnection log page, its detail dialog and the export files.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstring>

#include "DiagnosisFixture.h"
#include "diagnosis/CNetLostConetLogDetail.h"
#include "diagnosis/CNetLostConetLogInfo.h"
#include "diagnosis/DropLogView.h"
#include "widgets/messages/CMessageDlg.h"

namespace diagnosistest {
namespace {

constexpr int kLog = 359;
constexpr int kReset = 360;

TEST(DropLogView, TheExportFileGroupsDropsByDayWithCrLf) {
  IpcLostLogRecord log = dropLog(4);
  addCamera(log, 0, "10.0.0.5", "00:aa",
            {"2020-01-01 10:00:00", "2020-01-01 11:00:00", "2020-01-02 09:00:00"});
  // A camera with an address but no drops still gets the header with a zero total, and no day
  // sections.
  addCamera(log, 2, "10.0.0.7", "00:bb", {});
  const DropLogView view(log);
  EXPECT_EQ(view.exportText(0),
            QByteArray("IP:10.0.0.5\r\n\r\nTotal drop times:3\r\n\r\n"
                       "Date:2020-01-01 drop times:2\r\nDrop time :10:00:00\r\nDrop time :11:00:00\r\n\r\n"
                       "Date:2020-01-02 drop times:1\r\nDrop time :09:00:00\r\n\r\n"));
  EXPECT_EQ(view.exportText(2), QByteArray("IP:10.0.0.7\r\n\r\nTotal drop times:0\r\n\r\n"));
}

TEST(DropLogView, ReadsStayInsideTheRecord) {
  IpcLostLogRecord log = dropLog(4);
  addCamera(log, 1, "10.0.0.6", "00:cc",
            {"2024-01-01 00:00:01", "2024-01-01 00:00:02", "2024-01-01 00:00:03"});
  // The view reads the record in place: the edits to log below show through without building a new
  // view, so the record has to outlive it.
  const DropLogView view(log);
  // The last drop sits at firstTimeIndex + dropCount - 1, here 0 + 3 - 1 = 2, which is the entry
  // handed to channel 3 further down.
  EXPECT_EQ(view.lastDropTime(1), "2024-01-01 00:00:03");
  EXPECT_EQ(view.lastDropTime(0), "--------");
  // The last entry of another channel is not this channel's last drop.
  log.times[2].channel = 3;
  EXPECT_EQ(view.lastDropTime(1), "--------");
  // Counts and indexes from the device beyond the record.
  log.channelCount = 5000;
  EXPECT_EQ(view.channelCount(), 64);
  log.channelCount = -2;
  EXPECT_EQ(view.channelCount(), 0);
  // With the count clamped to 0, channel 1 is out of range, so its address reads as empty although
  // the record still holds it.
  EXPECT_EQ(view.address(1), "");
  log.channelCount = 4;
  // Ten drops from 2046 would end at 2055, but only 2046 and 2047 lie inside the table. The list
  // is cut to those two, while the last drop, being outside, has no time to show.
  log.channels[1].firstTimeIndex = 2046;
  log.channels[1].dropCount = 10;
  EXPECT_EQ(view.dropTimes(1).size(), 2);
  EXPECT_EQ(view.lastDropTime(1), "--------");
  log.channels[1].firstTimeIndex = -3;
  EXPECT_TRUE(view.dropTimes(1).isEmpty());
  // The sum of these two does not fit in 32 bits, so a range check that simply adds them as int
  // would overflow and could let the index through.
  log.channels[1].firstTimeIndex = INT32_MAX;
  log.channels[1].dropCount = INT32_MAX;
  EXPECT_TRUE(view.dropTimes(1).isEmpty());
  EXPECT_EQ(view.lastDropTime(1), "--------");
  // Texts without their terminator stop at the field's end.
  std::memset(log.channels[1].ipAddr, 'a', sizeof log.channels[1].ipAddr);
  // The whole field was filled, leaving no zero byte, so the length has to come from the field
  // size of 32.
  EXPECT_EQ(view.address(1), QString(32, 'a'));
}

class DropLogPage : public DiagnosisTest {
 protected:
  void SetUp() override {
    DiagnosisTest::SetUp();
    page = std::make_unique<CNetLostConetLogInfo>();
    page->resize(668, 463);
    page->setDeviceId(kDevice);
    page->show();
  }
  void TearDown() override {
    // The page has to go before the base class tears down the model manager and facade; left to
    // the unique_ptr's destructor, it would outlive both.
    page.reset();
    DiagnosisTest::TearDown();
  }
  QString cell(int row, int column) {
    QStandardItem* item = page->model()->item(row, column);
    // The marker tells a missing item from one whose text is empty.
    return item ? item->text() : QString("(none)");
  }
  void check(int row) { page->model()->item(row, 0)->setCheckState(Qt::Checked); }
  QCheckBox* enable() { return page->findChild<QCheckBox*>("checkBox"); }
  QToolButton* resetButton() {
    for (auto* b : page->findChildren<QToolButton*>())
      if (b->accessibleName() == "btnReset") return b;
    return nullptr;
  }
  // Leaves a read in the request log, so tests that count reads afterwards call clearRequests()
  // first.
  void showLog(const IpcLostLogRecord& log) {
    page->startDetect();
    answerRead(kLog, 1, bytesOf(log));
  }
  // Channels 0 and 2 have cameras, 1 and 3 have none, which gives rows of both kinds in
  // alternation.
  static IpcLostLogRecord twoCameras() {
    IpcLostLogRecord log = dropLog(4);
    addCamera(log, 0, "10.0.0.5", "00:12:34:56:78:00", {"2026-01-05 10:00:00", "2026-01-06 11:30:00"});
    addCamera(log, 2, "10.0.0.7", "00:12:34:56:78:02", {"2026-01-07 08:15:00"});
    return log;
  }

  std::unique_ptr<CNetLostConetLogInfo> page;
};

TEST_F(DropLogPage, RowsShowEveryChannelAndTheCamerasTheyHave) {
  page->startDetect();
  const auto reads = requests(kLog, 0);
  ASSERT_EQ(reads.size(), 1u);
  EXPECT_EQ(reads[0].size, 64268);
  // One read with channel -1 fetches the log of the whole device; there is no request per channel.
  EXPECT_EQ(reads[0].channel, -1);
  answerRead(kLog, 1, bytesOf(twoCameras()));
  ASSERT_EQ(page->model()->rowCount(), 4);
  EXPECT_TRUE(enable()->isChecked());
  const QStringList expected[] = {
      {"1", "10.0.0.5", "2", "2026-01-06 11:30:00", "Off Line"},
      {"2", "--------", "--------", "--------", "--------"},
      {"3", "10.0.0.7", "1", "2026-01-07 08:15:00", "Off Line"},
      {"4", "--------", "--------", "--------", "--------"},
  };
  for (int row = 0; row < 4; ++row) {
    QStringList shown;
    for (int column = CNetLostConetLogInfo::ChannelColumn; column <= CNetLostConetLogInfo::StatusColumn;
         ++column)
      shown << cell(row, column);
    EXPECT_EQ(shown, expected[row]) << row;
  }
  // Only rows with a camera carry a detail button, so four rows give two.
  EXPECT_EQ(page->findChildren<QToolButton*>("DetailButton").size(), 2);
  widgettest::saveScreenshot(*page);

  // Logging off on the device: no rows, the box unchecked.
  IpcLostLogRecord off = dropLog(0);
  off.enabled = 0;
  answerRead(kLog, 1, bytesOf(off));
  EXPECT_EQ(page->model()->rowCount(), 0);
  EXPECT_FALSE(enable()->isChecked());
}

TEST_F(DropLogPage, BadAnswersLeaveTheTableAndSayWhy) {
  showLog(twoCameras());
  answerRead(kLog, -11);
  EXPECT_TRUE(lastNotice().startsWith("Get Lost Connect Info ")) << lastNotice().toStdString();
  EXPECT_EQ(page->model()->rowCount(), 4);
  answerRead(kLog, 1, QByteArray(100, 'x'));
  EXPECT_EQ(page->model()->rowCount(), 4) << "a short record is refused";
  answerRead(kLog, 1, bytesOf(dropLog(1)), kDevice + 1);
  EXPECT_EQ(page->model()->rowCount(), 4) << "another device's log";
  IpcLostLogRecord wide = twoCameras();
  // Unlike the refused answers above, a full-size record with an impossible channel count is
  // accepted, and its rows are capped at 64.
  wide.channelCount = 100000;
  answerRead(kLog, 1, bytesOf(wide));
  EXPECT_EQ(page->model()->rowCount(), 64);
}

TEST_F(DropLogPage, SwitchingLoggingOffAsksFirst) {
  showLog(twoCameras());
  clearRequests();
  // The handler is set up before the click, because a modal dialog can hold click() until
  // something closes it.
  widgettest::whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  enable()->click();
  EXPECT_TRUE(requests(kLog, 1).empty()) << "Cancel sends nothing";
  EXPECT_FALSE(enable()->isChecked());

  // The box is unchecked after Cancel, so it is ticked from code to make the next click a
  // switch-off again. setChecked() does not emit clicked(), and the single write counted below
  // shows that it sent nothing.
  enable()->setChecked(true);
  widgettest::whenModal([](QWidget* modal) {
    widgettest::saveScreenshot(*modal, "_confirm");
    qobject_cast<QDialog*>(modal)->accept();
  });
  enable()->click();
  const auto writes = requests(kLog, 1);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].size, 64268);
  EXPECT_EQ(uint8_t(writes[0].bytes[8]), 0) << "the enable flag";
  answerWrite(kLog, 1);
  EXPECT_EQ(lastNotice(), "Set Local Network Detection Success");
  EXPECT_EQ(page->model()->rowCount(), 0) << "stopped, not read again";
  // The log was cleared after the first read, so an empty result here means that the successful
  // switch-off caused no new one.
  EXPECT_TRUE(requests(kLog, 0).empty());

  enable()->click();
  answerWrite(kLog, 1);
  EXPECT_EQ(requests(kLog, 0).size(), 1u) << "switched on: the log is read again";
  answerWrite(kLog, -2);
  EXPECT_TRUE(lastNotice().startsWith("Set Local Network Detection ")) << lastNotice().toStdString();
}

TEST_F(DropLogPage, ResetLogClearsCheckedCamerasAndReadsOnceAfterTheLast) {
  showLog(twoCameras());
  clearRequests();
  resetButton()->click();
  EXPECT_TRUE(requests(kReset).empty()) << "nothing checked";
  // Rows 1 and 3 are the channels without a camera in twoCameras().
  check(1);
  check(3);
  resetButton()->click();
  EXPECT_TRUE(requests(kReset).empty()) << "checked rows without a camera";

  for (int row : {0, 1, 2}) check(row);
  resetButton()->click();
  const auto resets = requests(kReset, 1);
  // Row 1 is checked too but has no camera, so only channels 0 and 2 are sent, in row order.
  ASSERT_EQ(resets.size(), 2u);
  EXPECT_EQ(resets[0].size, 108);
  EXPECT_EQ(resets[0].channel, 0);
  // The MAC text starts at byte 76 of the 108-byte reset record; the address ending in 02 shows
  // that the second request is for channel 2.
  EXPECT_STREQ(resets[1].bytes.constData() + 76, "00:12:34:56:78:02");
  // Two resets are outstanding. The first answer leaves one open, so nothing is read yet; the
  // second one failed but still counts as an answer and sets off the read.
  answerWrite(kReset, 1, kDevice, 0);
  EXPECT_TRUE(requests(kLog, 0).empty());
  answerWrite(kReset, -5, kDevice, 2);
  EXPECT_TRUE(lastNotice().startsWith("Reset Data ")) << lastNotice().toStdString();
  EXPECT_EQ(requests(kLog, 0).size(), 1u) << "read again once, after the last answer";
  answerWrite(kReset, 1);
  EXPECT_EQ(requests(kLog, 0).size(), 1u) << "a stray answer reads nothing";
}

TEST_F(DropLogPage, SelectAllChecksEveryRowAndEveryAnswerUnchecksIt) {
  showLog(twoCameras());
  auto* all = page->findChild<QCheckBox*>("checkBoxSelectAll");
  all->setChecked(true);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(page->model()->item(row, 0)->checkState(), Qt::Checked);
  // 999 is neither the log nor the reset type: the select-all box is cleared by an answer the page
  // did not ask for as well.
  answerRead(999, 1);
  EXPECT_FALSE(all->isChecked());
}

class DropLogDetail : public DiagnosisTest {
 protected:
  void SetUp() override {
    DiagnosisTest::SetUp();
    // The chooser is shared by all detail dialogs and tests replace it with lambdas that refer to
    // their own locals, so the original is kept here and put back in TearDown.
    m_chooser = CNetLostConetLogDetail::folderChooser();
  }
  void TearDown() override {
    CNetLostConetLogDetail::folderChooser() = m_chooser;
    DiagnosisTest::TearDown();
  }
  CNetLostConetLogDetail::FolderChooser m_chooser;
  static QToolButton* button(QWidget* under, const char* formName) {
    for (auto* b : under->findChildren<QToolButton*>())
      if (b->accessibleName() == formName) return b;
    return nullptr;
  }
};

TEST_F(DropLogDetail, ShowsAChannelsDropsAndSwapsSummaryAndTable) {
  IpcLostLogRecord log = dropLog(4);
  addCamera(log, 0, "10.0.0.5", "00:aa",
            {"2020-01-01 10:00:00", "2020-01-01 11:00:00", "2020-01-02 09:00:00"});
  CNetLostConetLogDetail detail;
  EXPECT_FALSE(detail.setDropLog(nullptr, 0, kDevice));
  ASSERT_TRUE(detail.setDropLog(&log, 0, kDevice));
  auto* combo = detail.findChild<QComboBox*>("comboBox");
  EXPECT_EQ(combo->count(), 4);
  auto* summary = detail.findChild<QLabel*>("labelDetail");
  auto* table = detail.findChild<QTableView*>("tableView");
  EXPECT_EQ(summary->text(), "3 Times");
  EXPECT_EQ(table->model()->rowCount(), 3);
  EXPECT_EQ(table->model()->index(2, 1).data().toString(), "2020-01-02 09:00:00");
  // The header of the first column shows the number of drops, not a fixed title.
  EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), "3");
  EXPECT_EQ(detail.findChild<QLabel*>("labelState")->text(), "Device not connected");
  // Children of a hidden window report isVisible() as false, so the dialog has to be shown before
  // the swap can be checked.
  detail.show();
  EXPECT_TRUE(summary->isVisible());
  button(&detail, "btnDetail")->click();
  EXPECT_TRUE(table->isVisible());
  EXPECT_FALSE(summary->isVisible());
  widgettest::saveScreenshot(detail);
  button(&detail, "btnDetail")->click();
  EXPECT_TRUE(summary->isVisible());

  // The combo lists channels without a camera too. Choosing one empties the table, replaces the
  // count with a message and disables the network tools until a camera is chosen again.
  combo->setCurrentIndex(1);
  EXPECT_EQ(summary->text(), "Device not connected");
  EXPECT_EQ(table->model()->rowCount(), 0);
  EXPECT_FALSE(button(&detail, "btnNetworkTools")->isEnabled());
  combo->setCurrentIndex(0);
  EXPECT_TRUE(button(&detail, "btnNetworkTools")->isEnabled());
}

TEST_F(DropLogDetail, ExportWritesOneFilePerCameraInTheDevicesFolder) {
  IpcLostLogRecord log = dropLog(4);
  addCamera(log, 0, "10.0.0.5", "00:aa",
            {"2020-01-01 10:00:00", "2020-01-01 11:00:00", "2020-01-02 09:00:00"});
  addCamera(log, 2, "10.0.0.7", "00:bb", {"2020-03-03 03:03:03"});
  QTemporaryDir out;
  // Stands in for the folder dialog, which would otherwise wait for a user. It refers to out,
  // which lives until the end of the test.
  CNetLostConetLogDetail::folderChooser() = [&](QWidget*) { return out.path(); };
  CNetLostConetLogDetail detail;
  detail.setDropLog(&log, 0, kDevice);
  button(&detail, "btnExport")->click();
  EXPECT_EQ(lastNotice(), "Export Success");
  // The device's name "Recorder/One" stays one folder.
  const QDir folder(out.path() + "/Recorder_One");
  // File numbers are the channel index plus one, so channels 0 and 2 give 1 and 3, and channels
  // without a camera get no file.
  EXPECT_EQ(folder.entryList(QDir::Files), (QStringList{"DropInfo_1.txt", "DropInfo_3.txt"}));
  QFile first(folder.filePath("DropInfo_1.txt"));
  ASSERT_TRUE(first.open(QIODevice::ReadOnly));
  EXPECT_EQ(first.readAll(), DropLogView(log).exportText(0));
  first.close();

  // A file that cannot be written is reported with the count.
  ASSERT_TRUE(QFile::remove(folder.filePath("DropInfo_3.txt")));
  // A directory of the same name keeps the file from being opened for writing, while
  // DropInfo_1.txt can still be written: one of two.
  ASSERT_TRUE(folder.mkdir("DropInfo_3.txt"));
  button(&detail, "btnExport")->click();
  EXPECT_EQ(lastNotice(), "Export Failed: 1 of 2 files written");

  // No device record: nothing written, and no success claimed.
  QTemporaryDir other;
  CNetLostConetLogDetail::folderChooser() = [&](QWidget*) { return other.path(); };
  // SetUp adds only device 7 to the fake engine, so 57 is unknown.
  detail.setDropLog(&log, 0, kDevice + 50);
  button(&detail, "btnExport")->click();
  EXPECT_EQ(lastNotice(), "Export Failed");
  EXPECT_TRUE(QDir(other.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

  // No folder chosen: nothing happens.
  CNetLostConetLogDetail::folderChooser() = [](QWidget*) { return QString(); };
  button(&detail, "btnExport")->click();
  // This text is already there from the step before; an empty path must not turn it into a
  // success.
  EXPECT_EQ(lastNotice(), "Export Failed");
}

TEST_F(DropLogPage, APageClosedBeforeItsAnswerLeavesTheReadBufferToTheEngine) {
  page->startDetect();
  const auto reads = requests(kLog, 0);
  ASSERT_EQ(reads.size(), 1u);
  // The read is still unanswered here, so its buffer must not be freed along with the page.
  page.reset();
  // The engine copies the late answer back into the buffer it was handed.
  writeBack(reads[0], 1);
  // No expectation follows: the test holds if neither the write into the old buffer nor this
  // signal, sent with the page gone, touches freed memory.
  answerRead(kLog, 1, bytesOf(twoCameras()));
}

}  // namespace
}  // namespace diagnosistest
