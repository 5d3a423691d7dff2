// Text and channel kinds on small synthetic pages: a host field that checks
// dotted addresses and keeps names, texts that may fill their field (zero
// padded or keeping the tail), entry arrays chosen by a function of the
// channel, and gates on a per-channel byte array.
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"

namespace configtest {
namespace {

constexpr int kBytes = 128;

// Layout: host text 0..16; full-width texts at 16 (zero padded) and 24
// (keeping the tail), 8 bytes each; digital-channel int32 entries at 32 (4);
// every channel's uint16 entries at 48 (8); a gated byte at 72, a gated
// group's int16 at 96; switch arrays at 120 (group) and 124 (field), the
// latter too short for channels past 3.
class ChannelPage : public QWidget {
 public:
  ChannelPage() {
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"editHost", "editPadded", "editTail"}) {
      auto* edit = new QLineEdit;
      edit->setObjectName(QLatin1String(name));
      layout->addWidget(edit);
    }
    for (const char* name : {"spinDigital", "spinEvery", "spinGated", "spinGroup"}) {
      auto* spin = new QSpinBox;
      spin->setObjectName(QLatin1String(name));
      spin->setRange(-100000, 100000);
      layout->addWidget(spin);
    }
  }
  QLineEdit* edit(const char* name) { return findChild<QLineEdit*>(QLatin1String(name)); }
  QSpinBox* spin(const char* name) { return findChild<QSpinBox*>(QLatin1String(name)); }
};

RecordTable channelTable() {
  RecordTable table;
  table.size = kBytes;
  FieldGate fieldSwitch;
  fieldSwitch.kind = FieldGate::ChannelByte;
  fieldSwitch.index = 124;
  FieldGate groupSwitch = fieldSwitch;
  groupSwitch.index = 120;
  table.groups = {
      BoundGroup::block(
          0, {BoundField::hostText("editHost", 0, 16), BoundField::text("editPadded", 16, 8).fullWidth(),
              BoundField::text("editTail", 24, 8).fullWidthKeepingTail(),
              BoundField::integer("spinGated", 72, FieldKind::Int8).gated(fieldSwitch)}),
      BoundGroup::channelEntries(32, 4, 4, {BoundField::integer("spinDigital", 0, FieldKind::Int32)},
                                 &BoundGroup::digitalEntry),
      BoundGroup::channelEntries(48, 2, 8, {BoundField::integer("spinEvery", 0, FieldKind::UInt16)}),
      BoundGroup::block(96, {BoundField::integer("spinGroup", 0, FieldKind::Int16)}).gated(groupSwitch),
  };
  return table;
}

class BoundTextChannelTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    bind(7, 0);
  }
};

TEST_F(BoundTextChannelTest, AHostFieldChecksDottedAddressesAndKeepsNamesAsTyped) {
  struct Case {
    QString typed;
    bool accepted;
  } cases[] = {
      {QStringLiteral("192.168.1.20"), true},
      {QStringLiteral("cam-gate.local"), true},
      {QStringLiteral("abcdefghijklmno"), true},  // 15 bytes and the terminator fill the field
      {QString(), true},
      {QStringLiteral("10.0.0.256"), false},
      {QStringLiteral("1.2.3"), false},
      {QStringLiteral("1..2.3"), false},
      {QStringLiteral("abcdefghijklmnop"), false},  // no room for the terminator: never cut
      {QStringLiteral("h\u00e9te-\u00e9t\u00e9-nord"), false},
  };
  for (const Case& c : cases) {
    ChannelPage page;
    QByteArray record = randomBytes(kBytes, 3);
    RecordBytes::writeText(record.data(), kBytes, 0, 16, QStringLiteral("nvr-east"));
    const QByteArray before = record;
    ConfigRecordBinder binder(channelTable(), &page, record.data(), kBytes);
    binder.load();
    EXPECT_EQ(page.edit("editHost")->text(), QStringLiteral("nvr-east"));
    page.edit("editHost")->setText(c.typed);
    const ConfigRecordBinder::Problem problem = binder.store();
    QByteArray expected = before;
    if (c.accepted) {
      EXPECT_TRUE(problem.ok()) << c.typed.toStdString();
      const QByteArray typed = c.typed.toUtf8();
      expected.replace(0, 16, typed + QByteArray(16 - typed.size(), '\0'));
    } else {
      EXPECT_EQ(problem.widget, QStringLiteral("editHost")) << c.typed.toStdString();
      EXPECT_FALSE(problem.message.isEmpty());
    }
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.typed.toStdString();
  }
}

