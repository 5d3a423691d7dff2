// The digital channel page on the fake engine: the channel list a record
// gives, "All" saved into every channel in one write, what a switch between
// channels stores, the tour time's range, the Zone Time lock and the decode
// option a level selects.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>

#include "ChannelRecordFixture.h"

namespace configtest {
namespace {

QStringList items(QComboBox* box) {
  QStringList texts;
  for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
  return texts;
}

TEST_F(DigitalChannelTest, TheChannelListShowsTheRecordsChannelsAndAllForTheDevice) {
  struct Case {
    int count;
    int bound;
    QStringList shown;
    QString current;  // empty: nothing selected
    bool listEnabled;
  } cases[] = {
      {4, -1, {"9", "10", "11", "12", "All"}, "All", true},
      {4, 10, {"9", "10", "11", "12", "All"}, "11", false},
      // One channel has no "All": nothing is shown until it is picked.
      {1, -1, {"9"}, "", true},
      {0, -1, {}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count * 100 + c.bound);
    load(digitalRecord(c.count, 8, 0, {}), c.bound);
    auto* list = w<QComboBox>("comboBoxChannel");
    ASSERT_TRUE(list);
    EXPECT_EQ(items(list), c.shown);
    EXPECT_EQ(list->currentText(), c.current);
    EXPECT_EQ(list->isEnabled(), c.listEnabled);
  }
  // A count beyond the record's 64 blocks shows the 64 it has.
  load(digitalRecord(1000, 8, 0, {}));
  EXPECT_EQ(w<QComboBox>("comboBoxChannel")->count(), 65);
  EXPECT_EQ(m_page.channelCount(), 64);
  widgettest::saveScreenshot(m_page);
}

// "All" starts from channel 0's settings; what the operator changes there
// goes to every channel in the one write, and everything else stays each
// channel's own: its remote devices, link mode and entry, tour, decode level.
TEST_F(DigitalChannelTest, SavingWithAllGivesEveryChannelTheChangedSettingsAndKeepsItsOwnCameras) {
  QByteArray record = digitalRecord(
      4, 8, 0, {{{"a", "10.0.0.1"}}, {{"b", "10.0.0.2"}, {"c", "10.0.0.3"}}, {}, {{"d", "10.0.0.4"}}});
  putWord(record, DigitalPage::kChannelDecodeLevel + 4, 60);
  // Channel 3 tours its camera every 45 s.
  putWord(record, blockAt(3) + DigitalPage::kLinkMode, 1);
  putWord(record, blockAt(3) + DigitalPage::kTourTime, 45);
  putWord(record, blockAt(3) + DigitalPage::kSingleLinkEntry, 1);
  load(record);
  ASSERT_EQ(w<QComboBox>("comboBoxChannel")->currentText(), QStringLiteral("All"));
  // "All" lists no channel's cameras and edits none.
  EXPECT_EQ(m_page.findChild<QStandardItemModel*>()->rowCount(), 0);
  EXPECT_FALSE(w<QWidget>("toolButtonAdd")->isEnabled());
  EXPECT_FALSE(w<QWidget>("tableViewNetConfigList")->isEnabled());

  // An untouched "All" sends the record as read.
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().toHex(), record.toHex());

  // Time sync turned on: every channel takes it, and nothing else changes.
  load(record);
  auto* sync = w<QCheckBox>("checkBoxSync");
  ASSERT_TRUE(sync && sync->isEnabled());
  ASSERT_FALSE(sync->isChecked());
  sync->setChecked(true);
  ASSERT_TRUE(save());
  QByteArray sent = buffer();
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(sent[blockAt(c) + DigitalPage::kTimeSync], 1);
    QByteArray expected = record.mid(blockAt(c), DigitalPage::kBlockBytes);
    expected[DigitalPage::kTimeSync] = 1;
    EXPECT_EQ(sent.mid(blockAt(c), DigitalPage::kBlockBytes).toHex(), expected.toHex());
  }
  EXPECT_EQ(wordAt(sent, DigitalPage::kChannelDecodeLevel + 4), 60);
  EXPECT_EQ(entryBytes(sent, 1, 1).mid(RemoteDeviceRecords::kAddress, 8), QByteArray("10.0.0.3"));
  EXPECT_EQ(wordAt(sent, blockAt(3) + DigitalPage::kLinkMode), 1);
  EXPECT_EQ(wordAt(sent, blockAt(3) + DigitalPage::kTourTime), 45);
  // The blocks past the record's channels are left alone.
  EXPECT_EQ(sent.mid(blockAt(4), 8), QByteArray(8, '\0'));

