// The file-mode record list on the fake engine: answers stored and paged,
// the page texts and buttons, row contents, the notices of failed
// searches, double clicks and the play control, and the playback controls'
// windows.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "CPlaybackRecordList.h"
#include "PlaybackFixture.h"
#include "RecordItemRole.h"
#include "core/facade/CGlobalLogic.h"
#include "widgets/buttons/CIconBackgroundButton.h"
#include "widgets/tables/CItemOperationWidget.h"
#include "widgets/tables/CLoadingTableView.h"

namespace {

using namespace playbacktest;
using facadetest::fakeEngine;

// The helpers call the list's slots directly, in the order a search would: answers first, then the
// change of search state that makes the list show them.
class RecordListTest : public PlaybackTest {
 protected:
  // Record i is named f<i>.h264, starts i * 600 seconds after kMorning and lasts 300, so a test
  // can tell from the file name which answer landed in which row. The final 1 is the result of a
  // good answer; failed searches pass negative results.
  static void answer(CPlaybackRecordList& list, int count, int origin = 1) {
    for (int i = 0; i < count; ++i)
      list.onRecordSearched(7, 0,
                            record(7, 0, 3, kMorning + i * 600, kMorning + i * 600 + 300,
                                   QStringLiteral("f%1.h264").arg(i).toLatin1().constData(), origin),
                            1);
  }
  // The list fills its table and labels once the state falls back to false. Answers given without
  // this call are stored but stay out of the model.
  static void endSearch(CPlaybackRecordList& list) {
    list.onSearchStateChanged(true);
    list.onSearchStateChanged(false);
  }
  // The paging buttons share one object name, so only the text tells them apart. An unknown text
  // gives null, and the callers use the result unchecked.
  static QToolButton* pagingButton(CPlaybackRecordList& list, const QString& text) {
    for (QToolButton* b : list.findChildren<QToolButton*>(QStringLiteral("WhiteToolButton")))
      if (b->text() == text) return b;
    return nullptr;
  }
  // The label must exist under this name, since the result of findChild is used unchecked.
  static QString label(CPlaybackRecordList& list, const char* name) {
    return list.findChild<QLabel*>(QLatin1String(name))->text();
  }
};

TEST_F(RecordListTest, AnswersArePagedAndCountedOnlyWhenTheSearchEnds) {
  addDevice(7, "NVR");
  // The second argument selects the source and runs opposite to the record's origin: a list made
  // with 0 keeps records of origin 1, and one made with 1 is fed records of origin 0.
  CPlaybackRecordList list(256, 0, nullptr);
  list.resize(1000, 300);
  answer(list, 45);
  answer(list, 3, 0);  // local files on the remote page are dropped
  // The 45 kept answers count as stored at once, while the model and the total label stay at zero
  // until the search ends.
  EXPECT_EQ(list.storedCount(), 45);
  EXPECT_EQ(list.model()->rowCount(), 0);
  EXPECT_EQ(label(list, "PlaybackTotalLabel"), QStringLiteral("Total 0Records"));
  endSearch(list);
  EXPECT_EQ(label(list, "PlaybackTotalLabel"), QStringLiteral("Total 45Records"));
  // With 20 rows to a page, 45 records need 20 + 20 + 5, hence three pages.
  EXPECT_EQ(label(list, "PlaybackPageLabel"), QStringLiteral("1/3"));
  EXPECT_EQ(list.model()->rowCount(), 20);
  QToolButton* previous = pagingButton(list, QStringLiteral("Previous"));
  QToolButton* next = pagingButton(list, QStringLiteral("Next"));
  EXPECT_FALSE(previous->isEnabled());
  EXPECT_TRUE(next->isEnabled());
  // Two clicks lead from page 1 to page 3, which holds the remaining 45 - 40 = 5 records. Next is
  // then disabled and Previous enabled, the reverse of the first page.
  QTest::mouseClick(next, Qt::LeftButton);
  QTest::mouseClick(next, Qt::LeftButton);
  EXPECT_EQ(label(list, "PlaybackPageLabel"), QStringLiteral("3/3"));
  EXPECT_EQ(list.model()->rowCount(), 5);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_TRUE(previous->isEnabled());
  widgettest::saveScreenshot(list);

  auto* edit = list.findChild<QLineEdit*>(QStringLiteral("PlaybackPageEdit"));
  QToolButton* go = pagingButton(list, QStringLiteral("Go"));
  // The order of the cases matters, because each starts on the page the one before left. "0" is
  // typed on page 2 and so shows a real move to page 1; "99" is typed on page 1 and is held to the
  // last page, 3.
  const struct {
    const char* typed;
    const char* shown;
  } gotos[] = {{"2", "2/3"},  {"0", "1/3"}, {"-4", "1/3"}, {"abc", "1/3"},
               {"99", "3/3"}, {"3", "3/3"}, {"", "1/3"}};
  for (const auto& c : gotos) {
    edit->setText(QLatin1String(c.typed));
    QTest::mouseClick(go, Qt::LeftButton);
    EXPECT_EQ(label(list, "PlaybackPageLabel"), QLatin1String(c.shown)) << c.typed;
    EXPECT_TRUE(edit->text().isEmpty());
  }

  auto* sizes = list.findChild<QComboBox*>(QStringLiteral("PlaybackPageSize"));
  // The size is chosen by its data value, not by its position in the box. All 45 records fit into
  // one page of 50, so neither direction is left to go.
  sizes->setCurrentIndex(sizes->findData(50));
  EXPECT_EQ(label(list, "PlaybackPageLabel"), QStringLiteral("1/1"));
  EXPECT_EQ(list.model()->rowCount(), 45);
  EXPECT_FALSE(next->isEnabled());
  EXPECT_FALSE(previous->isEnabled());

  list.onClearRecordList();
  // Clearing shows 0/0, but choosing another page size on the same empty list pages it anew and
  // shows 1/1. Both texts are fixed here, so the two paths must stay distinct.
  EXPECT_EQ(label(list, "PlaybackPageLabel"), QStringLiteral("0/0"));
  EXPECT_EQ(list.model()->rowCount(), 0);
  sizes->setCurrentIndex(sizes->findData(10));
  EXPECT_EQ(label(list, "PlaybackPageLabel"), QStringLiteral("1/1"));
}

TEST_F(RecordListTest, RowsShowTheRecordAndKeepItWhole) {
  addDevice(7, "NVR");
  CPlaybackRecordList remote(256, 0, nullptr);
  const int64_t late = 2208988800LL;  // after 2038
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The end time shows the 5 seconds, the
  // duration text drops them; 1536 KB become 1.5MB.
  remote.onRecordSearched(7, 2, record(7, 2, 3, kMorning, kMorning + 3725, "a.h264", 1, 1536), 1);
  remote.onRecordSearched(7, 2, record(7, 2, 15, late, late + 59, "b.h264", 1, 0), 1);
  remote.onRecordSearched(7, 2, record(7, 2, 9, kMorning, kMorning, "c.jpg", 1, 12), 1);
  endSearch(remote);
  QStandardItemModel* m = remote.model();
  ASSERT_EQ(m->rowCount(), 3);
  EXPECT_EQ(m->item(0, 0)->text(), QStringLiteral("NVR"));
  // Channels are numbered from 0 in the record and from 1 on screen, so channel 2 reads Channel3.
  EXPECT_EQ(m->item(0, 1)->text(), QStringLiteral("Channel3"));
  EXPECT_EQ(m->item(0, 2)->text(), QStringLiteral("Regular"));
  EXPECT_EQ(m->item(0, 3)->text(), QStringLiteral("2026-03-01,10:00:00"));
  EXPECT_EQ(m->item(0, 4)->text(), QStringLiteral("2026-03-01,11:02:05"));
  EXPECT_EQ(m->item(0, 5)->text(), QStringLiteral("1Hours2Minutes 1.5MB"));
  // Type 15 has no name of its own and falls back to the first one, All.
  EXPECT_EQ(m->item(1, 2)->text(), QStringLiteral("All"));
  EXPECT_TRUE(m->item(1, 5)->text().isEmpty());  // not a video type: the size alone, and it is 0
  EXPECT_EQ(m->item(2, 2)->text(), QStringLiteral("MotionAlarmPic"));
  // A picture shows its size without a duration.
  EXPECT_EQ(m->item(2, 5)->text(), QStringLiteral("12KB"));
  EXPECT_EQ(remote.fileButton(0)->text(), QStringLiteral("Download"));
  // The assertion stops the test before the next line would use a null button.
  ASSERT_NE(remote.timeButton(0), nullptr);
  EXPECT_EQ(remote.timeButton(0)->text(), QStringLiteral("Time Download"));
  EXPECT_EQ(remote.timeButton(1), nullptr);  // no size
  EXPECT_EQ(remote.timeButton(2), nullptr);  // a picture
  // The record is rebuilt from what the row stores. Row 1 is the one with times beyond 32 bits, so
  // a narrower type anywhere on the way would change StartTime or EndTime here.
  const Kelm_RecordInfo back = remote.recordFromItem(1);
  EXPECT_EQ(back.StartTime, late);
  EXPECT_EQ(back.EndTime, late + 59);
  EXPECT_STREQ(back.FileName, "b.h264");
  EXPECT_EQ(back.Origin, 1);
  // Device, channel and file name must all match: the same name asked for under channel 3 gives
  // -1.
  EXPECT_EQ(remote.findRecordRow(7, 2, QStringLiteral("c.jpg")), 2);
  EXPECT_EQ(remote.findRecordRow(7, 3, QStringLiteral("c.jpg")), -1);

  CPlaybackRecordList local(320, 1, nullptr);
  // The two local rows differ in whether their file exists on disk. The one in the test folder
  // gets a Go to File button, the other one none. An empty file is enough.
  const QString kept = m_folder.filePath(QStringLiteral("b.h265x"));
  QFile file(kept);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  local.onRecordSearched(7, 0, record(7, 0, 2, kMorning, kMorning + 60, "/rec/a.h265x", 0), 1);
  local.onRecordSearched(7, 0, record(7, 0, 4, kMorning, kMorning + 60, kept.toLocal8Bit().constData(), 0),
                         1);
  endSearch(local);
  EXPECT_EQ(local.model()->item(0, 2)->text(), QStringLiteral("Smart alert"));
  EXPECT_EQ(local.fileButton(0), nullptr);
  EXPECT_EQ(local.fileButton(1)->text(), QStringLiteral("Go to File"));
  QStringList revealed;
  // The callback receives the path of the clicked row, so the test can compare it without anything
  // being opened.
  local.setReveal([&](const QString& path) { revealed << path; });
  QTest::mouseClick(local.fileButton(1), Qt::LeftButton);
  EXPECT_EQ(revealed, QStringList{kept});
  // A file gone since the search is named, not shown.
  ASSERT_TRUE(QFile::remove(kept));
  // The button outlives its file, so the click itself has to look for the file again. The list of
  // revealed paths still holds just the entry of the first click.
  clearToast();
  QTest::mouseClick(local.fileButton(1), Qt::LeftButton);
  EXPECT_EQ(revealed, QStringList{kept});
  EXPECT_EQ(toastText(), QStringLiteral("The record file no longer exists: ") + kept);
}

// A row's buttons are made when it comes on screen or is asked for, not
// for every row of a page at once; a new page's rows never get the buttons
// of the page before.
TEST_F(RecordListTest, RowButtonsAreMadeForRowsOnScreen) {
  addDevice(7, "NVR");
  CPlaybackRecordList list(256, 0, nullptr);
  list.resize(1000, 300);
  // Which rows are on screen depends on the size and the layout of the view, so the list is shown
  // before it is filled.
  list.show();
  answer(list, 150);
  endSearch(list);
  auto* sizes = list.findChild<QComboBox*>(QStringLiteral("PlaybackPageSize"));
  // With 100 rows to a page the 150 records make pages of 100 and 50, far more than a window 300
  // pixels high can show.
  sizes->setCurrentIndex(sizes->findData(100));
  ASSERT_EQ(list.model()->rowCount(), 100);
  CLoadingTableView* view = list.view();
  // Looks up the cell widgets in the view itself. Asking through fileButton would create the
  // missing buttons and so change what is being measured.
  auto madeRows = [&] {
    QList<int> rows;
    for (int row = 0; row < list.model()->rowCount(); ++row)
      if (view->indexWidget(list.model()->index(row, CPlaybackRecordList::kColumns - 1))) rows << row;
    return rows;
  };
  // rowAt gives -1 where no row lies, and the loop then yields nothing. It therefore relies on
  // rows reaching down to the bottom edge of the viewport.
  auto onScreen = [&] {
    QList<int> rows;
    for (int row = view->rowAt(0); row >= 0 && row <= view->rowAt(view->viewport()->height() - 1); ++row)
      rows << row;
    return rows;
  };
  // Without this check two empty lists would compare equal and the next line would prove nothing.
  ASSERT_FALSE(onScreen().isEmpty());
  EXPECT_EQ(madeRows(), onScreen());

  QCoreApplication::processEvents();  // the view lays its rows out
  // The maximum is only right once the rows are laid out; with an older value the view could stop
  // short of row 99.
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
  ASSERT_TRUE(onScreen().contains(99));
  // Rows seen before the scroll may still have their buttons, so this asks for containment, not
  // equality. Row 50 was jumped over and must have none.
  for (int row : onScreen()) EXPECT_TRUE(madeRows().contains(row)) << row;
  EXPECT_FALSE(madeRows().contains(50));

  // Three different situations: row 50 was never on screen, row 0 has been scrolled away, and row
  // 99 is visible now. In each case the button must carry the file of its own row.
  const struct {
    int row;
    const char* file;
  } asked[] = {{50, "f50.h264"}, {0, "f0.h264"}, {99, "f99.h264"}};
  for (const auto& a : asked) {
    ASSERT_NE(list.fileButton(a.row), nullptr) << a.row;
    EXPECT_EQ(list.fileButton(a.row)->text(), QStringLiteral("Download")) << a.row;
    EXPECT_EQ(list.fileButton(a.row)->textData(), QLatin1String(a.file)) << a.row;
    ASSERT_NE(list.timeButton(a.row), nullptr) << a.row;
    EXPECT_EQ(list.timeButton(a.row)->textData(), QLatin1String(a.file)) << a.row;
  }

  pagingButton(list, QStringLiteral("Next"))->click();
  ASSERT_EQ(list.model()->rowCount(), 50);
  // The second page starts at record 100, so row 0 is f100 and row 49 is f149. A button left over
  // from the first page would still name f0 or f49.
  EXPECT_EQ(list.fileButton(0)->textData(), QStringLiteral("f100.h264"));
  EXPECT_EQ(list.fileButton(49)->textData(), QStringLiteral("f149.h264"));
}

TEST_F(RecordListTest, FailedSearchesAreReported) {
  addDevice(7, "NVR");
  addDevice(8, "Other", 2);
  // The text depends on more than the result. With -1, searched type 9 turns "file" into
  // "picture"; with -3, devices 7 and 8 differ; device 99 was not added, so its text has no name
  // in front of "channel:1".
  const struct {
    int device;
    int result;
    int searched;
    const char* text;
  } cases[] = {
      {7, -25, 0, "Function does not support"},    {7, -1, 0, "NVRchannel:1no record file"},
      {7, -1, 9, "NVRchannel:1no record picture"}, {7, -3, 0, ""},
      {8, -3, 0, "Function does not support"},     {99, -1, 0, "channel:1no record file"},
  };
  for (const auto& c : cases) {
    CPlaybackRecordList list(256, 0, nullptr);
    // The searched type has to be known before the answer comes in, since the list words its
    // notice by it.
    list.onRecordTypeSearch(c.searched);
    toastText();
    // The notice of the case before is removed, so that each comparison sees only what its own
    // answer caused.
    clearToast();
    list.onRecordSearched(c.device, 0, Kelm_RecordInfo{}, c.result);
    EXPECT_EQ(toastText(), QLatin1String(c.text)) << c.result;
    // A failed answer carries an empty record, which must not end up among the stored ones.
    EXPECT_EQ(list.storedCount(), 0);
  }
}

TEST_F(RecordListTest, DoubleClicksAndThePlayControl) {
  addDevice(7, "NVR");
  CPlaybackRecordList list(256, 0, nullptr);
  // The two records differ in type and name only: a double click on type 2 goes out as
  // playAlarmRecord with a single record, one on type 3 as playRecords with a list.
  list.onRecordSearched(7, 0, record(7, 0, 2, kMorning, kMorning + 60, "alarm.h264"), 1);
  list.onRecordSearched(7, 0, record(7, 0, 3, kMorning, kMorning + 60, "plain.h264"), 1);
  endSearch(list);
  QSignalSpy alarms(&list, &CPlaybackRecordList::playAlarmRecord);
  QSignalSpy plays(&list, &CPlaybackRecordList::playRecords);
  QSignalSpy stopped(&list, &CPlaybackRecordList::playbackStoped);
  // An invalid index must emit nothing; the sizes of exactly 1 below would reveal it.
  list.onDoubleClickedRow(QModelIndex());
  list.onDoubleClickedRow(list.model()->index(0, 2));
  list.onDoubleClickedRow(list.model()->index(1, 2));
  ASSERT_EQ(alarms.size(), 1);
  EXPECT_STREQ(alarms[0][0].value<Kelm_RecordInfo>().FileName, "alarm.h264");
  ASSERT_EQ(plays.size(), 1);
  EXPECT_STREQ(plays[0][0].value<QList<Kelm_RecordInfo>>().front().FileName, "plain.h264");

  // The double clicks above called the slot and selected no row, so the play control finds no
  // selection. It then shows a notice and also emits playbackStoped, which its listeners depend
  // on.
  list.onPlayRecord(0);
  EXPECT_EQ(toastText(), QStringLiteral("Please select a record file!"));
  EXPECT_EQ(stopped.size(), 1);
  list.view()->selectRow(1);
  list.onPlayRecord(3);
  // The spy still holds the signal of the double click, so the new one is at index 1.
  ASSERT_EQ(plays.size(), 2);
  EXPECT_STREQ(plays[1][0].value<QList<Kelm_RecordInfo>>().front().FileName, "plain.h264");
}

TEST_F(RecordListTest, PicturesDownloadThenShowAndStepToTheNext) {
  addDevice(7, "NVR");
  {
    // The inner block releases the lock before the list calls into the engine. A result of 5 lets
    // downloads start, while 0 further down makes the engine refuse them.
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().addResult = 5;
  }
  CPlaybackRecordList list(256, 0, nullptr);
  list.onRecordTypeSearch(7);
  for (const char* name : {"p0.jpg", "p1.jpg", "p2.jpg"})
    list.onRecordSearched(7, 0, record(7, 0, 8, kMorning, kMorning, name), 1);
  endSearch(list);
  QSignalSpy pictures(&list, &CPlaybackRecordList::playPicture);
  takeCallsOf("");
  list.view()->selectRow(1);
  // On a picture row the play control starts a download first; playPicture follows only when the
  // file has arrived.
  list.onPlayRecord(0);
  EXPECT_EQ(takeCallsOf("StartDownloadRecordFile(").size(), 1u);
  EXPECT_TRUE(list.isBusy());
  list.onDoubleClickedRow(list.model()->index(2, 0));  // another download runs: nothing
  EXPECT_TRUE(takeCallsOf("StartDownloadRecordFile(").empty());
  // The position update brings the local path, the state update names only the file and ends the
  // download with -2. The path must thus come first, as playPicture passes it on.
  list.onUpdateDownloadFilesPos(7, 0, 11, QStringLiteral("p1.jpg"), QStringLiteral("/tmp/p1.jpg"), 1000);
  list.onUpdateDownloadFileState(7, 0, QStringLiteral("p1.jpg"), -2);
  ASSERT_EQ(pictures.size(), 1);
  EXPECT_EQ(pictures[0][0].toString(), QStringLiteral("/tmp/p1.jpg"));
  EXPECT_FALSE(list.isBusy());
  EXPECT_EQ(list.model()->item(1, 0)->data(RoleFileState).toInt(), -1);  // no row state for a picture

  // With a picture selected, the next-frame control moves to the following row and downloads that
  // picture. It does not reach the engine as a frame step.
  list.onNextFrame(256);
  EXPECT_EQ(list.view()->currentIndex().row(), 2);
  EXPECT_EQ(takeCallsOf("StartDownloadRecordFile(").size(), 1u);
  EXPECT_TRUE(takeCallsOf("PlaybackNextFrame(").empty());
  // Ends the download of p2, since a running one would make the list ignore the double click that
  // follows.
  list.onUpdateDownloadFileState(7, 0, QStringLiteral("p2.jpg"), -2);

  // A picture whose download the engine refuses says so and blocks nothing.
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().addResult = 0;
  }
  clearToast();
  list.onDoubleClickedRow(list.model()->index(0, 0));
  EXPECT_EQ(toastText(), QStringLiteral("Download Failed"));
  EXPECT_FALSE(list.isBusy());
  {
    std::lock_guard lock(fakeEngine().mutex);
    fakeEngine().addResult = 5;
  }
  takeCallsOf("");
  // The same row is tried again: had the refusal left the list busy, no download would start here.
  list.onDoubleClickedRow(list.model()->index(0, 0));
  EXPECT_EQ(takeCallsOf("StartDownloadRecordFile(").size(), 1u);
  EXPECT_TRUE(list.isBusy());
}

