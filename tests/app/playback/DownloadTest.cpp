// Downloads of the file-mode list on the fake engine: one at a time with a
// queue, cancelling waiting and running rows, reports matched to their row,
// starts the engine refuses, by-time downloads with their images, renaming
// and AVI conversion, both dialogs, and the pictures of the row buttons' looks.
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "CDownloadByTimeDialog.h"
#include "CDownloadByTimeFinishedDialog.h"
#include "CPlaybackRecordList.h"
#include "PlaybackFixture.h"
#include "RecordItemRole.h"
#include "RecordTexts.h"
#include "WaitFor.h"
#include "core/facade/CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "widgets/Skin.h"
#include "widgets/buttons/CIconBackgroundButton.h"
#include "widgets/tables/CItemProcessbarDelegate.h"

namespace {

using namespace playbacktest;
using facadetest::fakeEngine;

class DownloadTest : public PlaybackTest {
 protected:
  void SetUp() override {
    PlaybackTest::SetUp();
    addDevice(7, "NVR");
    addDevice(8, "DVR");
    setStartResult(3);
    makeList();
  }
  // A fresh list of three files of device 7 and one of device 8, in the current skin.
  void makeList() {
    m_list = std::make_unique<CPlaybackRecordList>(256, 0, nullptr);
    m_list->setConfirm([this](const QString&, const QString&) { return m_accept; });
    m_list->setReveal([this](const QString& path) { m_revealed << path; });
    for (int i = 0; i < 3; ++i)
      m_list->onRecordSearched(7, 0,
                               record(7, 0, 3, kMorning + i * 3600, kMorning + (i + 1) * 3600,
                                      QStringLiteral("f%1.h264").arg(i).toLatin1().constData()),
                               1);
    // The same file name on another device.
    m_list->onRecordSearched(8, 0, record(8, 0, 3, kMorning, kMorning + 7200, "f0.h264"), 1);
    m_list->onSearchStateChanged(false);
    takeCallsOf("");
  }
  void TearDown() override {
    m_list.reset();
    PlaybackTest::TearDown();
  }
  static void setStartResult(int result) {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().addResult = result;
  }
  QStandardItem* item(int row) { return m_list->model()->item(row, 0); }
  int state(int row) { return item(row)->data(RoleFileState).toInt(); }
  QString look(int row) { return m_list->fileButton(row)->text(); }
  void check(int row) { item(row)->setCheckState(Qt::Checked); }
  void progress(int row, int position, int handle = 40) {
    const QString file = item(row)->data(RoleFileName).toString();
    const int device = item(row)->data(RoleDeviceId).toInt();
    m_list->onUpdateDownloadFilesPos(device, 0, handle + row, file, QStringLiteral("/dl/") + file, position);
  }
  // What the row's length cell draws: its bar and text, as the column's
  // width lets it.
  int shownProgress(int row) { return m_list->model()->item(row, 5)->data(Qt::UserRole).toInt(); }
  QString shownText(int row) {
    auto* view = m_list->findChild<QTableView*>(QStringLiteral("PlaybackRecordTable"));
    if (!view) return {};
    return CItemProcessbarDelegate::fittedText(m_list->model()->item(row, 5)->data(Qt::EditRole).toString(),
                                               shownProgress(row), view->fontMetrics(), view->columnWidth(5));
  }
  // Whether the row's length cell holds what it draws.
  bool shownWhole(int row) {
    auto* view = m_list->findChild<QTableView*>(QStringLiteral("PlaybackRecordTable"));
    return view && view->fontMetrics().horizontalAdvance(shownText(row)) <= view->columnWidth(5);
  }
  void ended(int row) {
    m_list->onUpdateDownloadFileState(item(row)->data(RoleDeviceId).toInt(), 0,
                                      item(row)->data(RoleFileName).toString(), -2);
  }

