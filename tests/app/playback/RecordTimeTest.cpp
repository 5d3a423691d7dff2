// The time-mode record panel: rows per device channel (16 at most),
// segments clipped to their day, seeks in single and synchronous mode,
// failed searches, clearing, direct display and the controls' windows.
#include <QSignalSpy>

#include "CPlaybackRecordTime.h"
#include "CTimeAxle.h"
#include "CTimePanel.h"
#include "PlaybackFixture.h"

namespace {

using namespace playbacktest;
using facadetest::fakeEngine;

class RecordTimeTest : public PlaybackTest {
 protected:
  // playRecords carries the window, the records and the start time, in that order. Using value(1)
  // makes a missing argument an empty list instead of an access out of range.
  static QList<QString> files(const QList<QVariant>& emitted) {
    QList<QString> names;
    for (const Kelm_RecordInfo& r : emitted.value(1).value<QList<Kelm_RecordInfo>>())
      names << QString::fromLatin1(r.FileName);
    return names;
  }
};

TEST_F(RecordTimeTest, AnswersBecomeRowsPerChannel) {
  addDevice(7, "NVR");
  CPlaybackRecordTime panel(256, 0, nullptr);
  panel.onRecordSearched(7, 2, record(7, 2, 3, kMorning, kMorning + 600, "a"), 1);
  // A second record with the same start on the same channel replaces the first: row 0 ends up with
  // a2 and b, two records out of the three accepted for it.
  panel.onRecordSearched(7, 2, record(7, 2, 1, kMorning, kMorning + 900, "a2"), 1);  // same second
  panel.onRecordSearched(7, 2, record(7, 2, 2, kMorning + 3600, kMorning + 4000, "b"), 1);
  panel.onRecordSearched(7, 2, record(7, 2, 2, kMorning, kMorning + 4000, "local", 0), 1);  // other source
  const int64_t lateEvening = kMorning + 13 * 3600 + 1800;                                  // 23:30
  // The record runs 3000 seconds from 23:30, thus to 00:20 of the next day. Its strip is cut at
  // 23:59:59.
  panel.onRecordSearched(7, 0, record(7, 0, 9, lateEvening, lateEvening + 3000, "night"), 1);
  EXPECT_EQ(panel.lastRow(), 1);
  // Rows follow the order in which channels first answer, so channel 2 comes before channel 0.
  // lastRow is an index from 0 and gives 1 for two rows.
  EXPECT_EQ(panel.rowKeys(), (QStringList{QStringLiteral("7-2"), QStringLiteral("7-0")}));
  ASSERT_EQ(panel.rowRecords(0).size(), 2);
  EXPECT_STREQ(panel.rowRecords(0).first().FileName, "a2");
  CTimePanel* time = panel.timePanel();
  // Both numbers on screen count from 1: row 0 and channel 2 become (1) and NVR-3.
  EXPECT_EQ(time->rowText(0), QStringLiteral("(1) NVR-3"));
  EXPECT_EQ(time->rowText(1), QStringLiteral("(2) NVR-1"));
  EXPECT_EQ(time->ruler()->originTime().date(), QDate(2026, 3, 1));
  const auto& night = time->strip(1)->segments();
  ASSERT_EQ(night.size(), 1);
  EXPECT_EQ(night[0].end, QDateTime(QDate(2026, 3, 1), QTime(23, 59, 59)));
  EXPECT_EQ(night[0].colour, CPlaybackRecordTime::typeColour(4));  // unknown types take the manual colour
  EXPECT_EQ(time->strip(0)->currentTime(), QDateTime::fromSecsSinceEpoch(kMorning));
  panel.resize(900, 160);
  widgettest::saveScreenshot(panel);

  panel.onClearRecordList();
  // Clearing drops the records and names but leaves four numbered rows, and the ruler stays on the
  // day it showed.
  EXPECT_EQ(panel.lastRow(), -1);
  EXPECT_EQ(time->rowCount(), 4);
  EXPECT_EQ(time->rowText(0), QStringLiteral("(1)"));
  EXPECT_EQ(time->ruler()->originTime().date(), QDate(2026, 3, 1));
}

TEST_F(RecordTimeTest, SeventeenChannelsGiveSixteenRows) {
  addDevice(7, "NVR");
  CPlaybackRecordTime panel(256, 0, nullptr);
  for (int ch = 0; ch < 17; ++ch)
    panel.onRecordSearched(7, ch, record(7, ch, 3, kMorning, kMorning + 60, "f"), 1);
  // A full panel refuses new channels only. Channel 3 already has its row, so a further record
  // still joins it.
  panel.onRecordSearched(7, 3, record(7, 3, 3, kMorning + 100, kMorning + 160, "g"), 1);
  EXPECT_EQ(panel.lastRow(), 15);
  EXPECT_EQ(panel.timePanel()->rowCount(), 16);
  EXPECT_EQ(panel.rowRecords(3).size(), 2);
  EXPECT_FALSE(panel.rowKeys().contains(QStringLiteral("7-16")));
}

TEST_F(RecordTimeTest, SeeksPlayFromTheClickedSecond) {
  CPlaybackRecordTime panel(256, 0, nullptr);
  // The five records follow each other without a gap, each 600 seconds long, so f2 covers offsets
  // 1200 to 1800. A seek to 1300 plays f2 and all later ones, starting at the clicked second.
  for (int i = 0; i < 5; ++i)
    panel.onRecordSearched(7, 0,
                           record(7, 0, 3, kMorning + i * 600, kMorning + (i + 1) * 600,
                                  QStringLiteral("f%1").arg(i).toLatin1().constData()),
                           1);
  panel.onRecordSearched(7, 1, record(7, 1, 3, kMorning + 1500, kMorning + 1700, "late"), 1);
  QSignalSpy plays(&panel, &CPlaybackRecordTime::playRecords);
  QSignalSpy synced(&panel, &CPlaybackRecordTime::changedSynPlayWndNum);
  const QDateTime third = QDateTime::fromSecsSinceEpoch(kMorning + 1300);
  panel.onSeekTime(0, third);
  ASSERT_EQ(plays.size(), 1);
  EXPECT_EQ(plays[0][0].toInt(), 0);
  EXPECT_EQ(files(plays[0]), (QList<QString>{"f2", "f3", "f4"}));
  EXPECT_EQ(plays[0][2].toDateTime(), third);

  // A record includes its first second and excludes its last: 0 and 1500 play, while 3000, the end
  // of f4, does not. The other cases miss because of a time before the row's first record or a row
  // that does not exist.
  const struct {
    int row;
    int64_t at;
    int plays;
  } single[] = {{0, -1, 0}, {0, 3000, 0}, {1, 1400, 0}, {2, 1300, 0}, {-1, 1300, 0}, {0, 0, 1}, {1, 1500, 1}};
  for (const auto& c : single) {
    plays.clear();
    panel.onSeekTime(c.row, QDateTime::fromSecsSinceEpoch(kMorning + c.at));
    EXPECT_EQ(plays.size(), c.plays) << c.row << " " << c.at;
  }
  plays.clear();
  panel.onSeekTime(0, QDateTime());
  EXPECT_TRUE(plays.isEmpty());

  // In synchronous mode the clicked row does not matter, so even row 7 works. Offset 1550 lies in
  // f2 and in the record of row 1, so both rows play and the signal reports 2.
  panel.onSynPlayStateChanged(2);
  panel.onSeekTime(7, QDateTime::fromSecsSinceEpoch(kMorning + 1550));
  ASSERT_EQ(plays.size(), 2);
  EXPECT_EQ(synced.value(0).value(0).toInt(), 2);
  plays.clear();
  panel.onSeekTime(0, QDateTime::fromSecsSinceEpoch(kMorning - 10));
  EXPECT_TRUE(plays.isEmpty());
  // A seek that hits no record still reports its count, here 0.
  EXPECT_EQ(synced.value(1).value(0).toInt(), 0);

  // The play control starts both rows without a seek time, which is why the time is null. It sends
  // no new window count, so the spy stays at two entries.
  panel.onPlayRecord(9);
  ASSERT_EQ(plays.size(), 2);
  EXPECT_TRUE(plays[0][2].toDateTime().isNull());
  EXPECT_EQ(synced.size(), 2);
}

TEST_F(RecordTimeTest, FailedSearchesAndEmptyRows) {
  addDevice(7, "NVR");
  CPlaybackRecordTime panel(256, 0, nullptr);
  panel.onRecordSearched(7, 0, Kelm_RecordInfo{}, -1);
  EXPECT_EQ(toastText(), QStringLiteral("NVRchannel:1no record file"));
  panel.onRecordSearched(7, 0, Kelm_RecordInfo{}, -25);
  EXPECT_EQ(toastText(), QStringLiteral("Function does not support"));
  clearToast();
  // Of the failures tried here, -2 is the one that gives no notice.
  panel.onRecordSearched(7, 0, Kelm_RecordInfo{}, -2);
  EXPECT_TRUE(toastText().isEmpty());
  QSignalSpy plays(&panel, &CPlaybackRecordTime::playRecords);
  panel.onPlayRecord(0);  // no rows yet
  EXPECT_TRUE(plays.isEmpty());
  // Records displayed directly are not cut at midnight as search answers are: this segment keeps
  // its end two days later. The row gets a key, yet lastRow stays at -1.
  panel.onPlayRecordsDirect(0, {record(7, 1, 3, kMorning, kMorning + 86400 * 2, "long")});
  EXPECT_EQ(panel.timePanel()->rowText(0), QStringLiteral("(1) NVR-2"));
  ASSERT_EQ(panel.timePanel()->strip(0)->segments().size(), 1);
  EXPECT_EQ(panel.timePanel()->strip(0)->segments()[0].end,
            QDateTime::fromSecsSinceEpoch(kMorning + 86400 * 2));
  EXPECT_EQ(panel.lastRow(), -1);
  // Valid rows run from 0 to 15. Row 16 and an empty record list are both ignored, so the key of
  // the first call remains.
  panel.onPlayRecordsDirect(16, {record(7, 1, 3, kMorning, kMorning + 60, "x")});
  panel.onPlayRecordsDirect(0, {});
  EXPECT_EQ(panel.rowKeys(), QStringList{QStringLiteral("7-1")});
}

TEST_F(RecordTimeTest, ControlsInSingleAndSynchronousMode) {
  CPlaybackRecordTime panel(320, 1, nullptr);
  for (int ch = 0; ch < 3; ++ch)
    panel.onRecordSearched(7, ch, record(7, ch, 3, kMorning, kMorning + 60, "f", 0), 1);
  // Taking the calls also empties the fake's record, so each check sees only what happened since
  // the one before. Calls that do not concern playback are left out.
  auto playbackCalls = [] {
    std::vector<std::string> calls;
    for (const std::string& c : fakeEngine().takeCalls())
      if (c.find("Playback") != std::string::npos || c.find("PreFrame") != std::string::npos)
        calls.push_back(c);
    return calls;
  };
  playbackCalls();
  // Fast at 20 and slow at -1 reach no window, while pause at 20 is passed on as 320 + 20 = 340.
  // StopPlayback takes a full window number, so 321 is not shifted.
  panel.onPlaybackFasted(20);
  panel.onPlaybackSlowed(-1);
  panel.onPlayOrPause(20);
  panel.onPlaybackFasted(2);
  panel.StopPlayback(321);
  EXPECT_EQ(playbackCalls(),
            (std::vector<std::string>{"PasuePlayback(340)", "FastPlayback(322)", "StopPlayback(321)"}));
  panel.onSynPlayStateChanged(2);
  // In synchronous mode the given window is ignored: each of the three rows gets the call on its
  // own window, 320 to 322.
  panel.onNextFrame(999);
  EXPECT_EQ(playbackCalls(), (std::vector<std::string>{"PlaybackNextFrame(320)", "PlaybackNextFrame(321)",
                                                       "PlaybackNextFrame(322)"}));
  panel.onPlaybackSlowed(0);
  EXPECT_EQ(playbackCalls().size(), 3u);
}

}  // namespace
