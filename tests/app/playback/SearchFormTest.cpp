// The record search forms over the real device models: the device form's
// refusals in their order, the -101 query and the channel queries with one
// search number, "Off Line" per channel, picture numbers, the wrapping
// search counter and the one-day rule of time mode; the local form's
// queries.
#include <QComboBox>
#include <QDateTimeEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "CPlaybackSearchDevice.h"
#include "CPlaybackSearchLocal.h"
#include "PlaybackFixture.h"

namespace {

using namespace playbacktest;

const QDate kDay(2026, 3, 1);

class SearchFormTest : public PlaybackTest {
 protected:
  // The base set-up runs first and the models start before any device is reported to them. Device
  // 2 is reported as logged out; devices 3 to 6 supply enough channels to pass the limit of 16.
  void SetUp() override {
    PlaybackTest::SetUp();
    startModels();
    reportDevice(1, "NVR");
    reportDevice(2, "Gate", false);
    for (int id = 3; id <= 6; ++id) reportDevice(id, "Rec");
  }
  // A template lets both forms share this helper, as it needs nothing but beginEdit and endEdit.
  template <typename Form>
  static void setRange(Form& form, const QDateTime& begin, const QDateTime& end) {
    form.beginEdit()->setDateTime(begin);
    form.endEdit()->setDateTime(end);
  }
  static QToolButton* searchButton(QWidget& form) {
    return form.findChild<QToolButton*>(QStringLiteral("NormalToolButton"));
  }
};

TEST_F(SearchFormTest, DeviceFormRefusesInItsOrder) {
  // Each case names the inputs that lead to one refusal. emptied tells whether the form had
  // already emitted preSearchRecord when it refused.
  struct Case {
    const char* name;
    bool downloading;
    bool searching;
    QTime begin;
    QDate endDay;
    QTime end;
    bool timeMode;
    bool picture;
    int ticked;
    const char* toast;
    bool emptied;  // the record panels were emptied
  };
  // The first case is downloading and searching at once, which shows that the download is checked
  // first. The two channel refusals come after the panels were emptied, the earlier ones leave the
  // panels alone.
  const Case cases[] = {
      {"downloading", true, true, QTime(1, 0), kDay, QTime(2, 0), false, false, 1,
       "Some record is downloading, please wait", false},
      {"searching", false, true, QTime(1, 0), kDay, QTime(2, 0), false, false, 1,
       "Some record is searching, please wait", false},
      {"equal times", false, false, QTime(1, 0), kDay, QTime(1, 0), false, false, 1,
       "The begin time should be earlier than the end time!", false},
      {"time mode pictures", false, false, QTime(1, 0), kDay, QTime(2, 0), true, true, 1,
       "Time mode can only search record!", false},
      {"time mode two days", false, false, QTime(23, 0), kDay.addDays(1), QTime(1, 0), true, false, 1,
       "Time mode can only search a day of record!", false},
      {"seventeen channels", false, false, QTime(1, 0), kDay, QTime(2, 0), false, false, 17,
       "the selected channel is too much, the selected channel cann't more the 16", true},
      {"no channel", false, false, QTime(1, 0), kDay, QTime(2, 0), false, false, 0,
       "Select Some Channels Please!", true},
  };
  for (const Case& c : cases) {
    CPlaybackSearchDevice form(nullptr);
    QList<CPlaybackSearchDevice::Channel> channels;
    // Spreads the channels over devices with four each: i = 5 gives device 2, channel 1, and i =
    // 16 gives device 5, channel 0.
    for (int i = 0; i < c.ticked; ++i) channels.append({1 + i / 4, i % 4});
    // The source captures the list by reference, so the list has to live until the last click.
    form.setChannelSource([&] { return channels; });
    // The form asks through a signal with a bool reference. The connected lambda runs directly
    // within the emit, so the answer is there when the emit returns.
    QObject::connect(&form, &CPlaybackSearchDevice::isDownloading, [&](bool& b) { b = c.downloading; });
    QObject::connect(&form, &CPlaybackSearchDevice::isSearching, [&](bool& b) { b = c.searching; });
    setRange(form, QDateTime(kDay, c.begin), QDateTime(c.endDay, c.end));
    form.onChangeRecordPannelType(c.timeMode ? 1 : 0);
    // Switching to time mode moves the end to the begin's day, so the end is set again here.
    // Otherwise the two-day case would never reach its refusal.
    form.endEdit()->setDateTime(QDateTime(c.endDay, c.end));
    if (c.picture) form.findChild<QRadioButton*>(QStringLiteral("PlaybackPictureRadio"))->click();
    QSignalSpy queries(&form, &CPlaybackSearchDevice::queryRecord);
    QSignalSpy emptied(&form, &CPlaybackSearchDevice::preSearchRecord);
    clearToast();
    searchButton(form)->click();
    EXPECT_EQ(toastText(), QLatin1String(c.toast)) << c.name;
    EXPECT_TRUE(queries.isEmpty()) << c.name;
    EXPECT_EQ(emptied.size(), c.emptied ? 1 : 0) << c.name;
    // Picture cases are left out, since their refusal comes before the one about the day.
    if (c.timeMode && !c.picture) {
      EXPECT_EQ(form.endEdit()->dateTime(), QDateTime(kDay, c.end)) << c.name;
    }  // moved to the begin's date
  }
}

TEST_F(SearchFormTest, DeviceSearchQueriesOnlineChannelsWithOneNumber) {
  CPlaybackSearchDevice form(nullptr);
  tick(1, 0);
  tick(1, 2);
  tick(2, 1);  // not logged in
  setRange(form, QDateTime(kDay, QTime(10, 0)), QDateTime(kDay, QTime(18, 0)));
  QSignalSpy queries(&form, &CPlaybackSearchDevice::queryRecord);
  QSignalSpy types(&form, &CPlaybackSearchDevice::recordTypeSearch);
  QSignalSpy merge(&form, &CPlaybackSearchDevice::supportMerge);
  QSignalSpy shown(&form, &CPlaybackSearchDevice::noticeHasSelectedChannels);
  form.typeBox()->setCurrentIndex(3);
  form.resize(240, 500);
  widgettest::saveScreenshot(form);
  searchButton(form)->click();
  EXPECT_EQ(toastText(), QStringLiteral("Gate Off Line"));
  // Three queries for three ticks are not one each: device 2 is logged out and gets only the
  // notice, while the extra query with -101 goes out ahead of the channels.
  ASSERT_EQ(queries.size(), 3);
  const std::pair<int, int> expected[] = {{-101, 0}, {1, 0}, {1, 2}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(queries[i][0].toInt(), expected[i].first);
    EXPECT_EQ(queries[i][1].toInt(), expected[i].second);
    EXPECT_EQ(queries[i][2].toDateTime(), QDateTime(kDay, QTime(10, 0)));
    EXPECT_EQ(queries[i][4].toInt(), 3);
    // All three queries carry the same search number, the first of a new form.
    EXPECT_EQ(queries[i][5].toInt(), 0);
  }
  EXPECT_EQ(types.value(0).value(0).toInt(), 3);
  EXPECT_EQ(merge.value(0).value(0).toBool(), true);
  EXPECT_EQ(shown.value(0).value(0).toBool(), true);

  // This range is only 23 hours long but touches two dates, and that alone turns supportMerge to
  // false.
  setRange(form, QDateTime(kDay, QTime(10, 0)), QDateTime(kDay.addDays(1), QTime(9, 0)));
  searchButton(form)->click();
  EXPECT_EQ(merge.value(1).value(0).toBool(), false);
}

TEST_F(SearchFormTest, SearchNumbersAndPictureTypes) {
  CPlaybackSearchDevice form(nullptr);
  QList<CPlaybackSearchDevice::Channel> channels{{1, 0}};
  form.setChannelSource([&] { return channels; });
  QSignalSpy queries(&form, &CPlaybackSearchDevice::queryRecord);
  QList<int> numbers;
  // The form is used with its default times, so these must already form a valid range. Eleven
  // searches go one past the wrap from 9 to 0.
  for (int i = 0; i < 11; ++i) {
    queries.clear();
    searchButton(form)->click();
    // Entry 0 is the query with -101, so the channel's own query is entry 1.
    numbers << queries.value(1).value(5).toInt();
  }
  EXPECT_EQ(numbers, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));