  std::unique_ptr<CPlaybackRecordList> m_list;
  bool m_accept = true;
  QStringList m_revealed;
};

TEST_F(DownloadTest, CheckedRowsDownloadOneAfterAnother) {
  check(0);
  check(1);
  check(2);
  m_list->onDownloadBySelect();
  EXPECT_EQ(takeCallsOf("StartDownloadRecordFile(").size(), 1u);
  EXPECT_TRUE(m_list->isBusy());
  EXPECT_EQ(m_list->waitingRows(), (QList<int>{1, 2}));
  for (int row : {0, 1, 2}) {
    EXPECT_EQ(state(row), 1) << row;
    EXPECT_EQ(look(row), QStringLiteral("Cancel Download")) << row;
  }
  bool downloading = false;
  m_list->onIsDownloading(downloading);
  EXPECT_TRUE(downloading);
  m_list->onBtnNextClicked();
  EXPECT_EQ(toastText(), QStringLiteral("the record is downloading, please wait a moment"));
  widgettest::saveScreenshot(*m_list);

  progress(0, 400);
  EXPECT_EQ(item(0)->data(RoleProgress).toInt(), 400);
  EXPECT_EQ(m_list->model()->item(0, 5)->data(Qt::UserRole).toInt(), 400);
  progress(0, 1000);
  EXPECT_EQ(state(0), 0);
  EXPECT_EQ(look(0), QStringLiteral("Go to File"));
  clearToast();
  ended(0);
  EXPECT_EQ(takeCallsOf("StartDownloadRecordFile(").size(), 1u);
  EXPECT_TRUE(toastText().isEmpty());  // the next one runs
  EXPECT_EQ(m_list->waitingRows(), QList<int>{2});
  progress(1, 1000);
  ended(1);
  progress(2, 1000);
  ended(2);
  EXPECT_EQ(toastText(), QStringLiteral("Download Finished"));
  EXPECT_FALSE(m_list->isBusy());
  m_list->onIsDownloading(downloading);
  EXPECT_FALSE(downloading);

  QTest::mouseClick(m_list->fileButton(1), Qt::LeftButton);
  EXPECT_EQ(m_revealed, QStringList{QStringLiteral("/dl/f1.h264")});
}

TEST_F(DownloadTest, CancellingWaitingAndRunningRows) {
  QTest::mouseClick(m_list->fileButton(0), Qt::LeftButton);
  QTest::mouseClick(m_list->fileButton(1), Qt::LeftButton);
  EXPECT_EQ(m_list->waitingRows(), QList<int>{1});
  m_accept = false;
  QTest::mouseClick(m_list->fileButton(1), Qt::LeftButton);
  EXPECT_EQ(state(1), 1);
  m_accept = true;
  QTest::mouseClick(m_list->fileButton(1), Qt::LeftButton);
  EXPECT_EQ(state(1), -1);
  EXPECT_EQ(look(1), QStringLiteral("Download"));
  EXPECT_TRUE(m_list->waitingRows().isEmpty());
  EXPECT_TRUE(m_list->isBusy());

  // The running row has no report yet: its stop goes out with its handle.
  takeCallsOf("");
  QTest::mouseClick(m_list->fileButton(0), Qt::LeftButton);
  EXPECT_TRUE(takeCallsOf("StopDownloadRecordFile(").empty());
  EXPECT_TRUE(m_list->isBusy());
  progress(0, 0, 70);
  EXPECT_EQ(takeCallsOf("StopDownloadRecordFile("), std::vector<std::string>{"StopDownloadRecordFile(70)"});
  ended(0);
  EXPECT_EQ(toastText(), QStringLiteral("Download Failed"));
  EXPECT_EQ(state(0), -1);
  EXPECT_FALSE(m_list->isBusy());

  // With progress the stop goes out at once and the end report settles the row.
  QTest::mouseClick(m_list->fileButton(2), Qt::LeftButton);
  progress(2, 300, 80);
  takeCallsOf("");
  QTest::mouseClick(m_list->fileButton(2), Qt::LeftButton);
  EXPECT_EQ(takeCallsOf("StopDownloadRecordFile("), std::vector<std::string>{"StopDownloadRecordFile(82)"});
  EXPECT_EQ(state(2), 1);
  ended(2);
  EXPECT_EQ(state(2), -1);
  EXPECT_EQ(item(2)->data(RoleProgress).toInt(), 0);
  EXPECT_EQ(look(2), QStringLiteral("Download"));
}

TEST_F(DownloadTest, ReportsReachOnlyTheirOwnRow) {
  QTest::mouseClick(m_list->fileButton(0), Qt::LeftButton);
  // Device 8 has a file of the same name: its reports leave row 0 alone.
  m_list->onUpdateDownloadFilesPos(8, 0, 9, QStringLiteral("f0.h264"), QStringLiteral("/dl/x"), 500);
  m_list->onUpdateDownloadFileState(8, 0, QStringLiteral("f0.h264"), -1);
  EXPECT_EQ(state(0), 1);
  EXPECT_EQ(item(0)->data(RoleProgress).toInt(), 0);
  EXPECT_EQ(state(3), -1);
  m_list->onUpdateDownloadFileState(7, 0, QStringLiteral("f0.h264"), -1);
  EXPECT_EQ(state(0), -1);
  EXPECT_EQ(toastText(), QStringLiteral("The current channel is being downloaded, please waiting!"));
  EXPECT_FALSE(m_list->isBusy());
}

TEST_F(DownloadTest, RefusedStartsLeaveRowsIdleAndTheListFree) {
  QTest::mouseClick(m_list->fileButton(0), Qt::LeftButton);
  check(1);
  check(2);
  m_list->onCheckMergeStateChanged(2);
  m_list->onDownloadBySelect();
  EXPECT_EQ(m_list->waitingRows(), (QList<int>{1, 2}));
  EXPECT_EQ(m_list->mergeRows(), (QList<int>{1, 2}));
  setStartResult(0);
  progress(0, 1000);
  ended(0);
  EXPECT_EQ(state(1), -1);
  EXPECT_EQ(state(2), -1);
  EXPECT_EQ(look(2), QStringLiteral("Download"));
  EXPECT_FALSE(m_list->isBusy());
  EXPECT_TRUE(m_list->mergeRows().isEmpty());
  bool downloading = true;
  m_list->onIsDownloading(downloading);
  EXPECT_FALSE(downloading);
  // An engine that refuses at once leaves the row as it was.
  QTest::mouseClick(m_list->fileButton(1), Qt::LeftButton);
  EXPECT_EQ(state(1), -1);
  EXPECT_FALSE(m_list->isBusy());
}

TEST_F(DownloadTest, ByTimeDownloadShowsItsShareAndRenamesTheFile) {
  // As narrow as the playback page's list column leaves it: the length
  // column cannot hold a length and its percentage.
  m_list->resize(617, 220);
  m_list->show();
  const QString folder = m_folder.filePath(QStringLiteral("downloads"));
  ASSERT_TRUE(QDir().mkpath(folder));
  CGlobalLogic::Instance()->setDownloadPath(folder);
  QDateTime asked;
  m_list->setAskRange([&](const Kelm_RecordInfo& r, QDateTime* begin, QDateTime* end) {
    *begin = QDateTime::fromSecsSinceEpoch(r.StartTime);
    *end = QDateTime::fromSecsSinceEpoch(r.StartTime + 1800);  // half the hour
    asked = *begin;
    return true;
  });
  QTest::mouseClick(m_list->timeButton(1), Qt::LeftButton);
  const auto calls = takeCallsOf("DownloadByTime(");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(asked.toSecsSinceEpoch(), kMorning + 3600);
  EXPECT_TRUE(m_list->isBusy());
  EXPECT_EQ(item(1)->data(RoleTimeState).toInt(), 1);
  QTest::mouseClick(m_list->timeButton(1), Qt::LeftButton);
  EXPECT_EQ(toastText(), QStringLiteral("the record is downloading, please wait a moment"));
  m_list->onDownloadByTimePosChanged(7, 0, 5, QStringLiteral("part.h264"), QStringLiteral("f1.h264"), 469);
  EXPECT_TRUE(m_list->timeButton(1)->styleSheet().contains(QStringLiteral("/icons/TimeDownload16.png")));
  // The row's bar shows the share as a file download's does; the row's file
  // download is not touched.
  EXPECT_EQ(shownProgress(1), 469);
  EXPECT_TRUE(shownText(1).endsWith(QStringLiteral("(46%)"))) << shownText(1).toStdString();
  EXPECT_EQ(item(1)->data(RoleProgress).toInt(), 0);
  EXPECT_EQ(look(1), QStringLiteral("Download"));

  QFile part(QDir(folder).filePath(QStringLiteral("part.h264")));
  ASSERT_TRUE(part.open(QIODevice::WriteOnly));
  part.write("stream");
  part.close();
  m_list->onDownloadByTimePosChanged(7, 0, 5, QStringLiteral("part.h264"), QStringLiteral("f1.h264"), 1000);
  ASSERT_TRUE(kelmtest::waitFor([&] { return item(1)->data(RoleTimeState).toInt() == 2; }));
  EXPECT_TRUE(QFile::exists(QDir(folder).filePath(QStringLiteral("part.h265x"))));
  EXPECT_EQ(item(1)->data(RoleTimeSavedName).toString(), QStringLiteral("part.h265x"));
  EXPECT_FALSE(m_list->isBusy());
  // Its end shows in the row and is said, as a file download's is.
  EXPECT_EQ(shownProgress(1), 1000);
  EXPECT_TRUE(shownText(1).endsWith(QStringLiteral("(100%)")));
  EXPECT_TRUE(shownWhole(1)) << shownText(1).toStdString();
  EXPECT_EQ(toastText(), QStringLiteral("Download Finished"));
  widgettest::saveScreenshot(*m_list, QStringLiteral("_time_finished"));
  useSkin(QStringLiteral("dark"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(shownWhole(1)) << "dark: " << shownText(1).toStdString();
  widgettest::saveScreenshot(*m_list, QStringLiteral("_time_finished_dark"));
  useSkin(QStringLiteral("default"));
  EXPECT_EQ(look(1), QStringLiteral("Download")) << "the file download is still to do";
  m_list->onDownloadByTimeState(7, 0, QStringLiteral("f1.h264"), -2);
  EXPECT_EQ(item(1)->data(RoleTimeState).toInt(), 2);

  m_list->setAskFinished([] { return int(CDownloadByTimeFinishedDialog::ChoiceOpen); });
  QTest::mouseClick(m_list->timeButton(1), Qt::LeftButton);
  EXPECT_EQ(m_revealed, QStringList{QDir(folder).filePath(QStringLiteral("part.h265x"))});
}

// A by-time download that ends short of its end (a full or unwritable
// folder, a refused start, a lost device) says so and frees the row; one
// that reached its end and is still waiting for the rename does not.
TEST_F(DownloadTest, AByTimeDownloadThatEndsShortSaysItFailed) {
  const QString folder = m_folder.filePath(QStringLiteral("downloads"));
  ASSERT_TRUE(QDir().mkpath(folder));
  CGlobalLogic::Instance()->setDownloadPath(folder);
  m_list->setAskRange([](const Kelm_RecordInfo& r, QDateTime* begin, QDateTime* end) {
    *begin = QDateTime::fromSecsSinceEpoch(r.StartTime);
    *end = QDateTime::fromSecsSinceEpoch(r.EndTime);
    return true;
  });
  QTest::mouseClick(m_list->timeButton(1), Qt::LeftButton);
  m_list->onDownloadByTimePosChanged(7, 0, 5, QStringLiteral("part.h264"), QStringLiteral("f1.h264"), 500);
  ASSERT_TRUE(m_list->timeButton(1)->styleSheet().contains(QStringLiteral("/icons/TimeDownload8.png")));
  EXPECT_EQ(shownProgress(1), 500);
  clearToast();
  m_list->onDownloadByTimeState(7, 0, QStringLiteral("f1.h264"), -2);
  EXPECT_EQ(toastText(), QStringLiteral("Download Failed"));
  EXPECT_EQ(shownProgress(1), 0) << "the bar shows the row's own file download again";
  EXPECT_EQ(item(1)->data(RoleTimeState).toInt(), 0);
  EXPECT_FALSE(m_list->isBusy());
  EXPECT_TRUE(m_list->timeButton(1)->styleSheet().contains(QStringLiteral("/icons/TimeDownload.png")));
  EXPECT_FALSE(m_list->timeButton(1)->styleSheet().contains(QStringLiteral("/icons/TimeDownload8.png")));
  // A second end report of the same download tells nothing new.
  clearToast();
  m_list->onDownloadByTimeState(7, 0, QStringLiteral("f1.h264"), -2);
  EXPECT_TRUE(toastText().isEmpty());

  QTest::mouseClick(m_list->timeButton(1), Qt::LeftButton);
  QFile part(QDir(folder).filePath(QStringLiteral("part.h264")));
  ASSERT_TRUE(part.open(QIODevice::WriteOnly));
  part.close();
  m_list->onDownloadByTimePosChanged(7, 0, 5, QStringLiteral("part.h264"), QStringLiteral("f1.h264"), 1000);
  m_list->onDownloadByTimeState(7, 0, QStringLiteral("f1.h264"), -2);
  ASSERT_TRUE(kelmtest::waitFor([&] { return item(1)->data(RoleTimeState).toInt() == 2; }));
  EXPECT_EQ(toastText(), QStringLiteral("Download Finished"));
  EXPECT_EQ(item(1)->data(RoleTimeSavedName).toString(), QStringLiteral("part.h265x"));
  EXPECT_FALSE(m_list->isBusy());
}

TEST_F(DownloadTest, FinishedFilesConvertToAviWhenAsked) {
  CMainIni::setPlaybackDownFormat(1);
  const QString folder = m_folder.filePath(QStringLiteral("downloads"));
  ASSERT_TRUE(QDir().mkpath(folder));
  CGlobalLogic::Instance()->setDownloadPath(folder);
  QTest::mouseClick(m_list->fileButton(0), Qt::LeftButton);
  m_list->onUpdateDownloadFilesPos(7, 0, 4, QStringLiteral("f0.h264"), QStringLiteral("/dl/f0.h265x"), 1000);
  EXPECT_EQ(takeCallsOf("ChangedRecordFormatFromH264ToAVI("),
            std::vector<std::string>{"ChangedRecordFormatFromH264ToAVI(/dl/f0.h265x,/dl/f0.avi,1)"});
  EXPECT_EQ(item(0)->data(RoleSavedPath).toString(), QStringLiteral("/dl/f0.avi"));

  // A by-time file whose rename fails keeps the name it really has.
  m_list->onUpdateDownloadFileState(7, 0, QStringLiteral("f0.h264"), -2);
  m_list->setAskRange([](const Kelm_RecordInfo& r, QDateTime* begin, QDateTime* end) {
    *begin = QDateTime::fromSecsSinceEpoch(r.StartTime);
    *end = QDateTime::fromSecsSinceEpoch(r.EndTime);
    return true;
  });
  QTest::mouseClick(m_list->timeButton(2), Qt::LeftButton);
  item(2)->setData(QStringLiteral("old.avi"), RoleTimeSavedName);
  m_list->onDownloadByTimePosChanged(7, 0, 5, QStringLiteral("missing.h264"), QStringLiteral("f2.h264"),
                                     1000);
  ASSERT_TRUE(kelmtest::waitFor([&] { return item(2)->data(RoleTimeState).toInt() == 2; }));
  EXPECT_EQ(item(2)->data(RoleTimeSavedName).toString(), QStringLiteral("old.avi"));
  EXPECT_TRUE(takeCallsOf("ChangedRecordFormatFromH264ToAVI(").empty());
}

// Files the list has made never take another file's name: a by-time
// download's stream file an earlier download of the range holds, an AVI an
// earlier conversion wrote, and one a row's conversion has yet to write.
TEST_F(DownloadTest, DownloadsAndConversionsNeverTakeAnotherFilesName) {
  const QDir folder(m_folder.filePath(QStringLiteral("downloads")));
  ASSERT_TRUE(QDir().mkpath(folder.path()));
  CGlobalLogic::Instance()->setDownloadPath(folder.path());
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(folder.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  write(QStringLiteral("part.h265x"), "earlier");
  write(QStringLiteral("part.h264"), "stream");
  m_list->setAskRange([](const Kelm_RecordInfo& r, QDateTime* begin, QDateTime* end) {
    *begin = QDateTime::fromSecsSinceEpoch(r.StartTime);
    *end = QDateTime::fromSecsSinceEpoch(r.EndTime);
    return true;
  });
  QTest::mouseClick(m_list->timeButton(1), Qt::LeftButton);
  m_list->onDownloadByTimePosChanged(7, 0, 5, QStringLiteral("part.h264"), QStringLiteral("f1.h264"), 1000);
  ASSERT_TRUE(kelmtest::waitFor([&] { return item(1)->data(RoleTimeState).toInt() == 2; }));
  EXPECT_EQ(item(1)->data(RoleTimeSavedName).toString(), QStringLiteral("part_2.h265x"));
  QFile earlier(folder.filePath(QStringLiteral("part.h265x")));
  ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
  EXPECT_EQ(earlier.readAll(), "earlier");

  CMainIni::setPlaybackDownFormat(1);
  write(QStringLiteral("f0.avi"), "earlier");
  takeCallsOf("");
  QTest::mouseClick(m_list->fileButton(0), Qt::LeftButton);
  m_list->onUpdateDownloadFilesPos(7, 0, 4, QStringLiteral("f0.h264"), folder.filePath("f0.h265x"), 1000);
  QTest::mouseClick(m_list->fileButton(2), Qt::LeftButton);
  m_list->onUpdateDownloadFilesPos(7, 0, 6, QStringLiteral("f2.h264"), folder.filePath("f0_2.h265x"), 1000);
  const auto convert = [&](const char* from, const char* to) {
    return QStringLiteral("ChangedRecordFormatFromH264ToAVI(%1,%2,1)")
        .arg(folder.filePath(from), folder.filePath(to))
        .toStdString();
  };
  EXPECT_EQ(takeCallsOf("ChangedRecordFormatFromH264ToAVI("),
            (std::vector<std::string>{convert("f0.h265x", "f0_2.avi"), convert("f0_2.h265x", "f0_2_2.avi")}));
  EXPECT_EQ(item(0)->data(RoleSavedPath).toString(), folder.filePath("f0_2.avi"));
  EXPECT_EQ(item(2)->data(RoleSavedPath).toString(), folder.filePath("f0_2_2.avi"));
}

TEST_F(DownloadTest, ByTimeDialogsAskAndRefuseAnEmptyRange) {
  const Kelm_RecordInfo r = record(7, 0, 3, kMorning, kMorning + 7200, "f.h264");
  CDownloadByTimeDialog dialog(r, nullptr);
  EXPECT_EQ(dialog.beginTime().toSecsSinceEpoch(), kMorning);
  EXPECT_EQ(dialog.endTime().toSecsSinceEpoch(), kMorning + 7200);
  dialog.beginEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(kMorning - 60));  // before the record
  EXPECT_EQ(dialog.beginTime().toSecsSinceEpoch(), kMorning);
  dialog.endEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(kMorning + 9000));  // after it
  EXPECT_EQ(dialog.endTime().toSecsSinceEpoch(), kMorning + 7200);
  dialog.endEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(kMorning));
  dialog.show();
  widgettest::saveScreenshot(dialog);
  dialog.onOK();
  EXPECT_EQ(toastText(), QStringLiteral("Begin time must be earlier end time."));
  EXPECT_TRUE(dialog.isVisible());
  dialog.endEdit()->setDateTime(QDateTime::fromSecsSinceEpoch(kMorning + 60));
  dialog.onOK();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);

