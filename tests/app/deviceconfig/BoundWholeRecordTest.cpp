// Records that hold every channel's entry, read and saved whole for the
// device (channel -1) on a small synthetic page: one read whatever channel
// is bound, the answer only for the page that asked, the bound channel's
// entry shown and saved with every other byte as read, short answers
// refused, and a copy to other channels made inside the record and saved
// once.
#include <QSpinBox>
#include <QVBoxLayout>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"
#include "framework/ConfigResultTexts.h"

namespace configtest {
namespace {

// A type the size table does not know (any size the engine names goes), and
// one it knows with its exact size.
constexpr int kWholeType = 931;
constexpr int kKnownType = 302;
constexpr int kKnownBytes = 164628;

// Layout: a device-wide int32 at 4; a switch byte per channel from 8; eight
// channel entries of 12 bytes from 16: level (int32), mode (uint16 at 4), a
// value only for channels whose switch is on (int16 at 6), the channel's own
// state (int32 at 8, read-only).
constexpr int kSwitches = 8;
constexpr int kFirstEntry = 16;
constexpr int kStride = 12;
constexpr int kEntries = 8;
constexpr int kBytes = kFirstEntry + kEntries * kStride;

RecordTable wholeTable(int type, int size, bool whole = true) {
  RecordTable table;
  table.type = type;
  table.size = size;
  table.readWhole = whole;
  table.groups = {
      BoundGroup::block(0, {BoundField::integer("spinFront", 4, FieldKind::Int32)}),
      BoundGroup::channelEntries(kFirstEntry, kStride, kEntries,
                                 {BoundField::integer("spinLevel", 0, FieldKind::Int32),
                                  BoundField::integer("spinMode", 4, FieldKind::UInt16),
                                  BoundField::integer("spinSwitched", 6, FieldKind::Int16)
                                      .gated({FieldGate::ChannelByte, kSwitches}),
                                  BoundField::integer("spinState", 8, FieldKind::Int32).readOnlyField()}),
  };
  return table;
}

void addFields(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  for (const char* name : {"spinFront", "spinLevel", "spinMode", "spinSwitched", "spinState"}) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QLatin1String(name));
    spin->setRange(-1000000, 1000000);
    layout->addWidget(spin);
  }
}

QSpinBox* spinOf(QWidget* page, const char* name) { return page->findChild<QSpinBox*>(QLatin1String(name)); }

class WholePage : public CConfigPageBase {
 public:
  explicit WholePage(int type = kWholeType, int size = kBytes, bool whole = true) {
    initConfigBuffer(type, &m_record, size);
    addFields(this);
    bindRecord(wholeTable(type, size, whole));
    connect(this, &CConfigPageBase::saveConfig, this,
            [this](int, char* bytes, int size) { sent = QByteArray(bytes, size); });
    resize(240, 160);
  }
  QSpinBox* spin(const char* name) { return spinOf(this, name); }
  char* m_record = nullptr;
  QByteArray sent;
};

// A record with distinct small values in every bound field, random bytes
// elsewhere.
QByteArray wholeRecord(int size, quint32 draw) {
  QByteArray record = randomBytes(size, draw);
  RecordBytes::writeInt(record.data(), size, 4, 4, 77);
  for (int e = 0; e < kEntries; ++e) {
    const int at = kFirstEntry + e * kStride;
    RecordBytes::writeInt(record.data(), size, at, 4, 100 + e);
    RecordBytes::writeInt(record.data(), size, at + 4, 2, 200 + e);
    RecordBytes::writeInt(record.data(), size, at + 8, 4, 300 + e);
  }
  return record;
}

class BoundWholeRecordTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    addDevice(8, 4, 4);
  }
  // A read answer for the whole device, whatever channel is bound.
  void answerWhole(long device, int type, const QByteArray& record, int result = 1) {
    emit m_logic->deviceConfigUpdated(int(device), -1, type, record, int(record.size()), result);
  }
  void savedWhole(int type, int result) { emit m_logic->deviceConfigSaved(7, -1, type, result); }
};