  form.findChild<QRadioButton*>(QStringLiteral("PlaybackPictureRadio"))->click();
  // The same box holds both sets of names, and the radio buttons exchange them: item 5 is
  // IdximgPic for pictures and Key for video.
  EXPECT_EQ(form.typeBox()->itemText(5), QStringLiteral("IdximgPic"));
  // Item 5 gives 12 but item 6 gives 14, so the number cannot be had by adding 7 to the item.
  const std::pair<int, int> pictures[] = {{0, 7}, {3, 10}, {5, 12}, {6, 14}};
  for (const auto& [item, number] : pictures) {
    form.typeBox()->setCurrentIndex(item);
    queries.clear();
    searchButton(form)->click();
    EXPECT_EQ(queries.value(1).value(4).toInt(), number) << item;
  }
  form.findChild<QRadioButton*>(QStringLiteral("PlaybackVideoRadio"))->click();
  EXPECT_EQ(form.typeBox()->itemText(5), QStringLiteral("Key"));
}

TEST_F(SearchFormTest, TimeModeKeepsTheEndOnTheBeginDay) {
  CPlaybackSearchDevice form(nullptr);
  setRange(form, QDateTime(kDay, QTime(9, 0)), QDateTime(kDay.addDays(3), QTime(17, 30)));
  form.onChangeRecordPannelType(1);
  // The change of mode alone moves the end from 4 March to 1 March and keeps its time of day; no
  // search is needed.
  EXPECT_EQ(form.endEdit()->dateTime(), QDateTime(kDay, QTime(17, 30)));
}