  CDownloadByTimeFinishedDialog finished(nullptr);
  finished.show();
  widgettest::saveScreenshot(finished, QStringLiteral("_finished"));
  const auto buttons = finished.findChildren<QToolButton*>(QStringLiteral("WhiteToolButton"));
  ASSERT_EQ(buttons.size(), 3);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_EQ(finished.choice(), CDownloadByTimeFinishedDialog::ChoiceContinue);
}

// Every look of a row's buttons names pictures the skin holds: idle, running
// and finished downloads, and each step of a by-time download's progress.
TEST_F(DownloadTest, EveryButtonLookNamesPicturesOfTheSkin) {
  const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
  for (const char* theme : {"default", "dark"}) {
    useSkin(QLatin1String(theme));
    makeList();
    QStringList named;
    const auto collect = [&] {
      for (CIconBackgroundButton* b : {m_list->fileButton(0), m_list->timeButton(0)})
        for (const QRegularExpressionMatch& m : url.globalMatch(b->styleSheet())) named << m.captured(1);
    };
    collect();
    QTest::mouseClick(m_list->fileButton(0), Qt::LeftButton);
    EXPECT_EQ(look(0), QStringLiteral("Cancel Download"));
    collect();
    progress(0, 1000);
    EXPECT_EQ(look(0), QStringLiteral("Go to File"));
    collect();
    ended(0);
    for (int step = 1; step <= RecordTexts::kProgressImages; ++step)
      named << skinPath() + QStringLiteral("/icons/TimeDownload%1.png").arg(step);
    named.removeDuplicates();
    // Download, by-time download, cancel and go-to-file, each normal and hovered.
    EXPECT_EQ(named.size(), 4 * 2 + RecordTexts::kProgressImages) << theme;
    for (const QString& file : named) {
      EXPECT_TRUE(file.startsWith(skinPath() + QStringLiteral("/icons/"))) << file.toStdString();
      EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    }
  }
}

}  // namespace
