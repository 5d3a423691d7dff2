// The record binding on small synthetic pages: every field kind and group
// kind, with random records to show that bytes the page does not bind - and
// bound values left alone - survive a load and a save unchanged.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>
#include <functional>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/FieldCaption.h"
#include "binding/RecordBytes.h"
#include "widgets/editors/CCheckGroupWidget.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/editors/CMyIpPartLineEdit.h"

namespace configtest {
namespace {

constexpr int kRecordBytes = 96;
const char* const kDelayMessage = "Delay must be 10 to 3000";

// One widget of every kind, named as the table names them.
class SyntheticPage : public QWidget {
 public:
  SyntheticPage() {
    auto* layout = new QVBoxLayout(this);
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(QLatin1String(name));
      layout->addWidget(w);
      return w;
    };
    auto* int8 = static_cast<QSpinBox*>(add(new QSpinBox, "spinInt8"));
    int8->setRange(-128, 127);
    static_cast<QSpinBox*>(add(new QSpinBox, "spinUInt16"))->setRange(0, 65535);
    static_cast<QSpinBox*>(add(new QSpinBox, "spinDelay"))->setRange(0, 100000);
    add(new QLineEdit, "editUInt32");
    add(new QLineEdit, "editName");
    add(new CMyIpAddrEdit, "ipAddress");
    auto* index = static_cast<QComboBox*>(add(new QComboBox, "comboIndex"));
    index->addItems({"a", "b", "c", "d"});
    auto* data = static_cast<QComboBox*>(add(new QComboBox, "comboData"));
    data->addItem("five", 5);
    data->addItem("ten", 10);
    data->addItem("twenty", 20);
    add(new QCheckBox, "switchOn");
    add(new QCheckBox, "flagBit3");
    add(new CCheckGroupWidget, "channels");
    add(new QDateTimeEdit, "dateTime");
    add(new QLineEdit, "editReadOnly");
  }
  template <typename T>
  T* w(const char* name) {
    return findChild<T*>(QLatin1String(name));
  }
};

RecordTable everyKindTable() {
  RecordTable table;
  table.type = 900;
  table.size = kRecordBytes;
  table.groups = {BoundGroup::block(
      0, {
             BoundField::integer("spinInt8", 0, FieldKind::Int8),
             BoundField::integer("spinUInt16", 2, FieldKind::UInt16),
             BoundField::integer("spinDelay", 4, FieldKind::Int32).range(10, 3000, kDelayMessage),
             BoundField::integer("editUInt32", 8, FieldKind::UInt32),
             BoundField::text("editName", 12, 8),
             BoundField::ipv4("ipAddress", 20),
             BoundField::combo("comboIndex", 24),
             BoundField::combo("comboData", 28, true, 1),
             BoundField::onOff("switchOn", 29, 1),
             BoundField::flag("flagBit3", 32, 3),
             BoundField::channelFlags("channels", 36, 16),
             BoundField::dateTime("dateTime", 52),
             BoundField::integer("editReadOnly", 76, FieldKind::Int32).readOnlyField(),
         })};
  return table;
}

QByteArray randomRecord(quint32 draw) { return randomBytes(kRecordBytes, draw); }

class RecordBinderTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 8, 0);
    bind(7, 0);
  }
};

TEST_F(RecordBinderTest, RandomRecordsSurviveALoadAndASaveWithoutEdits) {
  for (quint32 draw = 1; draw <= 20; ++draw) {
    SyntheticPage page;
    QByteArray record = randomRecord(draw);
    const QByteArray before = record;
    ConfigRecordBinder binder(everyKindTable(), &page, record.data(), int(record.size()));
    binder.load();
    EXPECT_FALSE(binder.isDirty()) << draw;
    EXPECT_TRUE(binder.store().ok()) << draw;
    EXPECT_EQ(record, before) << "draw " << draw;
  }
}

// Each edit changes exactly its field's bytes to the expected value.
TEST_F(RecordBinderTest, EveryFieldKindWritesOnlyItsOwnBytes) {
  struct Case {
    const char* name;
    std::function<void(SyntheticPage&)> edit;
    int offset;
    QByteArray bytes;
  };
  const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
  const Case cases[] = {
      {"int8", [](SyntheticPage& p) { p.w<QSpinBox>("spinInt8")->setValue(-2); }, 0, QByteArray("\xfe", 1)},
      {"uint16", [](SyntheticPage& p) { p.w<QSpinBox>("spinUInt16")->setValue(0x1234); }, 2,
       QByteArray("\x34\x12", 2)},
      {"int32", [](SyntheticPage& p) { p.w<QSpinBox>("spinDelay")->setValue(300); }, 4,
       QByteArray("\x2c\x01\x00\x00", 4)},
      {"uint32 text", [](SyntheticPage& p) { p.w<QLineEdit>("editUInt32")->setText("4294967295"); }, 8,
       QByteArray("\xff\xff\xff\xff", 4)},
      {"text", [](SyntheticPage& p) { p.w<QLineEdit>("editName")->setText("Gate"); }, 12,
       QByteArray("Gate\0\0\0\0", 8)},
      {"ipv4", [](SyntheticPage& p) { p.w<CMyIpAddrEdit>("ipAddress")->setText("192.168.0.1"); }, 20,
       QByteArray("\xc0\xa8\x00\x01", 4)},
      {"combo index", [](SyntheticPage& p) { p.w<QComboBox>("comboIndex")->setCurrentIndex(3); }, 24,
       QByteArray("\x03\x00\x00\x00", 4)},
      {"combo data", [](SyntheticPage& p) { p.w<QComboBox>("comboData")->setCurrentIndex(2); }, 28,
       QByteArray("\x14", 1)},
      {"switch on", [](SyntheticPage& p) { p.w<QCheckBox>("switchOn")->setChecked(true); }, 29,
       QByteArray("\x01", 1)},
      {"flag", [](SyntheticPage& p) { p.w<QCheckBox>("flagBit3")->setChecked(true); }, 32,
       QByteArray("\x08\x00\x00\x00", 4)},
      {"channel flags", [](SyntheticPage& p) { p.w<CCheckGroupWidget>("channels")->button(2)->click(); }, 36,
       QByteArray("\x00\x00\x01\x00\x00\x00\x00\x00", 8)},
      {"date", [when](SyntheticPage& p) { p.w<QDateTimeEdit>("dateTime")->setDateTime(when); }, 52,
       QByteArray("\xea\x07\0\0\x03\0\0\0\x04\0\0\0\x05\0\0\0\x06\0\0\0\x07\0\0\0", 24)},
  };
  for (const Case& c : cases) {
    SyntheticPage page;
    // A zero record with a valid date, so every widget can show it.
    QByteArray record(kRecordBytes, '\0');
    RecordBytes::writeInt(record.data(), kRecordBytes, 52, 4, 2020);
    RecordBytes::writeInt(record.data(), kRecordBytes, 56, 4, 1);
    RecordBytes::writeInt(record.data(), kRecordBytes, 60, 4, 1);
    RecordBytes::writeInt(record.data(), kRecordBytes, 4, 4, 100);
    const QByteArray before = record;
    ConfigRecordBinder binder(everyKindTable(), &page, record.data(), kRecordBytes);
    binder.load();
    QSignalSpy dirty(&binder, &ConfigRecordBinder::dirtyChanged);
    c.edit(page);
    EXPECT_TRUE(binder.isDirty()) << c.name;
    // The edit itself says so, once, for the dialog's mark.
    ASSERT_EQ(dirty.size(), 1) << c.name;
    EXPECT_TRUE(dirty[0][0].toBool()) << c.name;
    ASSERT_TRUE(binder.store().ok()) << c.name;
    EXPECT_EQ(record.mid(c.offset, c.bytes.size()).toHex(), c.bytes.toHex()) << c.name;
    QByteArray expected = before;
    expected.replace(c.offset, c.bytes.size(), c.bytes);
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.name << ": bytes outside the field changed";
  }
}