TEST_F(BoundWholeRecordTest, ReadOnceForTheDeviceShowsAndSavesOnlyTheBoundChannelsEntry) {
  for (int channel : {0, 5, 7}) {
    SCOPED_TRACE(channel);
    bind(7, channel);
    WholePage page;
    page.show();
    EXPECT_EQ(callCount("GetDeviceConfig(7,-1,931,p,112"), 1u);
    EXPECT_EQ(callCount("GetDeviceConfig(7," + std::to_string(channel) + ","), 0u);
    const QByteArray record = wholeRecord(kBytes, quint32(channel + 1));
    answerWhole(7, kWholeType, record);
    ASSERT_TRUE(page.isEnabled());
    EXPECT_EQ(page.spin("spinFront")->value(), 77);
    EXPECT_EQ(page.spin("spinLevel")->value(), 100 + channel);
    EXPECT_EQ(page.spin("spinMode")->value(), 200 + channel);
    EXPECT_EQ(page.spin("spinState")->value(), 300 + channel);
    EXPECT_FALSE(page.spin("spinState")->isEnabled());
    EXPECT_FALSE(page.isDirty());

    page.spin("spinLevel")->setValue(-5);
    page.spin("spinMode")->setValue(9);
    page.onSaveConfig();
    EXPECT_EQ(callCount("SetDeviceConfig(7,-1,931,p,112)"), 1u);
    EXPECT_EQ(callCount("SetDeviceConfig(7," + std::to_string(channel) + ","), 0u);
    QByteArray expected = record;
    const int at = kFirstEntry + channel * kStride;
    RecordBytes::writeInt(expected.data(), kBytes, at, 4, -5);
    RecordBytes::writeInt(expected.data(), kBytes, at + 4, 2, 9);
    EXPECT_EQ(page.sent.toHex(), expected.toHex());
    // The save's answer names the whole device too, and reaches the page.
    savedWhole(kWholeType, 1);
    EXPECT_TRUE(page.isEnabled());
    EXPECT_FALSE(page.isDirty());
    EXPECT_TRUE(toast().endsWith(CGlobalLogic::errorString(1))) << toast().toStdString();
    if (channel == 5) widgettest::saveScreenshot(page);
    facadetest::fakeEngine().takeCalls();
    clearToast();
  }
}

TEST_F(BoundWholeRecordTest, AWholeAnswerReachesOnlyTheWholeReadAndNoOtherAnswerDoes) {
  bind(7, 5);
  WholePage whole;
  WholePage perChannel(kWholeType, kBytes, false);
  whole.show();
  perChannel.show();
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,931,"), 1u);
  EXPECT_EQ(callCount("GetDeviceConfig(7,5,931,"), 1u);
  // Another device's record, for its whole device: nobody here asked.
  answerWhole(8, kWholeType, wholeRecord(kBytes, 1));
  EXPECT_FALSE(whole.isEnabled());
  EXPECT_FALSE(perChannel.isEnabled());
  // The bound channel's answer is the per-channel page's.
  answer(kWholeType, wholeRecord(kBytes, 2));
  EXPECT_TRUE(perChannel.isEnabled());
  EXPECT_FALSE(whole.isEnabled());
  perChannel.setEnabled(false);
  answerWhole(7, kWholeType, wholeRecord(kBytes, 3));
  EXPECT_TRUE(whole.isEnabled());
  EXPECT_FALSE(perChannel.isEnabled());
  EXPECT_EQ(whole.spin("spinLevel")->value(), 105);

  // A read the device itself was asked for while it was bound is not a whole
  // read: once the binding moved to a channel its late answer is dropped.
  bind(7, -1);
  WholePage device(kWholeType, kBytes, false);
  device.show();
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,931,"), 2u);
  bind(7, 2);
  answerWhole(7, kWholeType, wholeRecord(kBytes, 4));
  EXPECT_FALSE(device.isEnabled());
}

TEST_F(BoundWholeRecordTest, AnAnswerShorterThanTheRecordIsAFailedReadThatReadsNothing) {
  struct Case {
    int type;
    int pageBytes;
    int answerBytes;
  } cases[] = {
      {kWholeType, kBytes, kBytes - 1},            // the last entry cut short
      {kWholeType, kBytes, kFirstEntry + 4},       // no channel's entry at all
      {kKnownType, kKnownBytes, kKnownBytes - 1},  // the size table knows better
      {kKnownType, kKnownBytes, kBytes},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " " + std::to_string(c.answerBytes));
    bind(7, 7);
    WholePage page(c.type, c.pageBytes);
    page.show();
    ASSERT_EQ(
        callCount("GetDeviceConfig(7,-1," + std::to_string(c.type) + ",p," + std::to_string(c.pageBytes)),
        1u);
    page.spin("spinLevel")->setValue(11);
    clearToast();
    answerWhole(7, c.type, wholeRecord(c.pageBytes, 5).left(c.answerBytes));
    EXPECT_TRUE(page.isEnabled());
    EXPECT_EQ(toast(), ConfigResultTexts::readFailureText(c.type, KELM_ERR_FAILED, 7));
    // Neither the record nor the form took anything of it: the form is empty.
    EXPECT_EQ(QByteArray(page.configBuffer(), page.configSize()), QByteArray(c.pageBytes, '\0'));
    EXPECT_EQ(page.spin("spinLevel")->value(), 0);
    facadetest::fakeEngine().takeCalls();
  }
}