TEST_F(BoundTextChannelTest, FullWidthTextsArePaddedOrKeepTheirTailAndNeverSplitACharacter) {
  const QByteArray euro("\xe2\x82\xac");
  struct Case {
    const char* field;
    int at;
    QString typed;
    QByteArray stored;  // the 8 bytes afterwards; "~" bytes: as loaded
  } cases[] = {
      {"editPadded", 16, QStringLiteral("abcdefgh"), "abcdefgh"},
      {"editPadded", 16, QStringLiteral("abc"), QByteArray("abc", 3) + QByteArray(5, '\0')},
      {"editPadded", 16, QStringLiteral("abcdefg\u20ac"), QByteArray("abcdefg", 7) + QByteArray(1, '\0')},
      {"editTail", 24, QStringLiteral("abcdefgh"), "abcdefgh"},
      {"editTail", 24, QStringLiteral("abc"), QByteArray("abc", 3) + QByteArray(1, '\0') + "~~~~"},
      {"editTail", 24, QStringLiteral("abcdef\u20ac"), QByteArray("abcdef", 6) + QByteArray(1, '\0') + "~"},
      {"editTail", 24, QStringLiteral("ab\u20ac"), QByteArray("ab") + euro + QByteArray(1, '\0') + "~~"},
  };
  for (const Case& c : cases) {
    ChannelPage page;
    QByteArray record = randomBytes(kBytes, 9);
    ConfigRecordBinder binder(channelTable(), &page, record.data(), kBytes);
    binder.load();
    const QByteArray before = record;
    page.edit(c.field)->setText(c.typed);
    ASSERT_TRUE(binder.store().ok()) << c.field;
    QByteArray field = c.stored;
    for (int i = 0; i < field.size(); ++i) {
      if (field[i] == '~') field[i] = before[c.at + i];
    }
    QByteArray expected = before;
    expected.replace(c.at, 8, field);
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.field << " " << c.typed.toStdString();
  }

  // A device text that fills its field shows whole; one whose last character
  // the field cuts shows without it, and untouched it is written back as it was.
  ChannelPage page;
  QByteArray record = randomBytes(kBytes, 10);
  record.replace(16, 8, "ABCDEFGH");
  record.replace(24, 8, QByteArray("abcdef") + euro.left(2));
  const QByteArray before = record;
  ConfigRecordBinder binder(channelTable(), &page, record.data(), kBytes);
  binder.load();
  EXPECT_EQ(page.edit("editPadded")->text(), QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(page.edit("editTail")->text(), QStringLiteral("abcdef"));
  EXPECT_FALSE(binder.isDirty());
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record.toHex(), before.toHex());
}