TEST_F(RecordBinderTest, AnEditUndoneSaysTheFormIsCleanAgainAndALoadSaysNothing) {
  SyntheticPage page;
  QByteArray record = randomRecord(3);
  ConfigRecordBinder binder(everyKindTable(), &page, record.data(), kRecordBytes);
  QSignalSpy dirty(&binder, &ConfigRecordBinder::dirtyChanged);
  binder.load();
  EXPECT_EQ(dirty.size(), 0);
  auto* name = page.w<QLineEdit>("editName");
  const QString loaded = name->text();
  name->setText(loaded + QStringLiteral("x"));
  name->setText(loaded + QStringLiteral("xy"));  // still edited: no second word
  name->setText(loaded);
  ASSERT_EQ(dirty.size(), 2);
  EXPECT_TRUE(dirty[0][0].toBool());
  EXPECT_FALSE(dirty[1][0].toBool());
  // A value the field cannot show the same (a switch stored ON as 2) is no edit either.
  auto* on = page.w<QCheckBox>("switchOn");
  on->toggle();
  on->toggle();
  EXPECT_EQ(dirty.size(), 4);
  EXPECT_FALSE(binder.isDirty());
  // Edited, then reloaded: clean without a word (the page says it).
  page.w<QComboBox>("comboIndex")->setCurrentIndex((page.w<QComboBox>("comboIndex")->currentIndex() + 1) % 4);
  ASSERT_EQ(dirty.size(), 5);
  binder.load();
  EXPECT_EQ(dirty.size(), 5);
  EXPECT_FALSE(binder.isDirty());
  // The page's own change to the record counts once it tells the binder.
  record[kRecordBytes - 1] = char(record[kRecordBytes - 1] ^ 1);
  EXPECT_EQ(dirty.size(), 5);
  binder.noteEdit();
  ASSERT_EQ(dirty.size(), 6);
  EXPECT_TRUE(dirty[5][0].toBool());
}

TEST_F(RecordBinderTest, ValuesTheFormCannotShowAreKeptUnlessEdited) {
  SyntheticPage page;
  QByteArray record(kRecordBytes, '\0');
  record[28] = 7;                                  // no combo item carries 7
  record[29] = 2;                                  // a switch stored ON as 2
  std::memcpy(record.data() + 12, "ABCDEFGH", 8);  // a name filling its field without a terminator
  const QByteArray before = record;
  ConfigRecordBinder binder(everyKindTable(), &page, record.data(), kRecordBytes);
  binder.load();
  EXPECT_EQ(page.w<QLineEdit>("editName")->text(), QStringLiteral("ABCDEFGH"));
  EXPECT_TRUE(page.w<QCheckBox>("switchOn")->isChecked());
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record.toHex(), before.toHex());
  // Switched off and on again: the stored 2 stays.
  page.w<QCheckBox>("switchOn")->setChecked(false);
  page.w<QCheckBox>("switchOn")->setChecked(true);
  EXPECT_FALSE(binder.isDirty());
}

TEST_F(RecordBinderTest, OutOfRangeValueIsRefusedWithItsMessageAndNothingIsWritten) {
  SyntheticPage page;
  QByteArray record(kRecordBytes, '\0');
  RecordBytes::writeInt(record.data(), kRecordBytes, 4, 4, 100);
  ConfigRecordBinder binder(everyKindTable(), &page, record.data(), kRecordBytes);
  binder.load();
  page.w<QSpinBox>("spinInt8")->setValue(5);
  page.w<QSpinBox>("spinDelay")->setValue(3001);
  const QByteArray before = record;
  const ConfigRecordBinder::Problem problem = binder.store();
  EXPECT_EQ(problem.widget, QStringLiteral("spinDelay"));
  EXPECT_EQ(problem.message, QString::fromLatin1(kDelayMessage));
  EXPECT_EQ(record, before);
  // A number field holding no number is refused too.
  page.w<QSpinBox>("spinDelay")->setValue(10);
  page.w<QLineEdit>("editUInt32")->setText("twelve");
  EXPECT_EQ(binder.store().widget, QStringLiteral("editUInt32"));
}