  // A changed decode option reaches every channel's level, channel 1's 60 too.
  load(record);
  auto* decode = w<QComboBox>("comboBoxDecode");
  ASSERT_TRUE(decode->isVisibleTo(&m_page));
  decode->setCurrentIndex((decode->currentIndex() + 1) % decode->count());
  ASSERT_TRUE(save());
  const int64_t level = wordAt(buffer(), DigitalPage::kChannelDecodeLevel);
  EXPECT_NE(level, wordAt(record, DigitalPage::kChannelDecodeLevel));
  for (int c = 1; c < 4; ++c)
    EXPECT_EQ(wordAt(buffer(), DigitalPage::kChannelDecodeLevel + 4 * c), level) << c;

  // Bound to one channel, a save writes that channel and no other.
  load(record, 9);
  w<QCheckBox>("checkBoxEnable")->setChecked(false);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer()[blockAt(1)], 0);
  EXPECT_EQ(buffer()[blockAt(0)], 1);
  EXPECT_EQ(buffer()[blockAt(2)], 1);

  // A record of one channel bound as the device shows none: a save stores nothing.
  const QByteArray single = digitalRecord(1, 8, 0, {{{"a", "10.0.0.1"}}});
  load(single);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), single);
}

// A load replaces the whole list: a decoder's record of one channel, whose
// channel is not shown until it is picked, lists no camera of the record
// loaded before it.
TEST_F(DigitalChannelTest, ALoadReplacesTheWholeListOfRemoteDevices) {
  auto* rows = m_page.findChild<QStandardItemModel*>();
  ASSERT_TRUE(rows);
  load(digitalRecord(4, 8, 0, {{}, {{"b", "10.0.0.2"}, {"c", "10.0.0.3"}}}), 9);
  ASSERT_EQ(rows->rowCount(), 2);
  load(digitalRecord(1, 0, 0, {{{"z", "10.0.9.9"}}}));
  EXPECT_EQ(w<QComboBox>("comboBoxChannel")->currentIndex(), -1);
  EXPECT_EQ(rows->rowCount(), 0);
  // Picked, the one channel lists its own camera.
  w<QComboBox>("comboBoxChannel")->setCurrentIndex(0);
  ASSERT_EQ(rows->rowCount(), 1);
  EXPECT_EQ(rows->item(0, 3)->text(), QStringLiteral("10.0.9.9"));
}