TEST_F(RecordListTest, ControlsReachTheirWindows) {
  CPlaybackRecordList list(320, 1, nullptr);
  takeCallsOf("");
  // Play, fast and slow take a position counted from the first window: 2, 5 and 6 become 322, 325
  // and 326. Stop and the two frame steps take the full window number and pass it on unchanged.
  // The list is empty, so the next-frame step goes to the engine instead of to a picture.
  list.onPlayOrPause(2);
  list.StopPlayback(322);
  list.onPreFrame(323);
  list.onNextFrame(324);
  list.onPlaybackFasted(5);
  list.onPlaybackSlowed(6);
  // The texts must match the fake engine's records letter for letter, including the spelling of
  // PasuePlayback.
  const std::vector<std::string> expected = {"PasuePlayback(322)",    "StopPlayback(322)",
                                             "PlaybackPreFrame(323)", "PlaybackNextFrame(324)",
                                             "FastPlayback(325)",     "SlowPlayback(326)"};
  std::vector<std::string> calls;
  for (const std::string& c : fakeEngine().takeCalls())
    if (c.find("Playback") != std::string::npos) calls.push_back(c);
  EXPECT_EQ(calls, expected);
  CPlaybackRecordBase& base = list;
  EXPECT_EQ(base.firstWndNo(), 320);
}

}  // namespace