TEST_F(RecordBinderTest, AnAddressThatDoesNotParseIsRefusedNeverLeftAsItWas) {
  // An address field on a plain line edit and on the four-octet editor:
  // text that names no dotted IPv4 address stops the save with the field's
  // caption instead of going out with the old address kept.
  QWidget page;
  auto* grid = new QGridLayout(&page);
  auto* line = new QLineEdit;
  line->setObjectName(QStringLiteral("lineEditServer"));
  grid->addWidget(new QLabel(QStringLiteral("Server")), 0, 0);
  grid->addWidget(line, 0, 1);
  auto* octets = new CMyIpAddrEdit;
  octets->setObjectName(QStringLiteral("ipGateway"));
  grid->addWidget(new QLabel(QStringLiteral("Gateway")), 1, 0);
  grid->addWidget(octets, 1, 1);
  RecordTable table;
  table.type = 900;
  table.size = 8;
  table.groups = {
      BoundGroup::block(0, {BoundField::ipv4("lineEditServer", 0), BoundField::ipv4("ipGateway", 4)})};
  QByteArray record("\x0a\x00\x00\x07\xc0\xa8\x01\x01", 8);
  ConfigRecordBinder binder(table, &page, record.data(), 8);
  binder.load();
  ASSERT_EQ(line->text(), QStringLiteral("10.0.0.7"));
  const QByteArray before = record;
  for (const char* text :
       {"", "server.example.net", "10.0.0", "10.0.0.7.1", "10.0.0.256", "10..0.7", "fe80::1"}) {
    SCOPED_TRACE(text);
    line->setText(QString::fromLatin1(text));
    const ConfigRecordBinder::Problem problem = binder.store();
    EXPECT_EQ(problem.widget, QStringLiteral("lineEditServer"));
    EXPECT_EQ(problem.message, QStringLiteral("Invalid value: Server"));
    EXPECT_EQ(record, before);
  }
  line->setText(QStringLiteral("10.0.0.8"));
  // An emptied octet of the four-octet editor is no address either.
  octets->part(2)->clear();
  const ConfigRecordBinder::Problem problem = binder.store();
  EXPECT_EQ(problem.widget, QStringLiteral("ipGateway"));
  EXPECT_EQ(problem.message, QStringLiteral("Invalid value: Gateway"));
  EXPECT_EQ(record, before);
  octets->setText(QStringLiteral("192.168.1.2"));
  EXPECT_TRUE(binder.store().ok());
  EXPECT_EQ(record, QByteArray("\x0a\x00\x00\x08\xc0\xa8\x01\x02", 8));
}

TEST_F(RecordBinderTest, ATextThatMustStayWholeIsRefusedWhenLongerThanItsField) {
  // Two 8-byte fields: one may fill its field, the other keeps a terminator.
  // An account refuses by its kind, a text typed where it cannot be read
  // back by its edit; a note is cut at a character boundary.
  QWidget page;
  auto* grid = new QGridLayout(&page);
  auto* full = new QLineEdit;
  full->setObjectName(QStringLiteral("lineEditUser"));
  grid->addWidget(new QLabel(QStringLiteral("UserName")), 0, 0);
  grid->addWidget(full, 0, 1);
  auto* ended = new QLineEdit;
  ended->setObjectName(QStringLiteral("lineEditPassword"));
  grid->addWidget(new QLabel(QStringLiteral("Password")), 1, 0);
  grid->addWidget(ended, 1, 1);
  ended->setEchoMode(QLineEdit::Password);
  auto* note = new QLineEdit;
  note->setObjectName(QStringLiteral("lineEditNote"));
  grid->addWidget(new QLabel(QStringLiteral("Note")), 2, 0);
  grid->addWidget(note, 2, 1);
  RecordTable table;
  table.type = 900;
  table.size = 24;
  table.groups = {BoundGroup::block(
      0, {BoundField::account("lineEditUser", 0, 8).fullWidth(), BoundField::text("lineEditPassword", 8, 8),
          BoundField::text("lineEditNote", 16, 8)})};
  QByteArray record(24, '\0');
  ConfigRecordBinder binder(table, &page, record.data(), 24);
  binder.load();
  const QString e4(4, QChar(0x00e9));  // eight bytes in UTF-8
  const struct {
    const char* edit;
    QString text;
    bool refused;
  } cases[] = {
      {"lineEditUser", QStringLiteral("12345678"), false},
      {"lineEditUser", QStringLiteral("123456789"), true},
      {"lineEditUser", e4, false},
      {"lineEditUser", e4 + QLatin1Char('x'), true},
      {"lineEditPassword", QStringLiteral("1234567"), false},
      {"lineEditPassword", QStringLiteral("12345678"), true},
      {"lineEditPassword", e4, true},
      {"lineEditNote", QStringLiteral("12345678"), false},
      {"lineEditNote", e4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    binder.load();
    auto* edit = page.findChild<QLineEdit*>(QLatin1String(c.edit));
    edit->setText(c.text);
    const QByteArray before = record;
    const ConfigRecordBinder::Problem problem = binder.store();
    if (c.refused) {
      EXPECT_EQ(problem.widget, QLatin1String(c.edit));
      EXPECT_EQ(problem.message,
                QStringLiteral("Invalid value: ") +
                    (edit == full ? QStringLiteral("UserName") : QStringLiteral("Password")));
      EXPECT_EQ(record, before);
      continue;
    }
    EXPECT_TRUE(problem.ok());
    if (edit == note) {
      // Cut to the seven bytes before its terminator, on a character boundary.
      const QByteArray cut = c.text.toUtf8().left(c.text == e4 ? 6 : 7);
      EXPECT_EQ(record.mid(16, 8), cut + QByteArray(8 - cut.size(), '\0'));
      continue;
    }
    const int at = edit == full ? 0 : 8;
    EXPECT_EQ(record.mid(at, 8).left(int(c.text.toUtf8().size())), c.text.toUtf8());
  }
  // A full field reads back whole.
  binder.load();
  full->setText(QStringLiteral("12345678"));
  ASSERT_TRUE(binder.store().ok());
  binder.load();
  EXPECT_EQ(full->text(), QStringLiteral("12345678"));
}

TEST_F(RecordBinderTest, ReadOnlyAndGatedFieldsAreNeverWritten) {
  SyntheticPage page;
  RecordTable table = everyKindTable();
  table.groups[0].fields[1] = table.groups[0].fields[1].gated({FieldGate::Capability, 15});
  QByteArray record(kRecordBytes, '\0');
  ConfigRecordBinder binder(table, &page, record.data(), kRecordBytes);
  binder.load();
  EXPECT_TRUE(page.w<QSpinBox>("spinUInt16")->isHidden());
  EXPECT_FALSE(page.w<QLineEdit>("editReadOnly")->isEnabled());
  page.w<QSpinBox>("spinUInt16")->setValue(9);
  page.w<QLineEdit>("editReadOnly")->setText("9");
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record, QByteArray(kRecordBytes, '\0'));
  // With the capability the field shows and saves.
  m_capabilities[15] = 1;
  binder.load();
  EXPECT_FALSE(page.w<QSpinBox>("spinUInt16")->isHidden());
  page.w<QSpinBox>("spinUInt16")->setValue(9);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record[2], 9);
}