TEST_F(BoundWholeRecordTest, AnEntryTheRecordCannotHoldWholeIsNeitherShownNorWritten) {
  struct Case {
    int channel;
    int size;  // of the record
    bool shown;
  } cases[] = {
      {5, kBytes, true},
      {5, kFirstEntry + 6 * kStride, true},       // the record's last entry
      {6, kFirstEntry + 6 * kStride, false},      // past the record
      {5, kFirstEntry + 6 * kStride - 4, false},  // cut inside the entry
      {-1, kBytes, false},                        // the device itself has no entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.channel) + " " + std::to_string(c.size));
    bind(7, c.channel);
    QWidget page;
    addFields(&page);
    QByteArray record = wholeRecord(kBytes, 6).left(c.size);
    const QByteArray before = record;
    ConfigRecordBinder binder(wholeTable(kWholeType, c.size), &page, record.data(), c.size);
    binder.load();
    EXPECT_EQ(spinOf(&page, "spinLevel")->isEnabled(), c.shown);
    EXPECT_EQ(binder.groupBase(1) >= 0, c.shown);
    if (c.shown) { EXPECT_EQ(spinOf(&page, "spinLevel")->value(), 100 + c.channel); }
    spinOf(&page, "spinLevel")->setValue(-77);
    ASSERT_TRUE(binder.store().ok());
    QByteArray expected = before;
    if (c.shown) RecordBytes::writeInt(expected.data(), c.size, kFirstEntry + c.channel * kStride, 4, -77);
    EXPECT_EQ(record.toHex(), expected.toHex());
  }
}

TEST_F(BoundWholeRecordTest, ACopyToOtherChannelsFillsTheirEntriesAndSavesTheRecordOnce) {
  bind(7, 1);
  WholePage page;
  page.show();
  QByteArray record = wholeRecord(kBytes, 7);
  // The switched value applies on channels 1 and 2, not on 6.
  record.replace(kSwitches, kEntries, QByteArray("\0\1\1\0\0\0\0\0", kEntries));
  answerWhole(7, kWholeType, record);
  ASSERT_TRUE(page.isEnabled());
  ASSERT_TRUE(page.spin("spinSwitched")->isEnabled());
  page.spin("spinLevel")->setValue(42);
  page.spin("spinMode")->setValue(43);
  page.spin("spinSwitched")->setValue(44);
  // Channel 9 has no entry in the record; the bound channel's own is kept.
  ASSERT_TRUE(page.copyToChannels({1, 2, 6, 9}));
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,931,p,112)"), 1u);
  EXPECT_EQ(callCount("SetDeviceConfig(7,2,"), 0u);
  QByteArray expected = record;
  for (int channel : {1, 2, 6}) {
    const int at = kFirstEntry + channel * kStride;
    RecordBytes::writeInt(expected.data(), kBytes, at, 4, 42);
    RecordBytes::writeInt(expected.data(), kBytes, at + 4, 2, 43);
    if (channel != 6) RecordBytes::writeInt(expected.data(), kBytes, at + 6, 2, 44);
  }
  // Each channel keeps its own state (read-only) and every unbound byte.
  EXPECT_EQ(QByteArray(page.configBuffer(), page.configSize()).toHex(), expected.toHex());
  EXPECT_FALSE(page.isEnabled());
  clearToast();
  savedWhole(kWholeType, 1);
  EXPECT_TRUE(page.isEnabled());
  EXPECT_EQ(toast(), QStringLiteral("Copied to 3 of 4 channels"));

  // A refused save copied to none.
  ASSERT_TRUE(page.copyToChannels({2, 3}));
  savedWhole(kWholeType, -3);
  EXPECT_EQ(toast(), QStringLiteral("Copied to 0 of 2 channels"));
}

}  // namespace
}  // namespace configtest
