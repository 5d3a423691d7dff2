// Blocks whose place moves with the bound channel or a list's row, lists
// without a count word (the filled slots, kept from slot 0 on) with rows
// deleted by their check column, listed names shown under another text, and
// a selector that drops the unsaved edit of the entry it leaves: on small
// synthetic pages.
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"

namespace configtest {
namespace {

QWidget* named(QWidget* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

QSpinBox* spin(const char* name) {
  auto* box = new QSpinBox;
  box->setObjectName(QLatin1String(name));
  box->setRange(0, 100000);
  return box;
}

// Edits its block's first int32; the test sets what OK stores.
class WordDialog : public QDialog, public IRecordBlockEditor {
 public:
  explicit WordDialog(QWidget* parent) : QDialog(parent) {}
  void loadBlock(const char* block, int size) override {
    shown = RecordBytes::readInt(block, size, 0, 4, true);
  }
  void storeBlock(char* block, int size) const override { RecordBytes::writeInt(block, size, 0, 4, value); }
  int64_t shown = -1;
  int value = 0;
};

class BoundMovingListTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    bind(7, 0);
  }
  static int64_t word(const QByteArray& record, int at) {
    return RecordBytes::readInt(record.constData(), int(record.size()), at, 4, true);
  }
  static void put(QByteArray& record, int at, int value) {
    RecordBytes::writeInt(record.data(), int(record.size()), at, 4, value);
  }
};

// A face block of 12 bytes per channel at 40 + 12·c, its first word shown,
// and a sub-form on its last 4 bytes; a record of 100 bytes holds channels
// 0 to 4 only.
constexpr int kMovingBytes = 100;
int faceBlock(const DeviceConfigContext& context, int) {
  return context.channel < 0 ? -1 : 40 + 12 * context.channel;
}
int faceExtra(const DeviceConfigContext& context, int) {
  return context.channel < 0 ? -1 : 40 + 12 * context.channel + 8;
}

TEST_F(BoundMovingListTest, ABlockThatMovesWithTheChannelIsShownSavedAndCopiedWhereTheChannelHasIt) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  QSpinBox* value = spin("spinFace");
  layout->addWidget(value);
  auto* opener = static_cast<QPushButton*>(named(new QPushButton("More"), "buttonFace"));
  layout->addWidget(opener);
  RecordTable table;
  table.size = kMovingBytes;
  table.readWhole = true;
  table.groups = {
      BoundGroup::block(0, {BoundField::integer("spinFace", 0, FieldKind::Int32)}).movingWith(faceBlock),
      BoundGroup::subForm("buttonFace", 0, 4,
                          [](QWidget* parent) -> QDialog* { return new WordDialog(parent); })
          .movingWith(faceExtra),
  };
  QByteArray record = randomBytes(kMovingBytes, 11);
  for (int c = 0; c < 5; ++c) {
    put(record, 40 + 12 * c, 500 + c);
    put(record, 48 + 12 * c, 900 + c);
  }
  ConfigRecordBinder binder(table, &page, record.data(), kMovingBytes);
  struct Case {
    int channel;
    bool shown;
    int at;
  } cases[] = {{0, true, 40}, {2, true, 64}, {4, true, 88}, {5, false, -1}, {-1, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    bind(7, c.channel);
    binder.load();
    EXPECT_EQ(binder.groupBase(0), c.at);
    EXPECT_EQ(value->isEnabled(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(value->value(), 500 + c.channel);
    value->setValue(700 + c.channel);
    const QByteArray before = record;
    ASSERT_TRUE(binder.store().ok());
    // Only the bound channel's word changed.
    QByteArray expected = before;
    put(expected, c.at, 700 + c.channel);
    EXPECT_EQ(record.toHex(), expected.toHex());
    // The sub-form opens on the bound channel's block and writes it back there.
    opener->click();
    auto* dialog = dynamic_cast<WordDialog*>(binder.subForm());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->shown, 900 + c.channel);
    dialog->value = 300 + c.channel;
    dialog->accept();
    EXPECT_EQ(word(record, c.at + 8), 300 + c.channel);
  }
  // A copy puts the bound channel's settings into the other channels' blocks.
  bind(7, 1);
  binder.load();
  value->setValue(4242);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(binder.copyChannelEntries({0, 3, 5}), 2);
  EXPECT_EQ(word(record, 40), 4242);
  EXPECT_EQ(word(record, 76), 4242);
  // The sub-form's block went along whole.
  EXPECT_EQ(word(record, 48), 901);
  EXPECT_EQ(word(record, 84), 901);
}

// Up to 4 entries of 8 bytes at 8 (count at 4): a name; each entry's
// schedule word lives apart, at 48 + 4·row.
constexpr int kRowBytes = 64;
int scheduleOfRow(const DeviceConfigContext&, int row) { return 48 + 4 * row; }

TEST_F(BoundMovingListTest, ABlockThatMovesWithAListRowGoesAlongWithTheEntryShown) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* view = static_cast<QListWidget*>(named(new QListWidget, "listRules"));
  auto* name = static_cast<QLineEdit*>(named(new QLineEdit, "editRule"));
  QSpinBox* schedule = spin("spinSchedule");
  for (QWidget* w :
       {static_cast<QWidget*>(view), static_cast<QWidget*>(name), static_cast<QWidget*>(schedule)})
    layout->addWidget(w);
  RecordTable table;
  table.size = kRowBytes;
  table.groups = {
      BoundGroup::entryList({"listRules", nullptr, nullptr, nullptr}, 4, 8, 8, 4,
                            {BoundField::text("editRule", 0, 8)}),
      BoundGroup::block(0, {BoundField::integer("spinSchedule", 0, FieldKind::Int32)})
          .movingWith(scheduleOfRow, "listRules"),
  };
  QByteArray record(kRowBytes, '\0');
  put(record, 4, 3);
  for (int row = 0; row < 3; ++row) {
    RecordBytes::writeText(record.data(), kRowBytes, 8 + 8 * row, 8, QStringLiteral("rule%1").arg(row));
    put(record, 48 + 4 * row, 10 + row);
  }
  ConfigRecordBinder binder(table, &page, record.data(), kRowBytes);
  binder.load();
  EXPECT_EQ(schedule->value(), 10);
  schedule->setValue(99);
  view->setCurrentRow(2);
  // The edit went into row 0's word; row 2's word shows.
  EXPECT_EQ(word(record, 48), 99);
  EXPECT_EQ(schedule->value(), 12);
  EXPECT_EQ(name->text(), QStringLiteral("rule2"));
  view->setCurrentRow(0);
  EXPECT_EQ(schedule->value(), 99);
  EXPECT_TRUE(binder.isDirty());
}

// A list without a count word: an enable byte, three bytes kept as read,
// then 6 IPv4 slots.
constexpr int kSlotsBytes = 4 + 6 * 4;
const char* const kAddresses[] = {"10.0.0.1", nullptr, "10.0.0.3", nullptr, nullptr, "10.0.0.6"};

class SlotPage : public QWidget {
 public:
  SlotPage() {
    auto* layout = new QVBoxLayout(this);
    view = static_cast<QTableWidget*>(named(new QTableWidget(0, 2), "tableHosts"));
    address = static_cast<QLineEdit*>(named(new QLineEdit, "editAddress"));
    add = static_cast<QPushButton*>(named(new QPushButton("Add"), "btnAdd"));
    remove = static_cast<QPushButton*>(named(new QPushButton("Delete"), "btnDelete"));
    for (QWidget* w : {static_cast<QWidget*>(view), static_cast<QWidget*>(address),
                       static_cast<QWidget*>(add), static_cast<QWidget*>(remove)})
      layout->addWidget(w);
  }
  QStringList rows() const {
    QStringList texts;
    for (int i = 0; i < view->rowCount(); ++i)
      texts << view->item(i, 0)->text() + QLatin1Char(' ') + view->item(i, 1)->text();
    return texts;
  }
  void check(int row) { view->item(row, 0)->setCheckState(Qt::Checked); }
  QTableWidget* view;
  QLineEdit* address;
  QPushButton* add;
  QPushButton* remove;
};

RecordTable slotTable() {
  RecordTable table;
  table.size = kSlotsBytes;
  table.groups = {BoundGroup::entryList({"tableHosts", "btnAdd", "btnDelete", "At most 6 hosts"}, -1, 4, 4, 6,
                                        {BoundField::ipv4("editAddress", 0)})};
  return table;
}

QByteArray slotRecord() {
  QByteArray record(kSlotsBytes, '\0');
  record[0] = 1;
  record[1] = 'x';
  record[3] = 'z';
  for (int i = 0; i < 6; ++i) {
    quint32 host = 0;
    if (kAddresses[i] && RecordBytes::parseIpv4(QString::fromLatin1(kAddresses[i]), &host))
      RecordBytes::writeIpv4(record.data(), kSlotsBytes, 4 + 4 * i, host);
  }
  return record;
}

QString slotText(const QByteArray& record, int slot) {
  return RecordBytes::readIpv4(record.constData(), int(record.size()), 4 + 4 * slot);
}

TEST_F(BoundMovingListTest, AListWithoutACountHoldsItsFilledSlotsFromSlotZeroOn) {
  SlotPage page;
  QByteArray record = slotRecord();
  ConfigRecordBinder binder(slotTable(), &page, record.data(), kSlotsBytes);
  binder.load();
  EXPECT_EQ(page.rows(), QStringList({"1 10.0.0.1", "2 10.0.0.3", "3 10.0.0.6"}));
  EXPECT_EQ(slotText(record, 1), QStringLiteral("10.0.0.3"));
  EXPECT_EQ(slotText(record, 2), QStringLiteral("10.0.0.6"));
  EXPECT_EQ(record.mid(16).toHex(), QByteArray(12, '\0').toHex());
  EXPECT_EQ(record.left(4), QByteArray("\x01x\0z", 4));
  EXPECT_FALSE(binder.isDirty());

  // An added entry counts while it is shown; left empty, a save drops it.
  page.add->click();
  EXPECT_EQ(page.view->rowCount(), 4);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(page.view->rowCount(), 3);
  page.add->click();
  page.address->setText("10.0.0.9");
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(page.rows(), QStringList({"1 10.0.0.1", "2 10.0.0.3", "3 10.0.0.6", "4 10.0.0.9"}));

  // An entry emptied in the middle leaves no hole.
  page.view->setCurrentCell(1, 0);
  page.address->setText("0.0.0.0");
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(page.rows(), QStringList({"1 10.0.0.1", "2 10.0.0.6", "3 10.0.0.9"}));
  EXPECT_EQ(slotText(record, 2), QStringLiteral("10.0.0.9"));
  EXPECT_EQ(record.mid(16).toHex(), QByteArray(12, '\0').toHex());
  EXPECT_EQ(record.left(4), QByteArray("\x01x\0z", 4));
}

TEST_F(BoundMovingListTest, DeleteRemovesTheCheckedRowsOrElseTheShownOne) {
  struct Case {
    const char* what;
    QList<int> checked;
    int shown;
    QStringList rows;
    QString address;  // shown afterwards; empty: no entry to show
  } cases[] = {
      {"two checked", {0, 2}, 1, {"1 10.0.0.3"}, "10.0.0.3"},
      {"the shown one checked", {1}, 1, {"1 10.0.0.1", "2 10.0.0.6"}, "10.0.0.6"},
      {"none checked", {}, 2, {"1 10.0.0.1", "2 10.0.0.3"}, "10.0.0.3"},
      {"all checked", {0, 1, 2}, 0, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlotPage page;
    QByteArray record = slotRecord();
    ConfigRecordBinder binder(slotTable(), &page, record.data(), kSlotsBytes);
    binder.load();
    page.view->setCurrentCell(c.shown, 0);
    for (int row : c.checked) page.check(row);
    page.remove->click();
    EXPECT_EQ(page.rows(), c.rows);
    if (c.address.isEmpty()) {
      EXPECT_FALSE(page.address->isEnabled());
    } else {
      EXPECT_EQ(page.address->text(), c.address);
    }
    ASSERT_TRUE(binder.store().ok());
    for (int slot = int(c.rows.size()); slot < 6; ++slot)
      EXPECT_EQ(slotText(record, slot), QStringLiteral("0.0.0.0")) << slot;
    EXPECT_TRUE(binder.isDirty());
  }
}

// Names listed in the record: a count at 0 and 8-byte names from 4 on; the
// chosen name is stored at 28.
constexpr int kNamedBytes = 40;
QString shownServer(const QString& name) {
  return name == QLatin1String("NanRui") ? QStringLiteral("IPServer") : QString();
}

TEST_F(BoundMovingListTest, AListedNameShownUnderAnotherTextKeepsItsStoredName) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  auto* box = static_cast<QComboBox*>(named(new QComboBox, "comboServer"));
  layout->addWidget(box);
  RecordItemList list;
  list.countAt = 0;
  list.firstAt = 4;
  list.stride = 8;
  list.capacity = 3;
  list.shownAs = shownServer;
  RecordTable table;
  table.size = kNamedBytes;
  table.groups = {BoundGroup::block(0, {BoundField::comboText("comboServer", 28, 8).listedIn(list)})};
  QByteArray record(kNamedBytes, '\0');
  put(record, 0, 3);
  RecordBytes::writeText(record.data(), kNamedBytes, 4, 8, QStringLiteral("Alpha"));
  RecordBytes::writeText(record.data(), kNamedBytes, 12, 8, QStringLiteral("NanRui"));
  RecordBytes::writeText(record.data(), kNamedBytes, 20, 8, QStringLiteral("Gamma"));
  RecordBytes::writeText(record.data(), kNamedBytes, 28, 8, QStringLiteral("NanRui"));
  ConfigRecordBinder binder(table, &page, record.data(), kNamedBytes);
  binder.load();
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(1), QStringLiteral("IPServer"));
  EXPECT_EQ(box->itemText(2), QStringLiteral("Gamma"));
  EXPECT_EQ(box->currentText(), QStringLiteral("IPServer"));
  box->setCurrentIndex(0);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(RecordBytes::readText(record.constData(), kNamedBytes, 28, 8), QStringLiteral("Alpha"));
  binder.load();  // as after a save
  EXPECT_EQ(box->currentText(), QStringLiteral("Alpha"));
  box->setCurrentIndex(1);
  ASSERT_TRUE(binder.store().ok());
  // The stored name stays the device's, whatever the item shows.
  EXPECT_EQ(RecordBytes::readText(record.constData(), kNamedBytes, 28, 8), QStringLiteral("NanRui"));
}