TEST_F(RecordBinderTest, ChannelFlagsShowTheChannelCountClampedToTheField) {
  SyntheticPage page;
  QByteArray record(kRecordBytes, '\0');
  record[36 + 1] = 5;  // any non-zero byte is a checked channel
  ConfigRecordBinder binder(everyKindTable(), &page, record.data(), kRecordBytes);
  addDevice(8, 64, 64);
  bind(8, 0);  // 128 channels, field of 16
  binder.load();
  auto* group = page.w<CCheckGroupWidget>("channels");
  EXPECT_EQ(group->buttonCount(), 16);
  EXPECT_TRUE(group->button(1)->isChecked());
  // A checked channel kept unedited keeps its stored byte.
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record[37], 5);
}

// A page's entry arrays: by the bound channel, and by a selector whose
// switches store the form into the entry being left.
class EntryPage : public QWidget {
 public:
  EntryPage() {
    auto* layout = new QVBoxLayout(this);
    value = new QSpinBox;
    value->setObjectName("spinValue");
    value->setRange(0, 1000);
    selector = new QComboBox;
    selector->setObjectName("comboEntry");
    selector->addItems({"0", "1", "2"});
    entryValue = new QSpinBox;
    entryValue->setObjectName("spinEntry");
    entryValue->setRange(0, 1000);
    layout->addWidget(value);
    layout->addWidget(selector);
    layout->addWidget(entryValue);
  }
  QSpinBox* value;
  QComboBox* selector;
  QSpinBox* entryValue;
};

RecordTable entryTable() {
  RecordTable table;
  table.size = 64;
  table.groups = {
      BoundGroup::channelEntries(0, 4, 4, {BoundField::integer("spinValue", 0, FieldKind::Int32)}),
      BoundGroup::selectorEntries(
          "comboEntry", 32, 8, 3,
          {BoundField::integer("spinEntry", 4, FieldKind::Int32).range(0, 500, "Too big")}),
  };
  return table;
}

TEST_F(RecordBinderTest, ChannelEntryFollowsTheBoundChannelAndIsOffOutsideTheArray) {
  struct Case {
    int channel;
    bool enabled;
    int writtenAt;  // -1: nothing written
  } cases[] = {{0, true, 0}, {2, true, 8}, {3, true, 12}, {-1, false, -1}, {4, false, -1}};
  for (const Case& c : cases) {
    EntryPage page;
    QByteArray record(64, '\0');
    for (int i = 0; i < 4; ++i) RecordBytes::writeInt(record.data(), 64, 4 * i, 4, 10 + i);
    const QByteArray before = record;
    bind(7, c.channel);
    ConfigRecordBinder binder(entryTable(), &page, record.data(), 64);
    binder.load();
    EXPECT_EQ(page.value->isEnabled(), c.enabled) << c.channel;
    if (c.enabled) { EXPECT_EQ(page.value->value(), 10 + c.channel); }
    page.value->setValue(99);
    ASSERT_TRUE(binder.store().ok());
    QByteArray expected = before;
    if (c.writtenAt >= 0) RecordBytes::writeInt(expected.data(), 64, c.writtenAt, 4, 99);
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.channel;
  }
}

TEST_F(RecordBinderTest, SelectorSwitchStoresTheEntryLeftAndRefusesABadValue) {
  EntryPage page;
  QByteArray record(64, '\0');
  for (int i = 0; i < 3; ++i) RecordBytes::writeInt(record.data(), 64, 32 + 8 * i + 4, 4, 100 + i);
  ConfigRecordBinder binder(entryTable(), &page, record.data(), 64);
  binder.load();
  EXPECT_EQ(page.entryValue->value(), 100);
  page.entryValue->setValue(400);
  page.selector->setCurrentIndex(2);
  EXPECT_EQ(RecordBytes::readInt(record.constData(), 64, 36, 4, true), 400);
  EXPECT_EQ(page.entryValue->value(), 102);
  EXPECT_TRUE(binder.isDirty());
  page.entryValue->setValue(402);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(RecordBytes::readInt(record.constData(), 64, 52, 4, true), 402);
  EXPECT_EQ(RecordBytes::readInt(record.constData(), 64, 44, 4, true), 101);  // entry 1 untouched
  // A value out of range keeps the selector on its entry.
  QString problem;
  QObject::connect(&binder, &ConfigRecordBinder::problemFound,
                   [&](const QString& w, const QString&) { problem = w; });
  page.entryValue->setValue(900);
  page.selector->setCurrentIndex(0);
  EXPECT_EQ(page.selector->currentIndex(), 2);
  EXPECT_EQ(problem, QStringLiteral("spinEntry"));
  EXPECT_EQ(RecordBytes::readInt(record.constData(), 64, 52, 4, true), 402);
}