TEST_F(BoundTextChannelTest, EntriesFollowAFunctionOfTheChannelAndRefuseChannelsWithoutOne) {
  struct Case {
    int channel;
    int digitalAt;  // the digital entry's offset, -1: none
    int everyAt;    // the every-channel entry's offset, -1: none
  } cases[] = {
      {4, 32, 56},   // the first digital channel
      {7, 44, 62},   // the last
      {2, -1, 52},   // analog: no digital entry
      {-1, -1, -1},  // the device itself
      {9, -1, -1},   // past both arrays
  };
  for (const Case& c : cases) {
    bind(7, c.channel);
    ChannelPage page;
    QByteArray record = randomBytes(kBytes, quint32(40 + c.channel));
    const QByteArray before = record;
    ConfigRecordBinder binder(channelTable(), &page, record.data(), kBytes);
    binder.load();
    EXPECT_EQ(page.spin("spinDigital")->isEnabled(), c.digitalAt >= 0) << c.channel;
    EXPECT_EQ(page.spin("spinEvery")->isEnabled(), c.everyAt >= 0) << c.channel;
    if (c.digitalAt >= 0) {
      EXPECT_EQ(page.spin("spinDigital")->value(),
                std::clamp<int64_t>(RecordBytes::readInt(before.constData(), kBytes, c.digitalAt, 4, true),
                                    -100000, 100000))
          << c.channel;
    }
    if (c.everyAt >= 0) {
      EXPECT_EQ(page.spin("spinEvery")->value(),
                RecordBytes::readInt(before.constData(), kBytes, c.everyAt, 2, false))
          << c.channel;
    }
    page.spin("spinDigital")->setValue(-1234);
    page.spin("spinEvery")->setValue(4321);
    ASSERT_TRUE(binder.store().ok()) << c.channel;
    QByteArray expected = before;
    if (c.digitalAt >= 0) RecordBytes::writeInt(expected.data(), kBytes, c.digitalAt, 4, -1234);
    if (c.everyAt >= 0) RecordBytes::writeInt(expected.data(), kBytes, c.everyAt, 2, 4321);
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.channel;
  }

  // A record is read for the bound channel unless it is declared read
  // whole, for the whole device.
  bind(7, 5);
  RecordTable table = channelTable();
  EXPECT_EQ(table.readChannel(DeviceConfigContext::instance()), 5);
  table.readWhole = true;
  EXPECT_EQ(table.readChannel(DeviceConfigContext::instance()), -1);
}

TEST_F(BoundTextChannelTest, ChannelByteGatesOpenOnlyOnTheirChannelsByte) {
  struct Case {
    int channel;
    char groupByte;  // record[120 + channel] where it exists
    char fieldByte;  // record[124 + channel] where it exists
    bool fieldOpen;
    bool groupOpen;
  } cases[] = {
      {1, 1, 1, true, true},    {1, 0, 0, false, false}, {1, 5, 0, false, true},
      {3, 0, 9, true, false},   {5, 1, 1, false, true},  // 124 + 5 lies past the record
      {-1, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    bind(7, c.channel);
    ChannelPage page;
    QByteArray record = randomBytes(kBytes, quint32(60 + c.channel));
    // Every other channel's switch is on: only the bound channel's byte counts.
    for (int i = 120; i < kBytes; ++i) record[i] = 1;
    if (c.channel >= 0 && 120 + c.channel < kBytes) record[120 + c.channel] = c.groupByte;
    if (c.channel >= 0 && 124 + c.channel < kBytes) record[124 + c.channel] = c.fieldByte;
    const QByteArray before = record;
    ConfigRecordBinder binder(channelTable(), &page, record.data(), kBytes);
    binder.load();
    EXPECT_EQ(!page.spin("spinGated")->isHidden(), c.fieldOpen) << c.channel;
    EXPECT_EQ(page.spin("spinGated")->isEnabled(), c.fieldOpen) << c.channel;
    EXPECT_EQ(!page.spin("spinGroup")->isHidden(), c.groupOpen) << c.channel;
    EXPECT_EQ(page.spin("spinGroup")->isEnabled(), c.groupOpen) << c.channel;
    page.spin("spinGated")->setValue(-7);
    page.spin("spinGroup")->setValue(-300);
    ASSERT_TRUE(binder.store().ok()) << c.channel;
    QByteArray expected = before;
    if (c.fieldOpen) RecordBytes::writeInt(expected.data(), kBytes, 72, 1, -7);
    if (c.groupOpen) RecordBytes::writeInt(expected.data(), kBytes, 96, 2, -300);
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.channel;
  }
}

}  // namespace
}  // namespace configtest