// Three events of 8 bytes at 0: a threshold each, chosen by a combo box.
constexpr int kEventBytes = 24;

TEST_F(BoundMovingListTest, ASelectorCanDropTheUnsavedEditOfTheEntryItLeaves) {
  struct Case {
    bool drops;
    int shownBack;  // the first event's threshold after switching away and back
    int stored;     // what its bytes hold then
  } cases[] = {{false, 77, 77}, {true, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drops);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* events = static_cast<QComboBox*>(named(new QComboBox, "comboEvent"));
    events->addItems({"Disk Full", "IP Conflict", "Network Abort"});
    QSpinBox* threshold = spin("spinThreshold");
    layout->addWidget(events);
    layout->addWidget(threshold);
    BoundGroup group = BoundGroup::selectorEntries(
        "comboEvent", 0, 8, 3,
        {BoundField::integer("spinThreshold", 4, FieldKind::Int32).range(1, 99, "Bad")});
    RecordTable table;
    table.size = kEventBytes;
    table.groups = {c.drops ? group.droppingEditOnSwitch() : group};
    QByteArray record(kEventBytes, '\0');
    for (int e = 0; e < 3; ++e) put(record, 8 * e + 4, 5 + e);
    ConfigRecordBinder binder(table, &page, record.data(), kEventBytes);
    binder.load();
    threshold->setValue(77);
    events->setCurrentIndex(1);
    EXPECT_EQ(threshold->value(), 6);
    events->setCurrentIndex(0);
    EXPECT_EQ(threshold->value(), c.shownBack);
    EXPECT_EQ(word(record, 4), c.stored);
    EXPECT_EQ(binder.isDirty(), !c.drops);
    // Even a value out of range is left behind when the edit is dropped.
    threshold->setValue(500);
    events->setCurrentIndex(2);
    EXPECT_EQ(events->currentIndex(), c.drops ? 2 : 0);
  }
}