// Entries of different parts chosen by the selector item's data: an
// enable byte in each of three entries, and a limit that only entry 1 has,
// far from its enable byte.
RecordTable itemDataTable() {
  RecordTable table;
  table.size = 32;
  table.groups = {
      BoundGroup::entriesByItemData("comboEntry", {0, 4, 8}, 1,
                                    {BoundField::integer("spinValue", 0, FieldKind::UInt8)})
          .droppingEditOnSwitch(),
      BoundGroup::entriesByItemData("comboEntry", {-1, 16, -1}, 4,
                                    {BoundField::integer("spinEntry", 0, FieldKind::Int32)})
          .droppingEditOnSwitch(),
  };
  return table;
}

TEST_F(RecordBinderTest, EntriesChosenByItemDataSitWhereTheirTableSaysAndASwitchDropsTheEdit) {
  EntryPage page;
  page.selector->clear();
  page.selector->addItem(QStringLiteral("one"), 1);
  page.selector->addItem(QStringLiteral("zero"), 0);
  page.selector->addItem(QStringLiteral("no entry"));
  page.selector->addItem(QStringLiteral("past the table"), 3);
  QByteArray record = randomBytes(32, 3);
  for (int at : {0, 4, 8}) record[at] = char(at + 1);
  RecordBytes::writeInt(record.data(), 32, 16, 4, 45);
  const QByteArray loaded = record;
  ConfigRecordBinder binder(itemDataTable(), &page, record.data(), 32);
  binder.load();
  EXPECT_EQ(page.value->value(), 5);
  EXPECT_EQ(page.entryValue->value(), 45);
  EXPECT_TRUE(page.entryValue->isEnabled());
  // Edited, then left for entry 0, which has no limit: both edits go.
  page.value->setValue(77);
  page.entryValue->setValue(99);
  page.selector->setCurrentIndex(1);
  EXPECT_EQ(record.toHex(), loaded.toHex());
  EXPECT_EQ(page.value->value(), 1);
  EXPECT_FALSE(page.entryValue->isEnabled());
  page.value->setValue(9);
  ASSERT_TRUE(binder.store().ok());
  QByteArray expected = loaded;
  expected[0] = 9;
  EXPECT_EQ(record.toHex(), expected.toHex());
  // An item without data, or one past the table, has no entry: nothing shown, nothing written.
  for (int index : {2, 3}) {
    std::memcpy(record.data(), loaded.constData(), 32);  // the binder holds this buffer
    binder.load();
    page.selector->setCurrentIndex(index);
    EXPECT_FALSE(page.value->isEnabled()) << index;
    page.value->setValue(3);
    ASSERT_TRUE(binder.store().ok());
    EXPECT_EQ(record.toHex(), loaded.toHex()) << index;
    page.selector->setCurrentIndex(0);
  }
  // An empty selector: no entry either.
  page.selector->clear();
  std::memcpy(record.data(), loaded.constData(), 32);
  binder.load();
  page.value->setValue(4);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record.toHex(), loaded.toHex());
}

// A block edited by a widget of its own (a schedule editor, a sub-form).
class BlockEditor : public QWidget, public IRecordBlockEditor {
 public:
  void loadBlock(const char* block, int size) override { bytes = QByteArray(block, size); }
  void storeBlock(char* block, int size) const override {
    std::memcpy(block, bytes.constData(), size_t(std::min<int>(size, int(bytes.size()))));
  }
  QByteArray bytes;
};

TEST_F(RecordBinderTest, EditorBlockGetsItsBytesAndWritesThemBack) {
  QWidget page;
  auto* editor = new BlockEditor;
  editor->setParent(&page);
  editor->setObjectName("schedule");
  RecordTable table;
  table.size = 32;
  table.groups = {BoundGroup::editorBlock("schedule", 8, 16)};
  QByteArray record = randomRecord(3).left(32);
  const QByteArray before = record;
  ConfigRecordBinder binder(table, &page, record.data(), 32);
  binder.load();
  EXPECT_EQ(editor->bytes, before.mid(8, 16));
  EXPECT_FALSE(binder.isDirty());
  editor->bytes[0] = char(editor->bytes[0] ^ 0x5a);
  EXPECT_TRUE(binder.isDirty());
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record.left(8), before.left(8));
  EXPECT_EQ(record.mid(24), before.mid(24));
  EXPECT_EQ(record[8], char(before[8] ^ 0x5a));
}

