// The snapshot encode page on the fake engine: its resolutions bounded by
// the shown channel's main one, by 1080P and by the channel's or the
// default mask; the intervals by device type; values outside the lists
// shown and saved as the first item; the channel it shows and the one it
// saves, -1 as channel 0 and none past the record.
#include "EncodeFixture.h"
#include "encode/CEncodeSnapShotConfig.h"

namespace configtest {
namespace {

using S = CEncodeSnapShotConfig;

int snapAt(int channel, int field) {
  return R::kLocalStreams + R::kSettingsBytes * channel + R::kSnapFormat + field;
}

class SnapshotPageTest : public ConfigTest {
 protected:
  void load(int deviceType, int channel, const QByteArray& record) {
    addDevice(7, 4, 0, 0, deviceType);
    bind(7, channel);
    m_page.hide();
    m_page.show();
    answer(S::kType, record);
  }
  QComboBox* box(const char* name) {
    return qobject_cast<QComboBox*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  bool save() {
    const size_t before = callCount("SetDeviceConfig(7,");
    m_page.onSaveConfig();
    const bool sent = callCount("SetDeviceConfig(7,") == before + 1;
    if (sent) saved(S::kType, 1);
    return sent;
  }
  QByteArray buffer() const { return QByteArray(m_page.configBuffer(), S::kSize); }
  S m_page;
};

QByteArray snapshotRecord(int mainResolution, uint32_t defaultMask) {
  QByteArray r(R::kSize, '\0');
  for (int c = 0; c < 4; ++c) {
    putWord(r, R::kLocalStreams + R::kSettingsBytes * c + R::kResolution, mainResolution);
    putWord(r, snapAt(c, R::kResolution), 3);
    putWord(r, snapAt(c, R::kQuality), 4);
    putWord(r, snapAt(c, R::kFrameRate), -3);
  }
  putWord(r, S::kDefaultResolutionMask, int32_t(defaultMask));
  return r;
}

TEST_F(SnapshotPageTest, ResolutionsAreBoundedByTheMainOneBy1080PAndByTheMask) {
  const uint32_t all = 0xFFFFFFFFu;
  struct Case {
    const char* what;
    int main;
    uint32_t defaultMask, channelMask;
    QStringList items;
  } cases[] = {
      {"CIF main", 3, (1u << 0) | (1u << 3) | (1u << 4) | (1u << 8), 0, {"CIF", "QCIF", "QQVGA"}},
      {"4K main stops at 1080P", 24, (1u << 14) | (1u << 18) | (1u << 24) | (1u << 11), 0, {"720P", "1080P"}},
      {"the channel's own mask first", 14, all, (1u << 3) | (1u << 31), {"CIF"}},
      {"4K_N lies above 1080P", 24, 0, 1u << 31, {}},
      {"no masks, no resolutions", 14, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray r = snapshotRecord(c.main, c.defaultMask);
    putWord(r, S::kChannelResolutionMasks + 4 * 1, int32_t(c.channelMask));
    load(1, 1, r);
    EXPECT_EQ(itemsOf(box("comboBoxResolution")), c.items);
  }
  // The last case left the list empty: a save writes 0.
  ASSERT_TRUE(save());
  EXPECT_EQ(wordOf(buffer(), snapAt(1, R::kResolution)), 0);
}

TEST_F(SnapshotPageTest, IntervalsFollowTheDeviceTypeAndUnlistedValuesShowTheFirstItem) {
  QByteArray r = snapshotRecord(14, (1u << 3) | (1u << 14));
  putWord(r, snapAt(0, R::kQuality), 9);
  putWord(r, snapAt(0, R::kFrameRate), 1);
  load(2, 0, r);
  QComboBox* interval = box("comboBoxInterval");
  ASSERT_EQ(interval->count(), 116 + 12);
  EXPECT_EQ(interval->itemText(0), "5");
  EXPECT_EQ(interval->itemText(115), "120");
  EXPECT_EQ(interval->itemText(116), "300");
  EXPECT_EQ(interval->itemText(interval->count() - 1), "3600");
  EXPECT_EQ(interval->findText("0.5"), -1);
  EXPECT_EQ(interval->findText("4"), -1);
  EXPECT_EQ(interval->currentText(), "5");
  EXPECT_EQ(box("comboBoxQuality")->currentText(), "Worst");
  ASSERT_TRUE(save());
  EXPECT_EQ(wordOf(buffer(), snapAt(0, R::kFrameRate)), -5);
  EXPECT_EQ(wordOf(buffer(), snapAt(0, R::kQuality)), 1);
  // Another device: "0.5" (2), "1" (1), then 2 to 5 seconds; 0 shows "0.5".
  putWord(r, snapAt(0, R::kFrameRate), 0);
  load(1, 0, r);
  EXPECT_EQ(itemsOf(interval), (QStringList{"0.5", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(interval->currentText(), "0.5");
  interval->setCurrentIndex(4);
  ASSERT_TRUE(save());
  EXPECT_EQ(wordOf(buffer(), snapAt(0, R::kFrameRate)), -4);
}

TEST_F(SnapshotPageTest, ItShowsChannelZeroUnlessTheChannelsSnapshotIsOnAndSavesTheBoundOne) {
  QByteArray r = snapshotRecord(14, (1u << 3) | (1u << 4) | (1u << 14));
  putWord(r, snapAt(0, R::kResolution), 14);
  putWord(r, snapAt(0, R::kQuality), 6);
  load(1, 2, r);
  EXPECT_EQ(box("comboBoxResolution")->currentText(), "1080P");  // channel 0's
  EXPECT_EQ(box("comboBoxQuality")->currentText(), "Best");
  ASSERT_TRUE(save());
  EXPECT_EQ(wordOf(buffer(), snapAt(2, R::kResolution)), 14);
  EXPECT_EQ(wordOf(buffer(), snapAt(2, R::kQuality)), 6);
  EXPECT_EQ(wordOf(buffer(), snapAt(0, R::kQuality)), 6);
  // Its digital entry's snapshot on: channel 2's own values.
  putByte(r, S::kDigitalSnapEnable + S::kDigitalSnapStride * 2, 1);
  load(1, 2, r);
  EXPECT_EQ(box("comboBoxResolution")->currentText(), "CIF");
  EXPECT_EQ(box("comboBoxQuality")->currentText(), "Good");
  // The device itself is channel 0; a channel past the record is refused.
  EXPECT_EQ(S::entryChannel(-1), 0);
  EXPECT_EQ(S::entryChannel(63), 63);
  EXPECT_EQ(S::entryChannel(64), -1);
  EXPECT_EQ(S::entryChannel(-2), -1);
  load(1, -1, r);
  box("comboBoxQuality")->setCurrentIndex(1);
  ASSERT_TRUE(save());
  EXPECT_EQ(wordOf(buffer(), snapAt(0, R::kQuality)), 2);
  widgettest::saveScreenshot(m_page);
}

}  // namespace
}  // namespace configtest