// A block the record's own header places: byte 0 names the entry (0 or 1,
// 20 bytes each from 40); any other value names none.
int headerPlaced(const DeviceConfigContext&, const char* record, int size) {
  const int entry = int(RecordBytes::readInt(record, size, 0, 1, false));
  return entry <= 1 ? 40 + 20 * entry : -1;
}

TEST_F(BoundMovingListTest, ABlockTheRecordPlacesIsShownAndSavedWhereTheRecordSays) {
  QWidget page;
  auto* layout = new QVBoxLayout(&page);
  QSpinBox* value = spin("spinPlaced");
  layout->addWidget(value);
  RecordTable table;
  table.size = kMovingBytes;
  table.groups = {
      BoundGroup::block(0, {BoundField::integer("spinPlaced", 4, FieldKind::Int32)}).placedBy(headerPlaced)};
  QByteArray record = randomBytes(kMovingBytes, 12);
  put(record, 44, 111);
  put(record, 64, 222);
  ConfigRecordBinder binder(table, &page, record.data(), kMovingBytes);
  struct Case {
    char header;
    int at;
    int shown;
  } cases[] = {{0, 40, 111}, {1, 60, 222}, {2, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.header));
    record[0] = c.header;
    binder.load();
    EXPECT_EQ(binder.groupBase(0), c.at);
    EXPECT_EQ(value->isEnabled(), c.at >= 0);
    if (c.at < 0) continue;
    EXPECT_EQ(value->value(), c.shown);
    value->setValue(c.shown + 1);
    const QByteArray before = record;
    ASSERT_TRUE(binder.store().ok());
    QByteArray expected = before;
    put(expected, c.at + 4, c.shown + 1);
    EXPECT_EQ(record.toHex(), expected.toHex());
  }
}

}  // namespace
}  // namespace configtest