TEST_F(RecordBinderTest, ATableReachingPastTheRecordNeverTouchesMemoryOutsideIt) {
  SyntheticPage page;
  QByteArray storage(kRecordBytes + 8, '\x77');
  // The binder sees a record shorter than the table's last fields.
  ConfigRecordBinder binder(everyKindTable(), &page, storage.data(), 40);
  binder.load();
  EXPECT_FALSE(page.w<QDateTimeEdit>("dateTime")->isEnabled());
  page.w<QDateTimeEdit>("dateTime")->setDateTime(QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
  page.w<QSpinBox>("spinInt8")->setValue(1);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(storage.mid(40), QByteArray(kRecordBytes + 8 - 40, '\x77'));
  EXPECT_EQ(storage[0], 1);
}

// A page whose combos take their items from the record, a clock bound as a
// date and a time of its own, and a button opening a sub-form on a block.
class ListedPage : public QWidget {
 public:
  ListedPage() {
    auto* layout = new QVBoxLayout(this);
    auto add = [&](QWidget* w, const char* name) {
      w->setObjectName(QLatin1String(name));
      layout->addWidget(w);
    };
    add(names = new QComboBox, "comboNames");
    add(known = new QComboBox, "comboKnown");
    add(day = new QDateEdit, "editDay");
    add(clock = new QTimeEdit, "editClock");
    opener = new QToolButton;
    // Restyled: the table finds it by its form name.
    add(opener, "WhiteToolButton");
    opener->setProperty(ConfigRecordBinder::kFormNameProperty, QStringLiteral("buttonMore"));
  }
  QComboBox* names;
  QComboBox* known;
  QDateEdit* day;
  QTimeEdit* clock;
  QToolButton* opener;
};

// Listed record: count at 0, three 8-byte names at 4; date at 28, time at 40;
// the combos' bytes at 56 and 57; a 4-byte block at 60.
constexpr int kListedBytes = 64;

int knownName(const QString& name) {
  const QStringList known = {"Alpha", "Beta", "Gamma"};
  return int(known.indexOf(name)) * 10;  // -10 for an unknown name: left out
}

// Edits its block's first byte; the test sets what OK stores.
class ByteDialog : public QDialog, public IRecordBlockEditor {
 public:
  explicit ByteDialog(QWidget* parent) : QDialog(parent) { setObjectName("byteDialog"); }
  void loadBlock(const char* block, int size) override { shown = QByteArray(block, size); }
  void storeBlock(char* block, int) const override { block[0] = value; }
  QByteArray shown;
  char value = 0;
};

RecordTable listedTable() {
  RecordItemList list;
  list.countAt = 0;
  list.firstAt = 4;
  list.stride = 8;
  list.capacity = 3;
  RecordItemList mapped = list;
  mapped.valueOf = [](const QString& name) { return knownName(name) < 0 ? -1 : knownName(name); };
  RecordTable table;
  table.size = kListedBytes;
  table.groups = {
      BoundGroup::block(
          0, {BoundField::combo("comboNames", 56, false, 1).listedIn(list),
              BoundField::combo("comboKnown", 57, true, 1).listedIn(mapped),
              BoundField::date("editDay", 28).liveField(), BoundField::time("editClock", 40).liveField()}),
      BoundGroup::subForm("buttonMore", 60, 4,
                          [](QWidget* parent) -> QDialog* { return new ByteDialog(parent); }),
  };
  return table;
}

QByteArray listedRecord(int count, std::initializer_list<const char*> names) {
  QByteArray r(kListedBytes, '\0');
  RecordBytes::writeInt(r.data(), kListedBytes, 0, 4, count);
  int at = 4;
  for (const char* name : names) {
    RecordBytes::writeText(r.data(), kListedBytes, at, 8, QString::fromLatin1(name));
    at += 8;
  }
  const int clock[] = {2026, 2, 28, 23, 59, 30};
  for (int i = 0; i < 3; ++i) RecordBytes::writeInt(r.data(), kListedBytes, 28 + 4 * i, 4, clock[i]);
  for (int i = 0; i < 3; ++i) RecordBytes::writeInt(r.data(), kListedBytes, 40 + 4 * i, 4, clock[3 + i]);
  return r;
}

TEST_F(RecordBinderTest, CombosListedInTheRecordAreRefilledOnEveryLoad) {
  struct Case {
    const char* what;
    int count;
    std::initializer_list<const char*> names;
    int storedIndex;
    int storedData;
    QStringList items;
    QStringList knownItems;
    int shownIndex;      // comboNames
    QString shownKnown;  // comboKnown
  } cases[] = {
      {"all listed",
       3,
       {"Alpha", "Delta", "Gamma"},
       2,
       20,
       {"Alpha", "Delta", "Gamma"},
       {"Alpha", "Gamma"},
       2,
       "Gamma"},
      {"count past the room",
       1000,
       {"Alpha", "Beta", "Gamma"},
       1,
       10,
       {"Alpha", "Beta", "Gamma"},
       {"Alpha", "Beta", "Gamma"},
       1,
       "Beta"},
      {"negative count", -5, {"Alpha"}, 0, 0, {}, {}, -1, ""},
      {"no known name", 2, {"Delta", "Omega"}, 1, 20, {"Delta", "Omega"}, {}, 1, ""},
      {"stored value not listed", 2, {"Alpha", "Beta"}, 7, 20, {"Alpha", "Beta"}, {"Alpha", "Beta"}, -1, ""},
  };
  ListedPage page;
  for (const Case& c : cases) {
    QByteArray record = listedRecord(c.count, c.names);
    record[56] = char(c.storedIndex);
    record[57] = char(c.storedData);
    const QByteArray before = record;
    ConfigRecordBinder binder(listedTable(), &page, record.data(), kListedBytes);
    binder.load();
    QStringList items, knownItems;
    for (int i = 0; i < page.names->count(); ++i) items << page.names->itemText(i);
    for (int i = 0; i < page.known->count(); ++i) knownItems << page.known->itemText(i);
    EXPECT_EQ(items, c.items) << c.what;
    EXPECT_EQ(knownItems, c.knownItems) << c.what;
    EXPECT_EQ(page.names->currentIndex(), c.shownIndex) << c.what;
    EXPECT_EQ(page.known->currentText(), c.shownKnown) << c.what;
    // Shown values the list cannot hold, and lists with nothing to choose,
    // keep the stored bytes when the operator leaves them alone.
    ASSERT_TRUE(binder.store().ok()) << c.what;
    EXPECT_EQ(record.toHex(), before.toHex()) << c.what;
  }
  // Picking an item stores its index or its data.
  QByteArray record = listedRecord(3, {"Alpha", "Delta", "Gamma"});
  ConfigRecordBinder binder(listedTable(), &page, record.data(), kListedBytes);
  binder.load();
  page.names->setCurrentIndex(1);
  page.known->setCurrentIndex(1);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record[56], 1);
  EXPECT_EQ(record[57], 20);
}

// Names stored as text: count at 0, three 8-byte names at 4, the listed
// combo's name (6 bytes) at 28, the own-items combo's (6 bytes) at 34, the
// rest bytes no field binds.
constexpr int kNamedBytes = 48;

RecordTable namedTable() {
  RecordItemList list;
  list.countAt = 0;
  list.firstAt = 4;
  list.stride = 8;
  list.capacity = 3;
  RecordTable table;
  table.size = kNamedBytes;
  table.groups = {BoundGroup::block(0, {BoundField::comboText("comboNames", 28, 6).listedIn(list),
                                        BoundField::comboText("comboKnown", 34, 6)})};
  return table;
}