// The address column takes the room the table has: the longest address is
// shown whole, and the remote channel's one number keeps a column of its own.
TEST_F(DigitalChannelTest, TheLongestAddressIsShownWhole) {
  load(digitalRecord(4, 8, 0, {{}, {{"a", "255.255.255.255"}}}), 9);
  auto* table = qobject_cast<QTableView*>(ConfigRecordBinder::findNamed(&m_page, "tableViewNetConfigList"));
  ASSERT_TRUE(table);
  m_page.resize(630, 662);
  QCoreApplication::processEvents();
  const int needed = table->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")) + 12;
  EXPECT_GE(table->columnWidth(3), needed);
  EXPECT_GE(
      table->columnWidth(4),
      table->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Remote Channel")) + 12);
  widgettest::saveScreenshot(m_page);
}

TEST_F(DigitalChannelTest, TheTourTimeIsHeldTo10To600) {
  load(digitalRecord(4, 8, 1, {}));
  auto* tour = w<QLineEdit>("lineEditTourTime");
  ASSERT_TRUE(tour);
  ASSERT_TRUE(tour->isVisibleTo(&m_page));
  EXPECT_EQ(tour->text(), QStringLiteral("30"));
  struct Case {
    const char* typed;
    const char* whileTyped;
    const char* finished;
  } cases[] = {
      {"5", "5", "10"}, {"700", "600", "600"}, {"", "", "10"}, {"abc", "abc", "10"}, {"600", "600", "600"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    tour->setText(QLatin1String(c.typed));
    EXPECT_EQ(tour->text(), QLatin1String(c.whileTyped));
    emit tour->editingFinished();
    EXPECT_EQ(tour->text(), QLatin1String(c.finished));
  }
  // An edit left below the range is saved as its least value.
  tour->setText(QStringLiteral("7"));
  ASSERT_TRUE(save());
  EXPECT_EQ(wordAt(buffer(), blockAt(0) + DigitalPage::kTourTime), 10);
}

TEST_F(DigitalChannelTest, SwitchingStoresTheChannelLeftButNotToOrFromAll) {
  load(digitalRecord(4, 8, 0, {}));
  auto* list = w<QComboBox>("comboBoxChannel");
  auto* enable = w<QCheckBox>("checkBoxEnable");
  // From "All" to channel 1: "All"'s form is not stored into channel 0.
  enable->setChecked(false);
  list->setCurrentIndex(1);
  EXPECT_EQ(buffer()[blockAt(0)], 1);
  EXPECT_TRUE(enable->isChecked());
  // Channel 1 to channel 2 stores channel 1.
  enable->setChecked(false);
  list->setCurrentIndex(2);
  EXPECT_EQ(buffer()[blockAt(1)], 0);
  EXPECT_EQ(m_page.shownChannel(), 2);
  // Channel 2 to "All" stores nothing of channel 2.
  enable->setChecked(false);
  list->setCurrentIndex(4);
  EXPECT_EQ(buffer()[blockAt(2)], 1);
  EXPECT_EQ(m_page.shownChannel(), 4);
  EXPECT_TRUE(m_page.isDirty());
}

// A channel's Enable rules its settings, SyncResolution with them, on
// whichever path the form comes to show a channel switched off.
TEST_F(DigitalChannelTest, EnableRulesTheChannelsSettingsOnEveryPath) {
  QByteArray r = digitalRecord(4, 8, 0, {});
  r[blockAt(1)] = 0;  // channel 10 is off
  auto* enable = w<QCheckBox>("checkBoxEnable");
  ASSERT_TRUE(enable);
  struct Case {
    const char* path;
    std::function<void()> reach;  // leaves channel 10 (off) shown
  } cases[] = {
      {"loaded", [&] { load(r, 9); }},
      {"picked from All",
       [&] {
         load(r);
         w<QComboBox>("comboBoxChannel")->setCurrentIndex(1);
       }},
      {"switched off",
       [&] {
         QByteArray on = r;
         on[blockAt(1)] = 1;
         load(on, 9);
         enable->setChecked(false);
       }},
      // The failed read locks the form it restored, whose settings are
      // usable; the read asked again unlocks it before Enable rules it.
      {"read again after a failed read",
       [&] {
         bind(7, 9);
         m_page.hide();
         m_page.show();
         answer(DigitalPage::kType, QByteArray(), 0);
         auto* again = w<QAbstractButton>("toolButtonReadAgain");
         ASSERT_TRUE(again && again->isEnabled());
         again->click();
         answer(DigitalPage::kType, r);
       }},
      {"saved",
       [&] {
         load(r, 9);
         ASSERT_TRUE(save());
       }},
  };
  const char* ruled[] = {"checkBoxSync", "comboBoxDecode", "comboBoxMode", "checkBoxSynResolution"};
  for (const QString& skin : {QStringLiteral("default"), QStringLiteral("dark")}) {
    useSkin(skin);
    for (const Case& c : cases) {
      SCOPED_TRACE(skin.toStdString() + " " + c.path);
      c.reach();
      ASSERT_FALSE(enable->isChecked());
      ASSERT_TRUE(w<QWidget>("checkBoxSynResolution")->isVisibleTo(&m_page));
      for (const char* name : ruled) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
      saveOnPanel(m_page, QStringLiteral("_%1_%2").arg(skin, QString::fromLatin1(c.path).replace(' ', '_')));
      // The box has no text of its own: its indicator alone shows it locked.
      auto* sync = w<QCheckBox>("checkBoxSync");
      const bool ticked = sync->isChecked();
      const QImage locked = widgettest::indicatorPicture(*sync);
      enable->setChecked(true);
      for (const char* name : ruled) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
      ASSERT_EQ(sync->isChecked(), ticked);
      const QImage open = widgettest::indicatorPicture(*sync);
      EXPECT_GE(widgettest::differingPixels(locked, open), open.width() * open.height() / 4);
      if (!ticked) {
        const QPoint middle(open.width() / 2, open.height() / 2);
        EXPECT_EQ(locked.pixelColor(middle), widgettest::skinValueColour("#PanelBack"));
        EXPECT_EQ(open.pixelColor(middle), widgettest::skinValueColour("#InputBack"));
      }
    }
  }
}

TEST_F(DigitalChannelTest, AnEnabledZoneTimeDeviceForcesZoneTimeAndLocksTheList) {
  struct Case {
    int deviceType;
    bool enabled;
    bool hasMode;
    int storedMode;
    int shown;
    bool listEnabled;
  } cases[] = {
      {3, true, false, 1, 3, false},
      {3, true, true, 1, 1, false},  // the stored mode, still locked
      {3, false, true, 1, 1, true},  // a device not in the tour locks nothing
      {0, true, true, 2, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deviceType * 100 + c.enabled * 10 + c.hasMode);
    RemoteDevice d{"z", "10.0.0.9", c.deviceType, c.enabled};
    QByteArray r = digitalRecord(2, 8, 1, {{d}});
    r[DigitalPage::kShowTimeSyncMode] = 1;
    r[DigitalPage::kHasTimeSyncMode] = c.hasMode ? 1 : 0;
    putWord(r, DigitalPage::kTimeSyncModes, c.storedMode);
    load(r, 8);
    auto* time = w<QComboBox>("comboBoxTime");
    EXPECT_TRUE(time->isVisibleTo(&m_page));
    EXPECT_EQ(time->currentIndex(), c.shown);
    EXPECT_EQ(time->isEnabled(), c.listEnabled);
  }
}

TEST_F(DigitalChannelTest, TheDecodeOptionFollowsTheLevelsAndAHiddenListWritesNothing) {
  struct Case {
    int level;
    int option;  // -1: the previous choice stays
  } cases[] = {{5, 0}, {10, 0}, {11, 1}, {30, 2}, {70, 6}, {71, -1}};
  auto* decode = w<QComboBox>("comboBoxDecode");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    QByteArray r = digitalRecord(2, 8, 0, {});
    putWord(r, DigitalPage::kChannelDecodeLevel, c.level);
    load(r, 8);
    EXPECT_EQ(decode->count(), 7);
    if (c.option >= 0) { EXPECT_EQ(decode->currentIndex(), c.option); }
  }
  // A choice writes its option's level.
  load(digitalRecord(2, 8, 0, {}), 8);
  decode->setCurrentIndex(4);
  ASSERT_TRUE(save());
  EXPECT_EQ(wordAt(buffer(), DigitalPage::kChannelDecodeLevel), 50);
  // Without decode options the list is hidden and the level kept.
  QByteArray r = digitalRecord(2, 8, 0, {});
  r[DigitalPage::kHasDecodeOption] = 0;
  putWord(r, DigitalPage::kChannelDecodeLevel, 33);
  load(r, 8);
  EXPECT_FALSE(decode->isVisibleTo(&m_page));
  ASSERT_TRUE(save());
  EXPECT_EQ(wordAt(buffer(), DigitalPage::kChannelDecodeLevel), 33);
}

// A load shows the record as it is: nothing is marked as edited, and a
// save of an untouched form sends the bytes as read.
TEST_F(DigitalChannelTest, AnUntouchedFormSavesTheRecordAsRead) {
  QByteArray r = digitalRecord(4, 8, 1, {{{"a", "10.0.0.1"}}, {}, {}, {}});
  r[blockAt(1)] = 2;  // an enable the device writes as 2
  putWord(r, blockAt(1) + DigitalPage::kLinkMode, 5);
  putWord(r, blockAt(1) + DigitalPage::kTourTime, 4);
  putWord(r, DigitalPage::kChannelDecodeLevel + 4, 25);
  load(r, 9);
  EXPECT_FALSE(m_page.isDirty());
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), r);
}

}  // namespace
}  // namespace configtest