TEST_F(SearchFormTest, LocalFormAsksEveryTickedChannel) {
  CPlaybackSearchLocal form(nullptr);
  EXPECT_EQ(form.typeBox()->count(), 5);
  EXPECT_EQ(form.typeBox()->itemText(2), QStringLiteral("Smart alert"));
  tick(1, 0);
  tick(1, 1);
  tick(2, 3);  // logged out devices are searched as well
  tick(3, 0);
  setRange(form, QDateTime(kDay, QTime(0, 0)), QDateTime(kDay, QTime(23, 59, 59)));
  form.typeBox()->setCurrentIndex(4);
  QSignalSpy queries(&form, &CPlaybackSearchLocal::queryRecord);
  QSignalSpy emptied(&form, &CPlaybackSearchLocal::preSearchRecord);
  QSignalSpy shown(&form, &CPlaybackSearchLocal::noticeHasSelectedChannels);
  searchButton(form)->click();
  // Four ticks give four queries: unlike the device form, this one sends no extra query ahead of
  // the channels.
  ASSERT_EQ(queries.size(), 4);
  QList<std::pair<int, int>> asked;
  for (const auto& q : queries) {
    asked.append({q[0].toInt(), q[1].toInt()});
    EXPECT_EQ(q[4].toInt(), 4);
  }
  EXPECT_EQ(asked, (QList<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 3}, {3, 0}}));
  // Both signals go out once per search, not once per channel.
  EXPECT_EQ(emptied.size(), 1);
  EXPECT_EQ(shown.size(), 1);
  EXPECT_TRUE(toastText().isEmpty());

  // Ticking the four channels of devices 3 to 6, on top of those ticked on devices 1 and 2,
  // exceeds 16. The form then sends no query at all, not even for the first sixteen.
  for (int id = 3; id <= 6; ++id)
    for (int ch = 0; ch < 4; ++ch) tick(id, ch);
  queries.clear();
  searchButton(form)->click();
  EXPECT_EQ(toastText(), QStringLiteral("Maximum 16 channels playback is supported"));
  EXPECT_TRUE(queries.isEmpty());
  // Too many channels are still ticked here, yet the notice is about the times, so the range is
  // checked before the channel count.
  setRange(form, QDateTime(kDay, QTime(5, 0)), QDateTime(kDay, QTime(4, 0)));
  searchButton(form)->click();
  EXPECT_EQ(toastText(), QStringLiteral("The begin time should be earlier than the end time!"));
}

}  // namespace