TEST_F(RecordBinderTest, CombosStoringANameFindItInTheRecordsListAndKeepOneNoItemHas) {
  struct Case {
    const char* what;
    std::initializer_list<const char*> names;
    QByteArray stored;  // the field's 6 bytes
    QStringList items;
    QString shown;
  } cases[] = {
      {"listed", {"Alpha", "Beta", "Gamma"}, QByteArray("Beta\0\0", 6), {"Alpha", "Beta", "Gamma"}, "Beta"},
      // No item has the stored name: none shows (never a setting the device
      // does not hold).
      {"not listed", {"Alpha", "Beta", "Gamma"}, QByteArray("Omega\0", 6), {"Alpha", "Beta", "Gamma"}, ""},
      // A name filling the field without a terminator is read bounded; one
      // longer than the field could never be stored and is not offered.
      {"full field", {"Alpha", "Delta12", "Gamma5"}, QByteArray("Gamma5", 6), {"Alpha"}, ""},
      {"empty list", {}, QByteArray("Beta\0\0", 6), {}, ""},
  };
  for (const Case& c : cases) {
    ListedPage page;
    page.known->addItems({"North", "South"});
    QByteArray record = randomBytes(kNamedBytes, 5);
    RecordBytes::writeInt(record.data(), kNamedBytes, 0, 4, int(c.names.size()));
    int at = 4;
    for (const char* name : c.names) {
      RecordBytes::writeText(record.data(), kNamedBytes, at, 8, QString::fromLatin1(name),
                             RecordBytes::TextFill::FullWidth);
      at += 8;
    }
    record.replace(28, 6, c.stored);
    record.replace(34, 6, QByteArray("South\0", 6));
    const QByteArray before = record;
    ConfigRecordBinder binder(namedTable(), &page, record.data(), kNamedBytes);
    binder.load();
    QStringList items;
    for (int i = 0; i < page.names->count(); ++i) items << page.names->itemText(i);
    EXPECT_EQ(items, c.items) << c.what;
    EXPECT_EQ(page.names->currentText(), c.shown) << c.what;
    EXPECT_EQ(page.known->currentText(), QStringLiteral("South")) << c.what;
    // Left alone, the stored name stays, matched or not.
    ASSERT_TRUE(binder.store().ok()) << c.what;
    EXPECT_EQ(record.toHex().toStdString(), before.toHex().toStdString()) << c.what;
  }
  // Picking stores the name, terminated and zero-filled, and nothing else.
  ListedPage page;
  page.known->addItems({"North", "South", "Far-eastern"});
  QByteArray record = randomBytes(kNamedBytes, 6);
  RecordBytes::writeInt(record.data(), kNamedBytes, 0, 4, 3);
  for (int i = 0; i < 3; ++i)
    RecordBytes::writeText(record.data(), kNamedBytes, 4 + 8 * i, 8,
                           QStringList{"Alpha", "Beta", "Gamma"}[i]);
  record.replace(28, 6, QByteArray("Beta\0\0", 6));
  record.replace(34, 6, QByteArray("South\0", 6));
  QByteArray expected = record;
  ConfigRecordBinder binder(namedTable(), &page, record.data(), kNamedBytes);
  binder.load();
  page.names->setCurrentText(QStringLiteral("Gamma"));
  page.known->setCurrentText(QStringLiteral("North"));
  ASSERT_TRUE(binder.store().ok());
  expected.replace(28, 6, QByteArray("Gamma\0", 6));
  expected.replace(34, 6, QByteArray("North\0", 6));
  EXPECT_EQ(record.toHex().toStdString(), expected.toHex().toStdString());
  // A name of its own too long for the field is refused, never cut.
  page.known->setCurrentText(QStringLiteral("Far-eastern"));
  EXPECT_EQ(binder.store().widget, QStringLiteral("comboKnown"));
  EXPECT_EQ(record.toHex().toStdString(), expected.toHex().toStdString());
}

TEST_F(RecordBinderTest, LiveDateAndTimeAreAlwaysSentButNeverCountAsAnEdit) {
  ListedPage page;
  QByteArray record = listedRecord(0, {});
  ConfigRecordBinder binder(listedTable(), &page, record.data(), kListedBytes);
  binder.load();
  EXPECT_EQ(page.day->date(), QDate(2026, 2, 28));
  EXPECT_EQ(page.clock->time(), QTime(23, 59, 30));
  // The clock moves on: no edit, yet a save sends what is shown.
  page.day->setDate(QDate(2026, 3, 1));
  page.clock->setTime(QTime(0, 0, 5));
  EXPECT_FALSE(binder.isDirty());
  ASSERT_TRUE(binder.store().ok());
  const auto word = [&](int at) {
    return RecordBytes::readInt(record.constData(), kListedBytes, at, 4, true);
  };
  EXPECT_EQ(word(28), 2026);
  EXPECT_EQ(word(32), 3);
  EXPECT_EQ(word(36), 1);
  EXPECT_EQ(word(40), 0);
  EXPECT_EQ(word(44), 0);
  EXPECT_EQ(word(48), 5);
  EXPECT_EQ(word(52), 0);  // the word after the time stays

  // A record whose date or time does not exist leaves its field disabled and unwritten.
  const struct {
    int at;
    int value;
    const char* widget;
  } garbage[] = {{32, 13, "editDay"}, {36, 0, "editDay"}, {40, 24, "editClock"}, {44, -1, "editClock"}};
  for (const auto& g : garbage) {
    QByteArray bad = listedRecord(0, {});
    RecordBytes::writeInt(bad.data(), kListedBytes, g.at, 4, g.value);
    const QByteArray before = bad;
    ConfigRecordBinder badBinder(listedTable(), &page, bad.data(), kListedBytes);
    badBinder.load();
    EXPECT_FALSE(page.findChild<QWidget*>(QLatin1String(g.widget))->isEnabled()) << g.at;
    ASSERT_TRUE(badBinder.store().ok());
    EXPECT_EQ(bad.toHex(), before.toHex()) << g.at;
  }
  // A date that exists but lies outside what the edit shows (year 1200) is
  // clamped on screen: it is sent only once the operator changes it.
  QByteArray early = listedRecord(0, {});
  RecordBytes::writeInt(early.data(), kListedBytes, 28, 4, 1200);
  const QByteArray before = early;
  ConfigRecordBinder earlyBinder(listedTable(), &page, early.data(), kListedBytes);
  earlyBinder.load();
  EXPECT_NE(page.day->date().year(), 1200);
  ASSERT_TRUE(earlyBinder.store().ok());
  EXPECT_EQ(early.toHex(), before.toHex());
  page.day->setDate(QDate(2026, 1, 2));
  EXPECT_TRUE(earlyBinder.isDirty());
  ASSERT_TRUE(earlyBinder.store().ok());
  EXPECT_EQ(RecordBytes::readInt(early.constData(), kListedBytes, 28, 4, true), 2026);
}

TEST_F(RecordBinderTest, SubFormEditsACopyThatOnlyOkWritesBack) {
  ListedPage page;
  QByteArray record = listedRecord(0, {});
  record[60] = 'a';
  ConfigRecordBinder binder(listedTable(), &page, record.data(), kListedBytes);
  binder.load();
  // The page's own rule on the block runs before the dialog takes its copy.
  QObject::connect(&binder, &ConfigRecordBinder::subFormOpening, [&](const QString& opener) {
    EXPECT_EQ(opener, QStringLiteral("buttonMore"));
    record[61] = 'r';
  });
  QSignalSpy closed(&binder, &ConfigRecordBinder::subFormClosed);
  struct Case {
    bool accept;
    char first;  // record[60] afterwards
  } cases[] = {{false, 'a'}, {true, 'z'}};
  for (const Case& c : cases) {
    page.opener->click();
    auto* dialog = dynamic_cast<ByteDialog*>(binder.subForm());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->shown, QByteArray("ar\0\0", 4));
    // A second click raises the open one instead of opening another.
    page.opener->click();
    EXPECT_EQ(binder.subForm(), dialog);
    dialog->value = 'z';
    c.accept ? dialog->accept() : dialog->reject();
    EXPECT_EQ(record[60], c.first) << c.accept;
    EXPECT_EQ(record[61], 'r');
    EXPECT_EQ(binder.subForm(), nullptr);
    // The opening rule's byte stays even after Cancel: the form is changed.
    EXPECT_TRUE(binder.isDirty());
  }
  ASSERT_EQ(closed.size(), 2);
  EXPECT_FALSE(closed[0][1].toBool());
  EXPECT_TRUE(closed[1][1].toBool());
}

TEST_F(RecordBinderTest, SubFormOfABlockPastTheRecordNeverOpens) {
  ListedPage page;
  QByteArray record(62, '\0');  // the block at 60 needs 64 bytes
  ConfigRecordBinder binder(listedTable(), &page, record.data(), int(record.size()));
  binder.load();
  page.opener->click();
  EXPECT_EQ(binder.subForm(), nullptr);
  EXPECT_EQ(record, QByteArray(62, '\0'));
}

TEST_F(RecordBinderTest, ButtonGroupStoresTheCheckedIdAndKeepsAValueNoButtonHas) {
  QWidget page;
  auto* group = new QButtonGroup(&page);
  for (int id : {2, 1, 0}) {
    auto* radio = new QRadioButton(&page);
    radio->setObjectName(QStringLiteral("mode%1").arg(id));
    group->addButton(radio, id);
  }
  RecordTable table;
  table.size = 16;
  table.groups = {BoundGroup::block(4, {BoundField::integer("mode2", 4, FieldKind::ButtonGroupId)})};
  struct Case {
    int stored;
    int clicked;  // -1: none
    int checkedAfterLoad;
    int saved;
  } cases[] = {
      {1, -1, 1, 1},  {0, 2, 0, 2},
      {2, 1, 2, 1},   {7, -1, -1, 7},  // no button has 7: none is checked, the value is kept
      {-3, 0, -1, 0},
  };
  group->button(1)->setChecked(true);
  for (const Case& c : cases) {
    QByteArray record = randomRecord(c.stored + 50).left(16);
    RecordBytes::writeInt(record.data(), 16, 8, 4, c.stored);
    const QByteArray before = record;
    ConfigRecordBinder binder(table, &page, record.data(), 16);
    binder.load();
    EXPECT_EQ(group->checkedId(), c.checkedAfterLoad) << c.stored;
    EXPECT_FALSE(binder.isDirty()) << c.stored;
    if (c.clicked >= 0) group->button(c.clicked)->click();
    ASSERT_TRUE(binder.store().ok());
    QByteArray expected = before;
    RecordBytes::writeInt(expected.data(), 16, 8, 4, c.saved);
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.stored;
  }
}

// What a refusal calls a field: its accessible name, its buddy label, the
// label before it in its grid row (also when it sits in a box of that row)
// or in its box; else its object name.
TEST_F(RecordBinderTest, FieldCaptionNamesAFieldAsItsPageShowsIt) {
  QWidget page;
  auto* grid = new QGridLayout(&page);
  auto* gridField = new QLineEdit;
  grid->addWidget(new QLabel(QStringLiteral("Standby Time")), 0, 0);
  grid->addWidget(gridField, 0, 1);
  auto* boxed = new QLineEdit;
  auto* row = new QHBoxLayout;
  row->addWidget(boxed);
  row->addWidget(new QLabel(QStringLiteral("Minutes")));
  grid->addWidget(new QLabel(QStringLiteral("Pre-record:")), 1, 0);
  grid->addLayout(row, 1, 1);
  auto* inBox = new QLineEdit;
  auto* box = new QHBoxLayout;
  box->addWidget(new QLabel(QStringLiteral("&Length")));
  box->addWidget(inBox);
  grid->addLayout(box, 2, 0, 1, 2);
  auto* buddied = new QSpinBox(&page);
  auto* buddy = new QLabel(QStringLiteral("Delay"), &page);
  buddy->setBuddy(buddied);
  auto* named = new QSpinBox(&page);
  named->setAccessibleName(QStringLiteral("Record length"));
  auto* bare = new QSpinBox(&page);
  bare->setObjectName(QStringLiteral("spinBoxBare"));
  const std::pair<QWidget*, const char*> cases[] = {{gridField, "Standby Time"}, {boxed, "Pre-record"},
                                                    {inBox, "Length"},           {buddied, "Delay"},
                                                    {named, "Record length"},    {bare, "spinBoxBare"}};
  for (const auto& [field, caption] : cases)
    EXPECT_EQ(FieldCaption::of(field), QLatin1String(caption)) << caption;
}

}  // namespace
}  // namespace configtest
