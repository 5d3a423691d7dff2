// Lists edited by add and delete, and records whose write differs from their
// read, on small synthetic pages: counts the device sends past the capacity,
// compaction on delete, refusal when full, and fields outside the bytes a
// save sends that stay read-only and unsent.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "framework/CConfigPageBase.h"

namespace configtest {
namespace {

// Count at 4; up to 3 entries of 12 bytes at 8: a name (8 bytes) and a port (int32).
constexpr int kListBytes = 48;
constexpr int kCountAt = 4;
constexpr int kFirst = 8;
constexpr int kStride = 12;
constexpr int kCapacity = 3;
const char* const kFull = "At most 3 hosts";

class ListPage : public QWidget {
 public:
  ListPage() {
    auto* layout = new QVBoxLayout(this);
    view = new QListWidget;
    view->setObjectName("listHosts");
    name = new QLineEdit;
    name->setObjectName("editHost");
    port = new QSpinBox;
    port->setObjectName("spinPort");
    port->setRange(0, 100000);
    add = new QPushButton("Add");
    add->setObjectName("btnAdd");
    remove = new QPushButton("Delete");
    remove->setObjectName("btnDelete");
    for (QWidget* w : {static_cast<QWidget*>(view), static_cast<QWidget*>(name), static_cast<QWidget*>(port),
                       static_cast<QWidget*>(add), static_cast<QWidget*>(remove)})
      layout->addWidget(w);
  }
  QStringList rows() const {
    QStringList texts;
    for (int i = 0; i < view->count(); ++i) texts << view->item(i)->text();
    return texts;
  }
  QListWidget* view;
  QLineEdit* name;
  QSpinBox* port;
  QPushButton* add;
  QPushButton* remove;
};

RecordTable listTable() {
  RecordTable table;
  table.size = kListBytes;
  table.groups = {BoundGroup::entryList(
      {"listHosts", "btnAdd", "btnDelete", kFull}, kCountAt, kFirst, kStride, kCapacity,
      {BoundField::text("editHost", 0, 8),
       BoundField::integer("spinPort", 8, FieldKind::Int32).range(1, 65535, "Bad port")})};
  return table;
}

// A random record holding count and the named entries (port 100 + i).
QByteArray listRecord(int count, const QStringList& names, quint32 draw = 3) {
  QByteArray record = randomBytes(kListBytes, draw);
  RecordBytes::writeInt(record.data(), kListBytes, kCountAt, 4, count);
  for (int i = 0; i < names.size(); ++i) {
    RecordBytes::writeText(record.data(), kListBytes, kFirst + i * kStride, 8, names[i]);
    RecordBytes::writeInt(record.data(), kListBytes, kFirst + i * kStride + 8, 4, 100 + i);
  }
  return record;
}

class BoundListWriteRangeTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 4);
    bind(7, 1);
  }
};

TEST_F(BoundListWriteRangeTest, TheDevicesCountIsHeldToTheCapacityAndUntouchedListsSurvive) {
  struct Case {
    int count;
    QStringList rows;
  } cases[] = {
      {2, {"1 cam-a", "2 cam-b"}},
      {1000, {"1 cam-a", "2 cam-b", "3 cam-c"}},
      {-4, {}},
      {0, {}},
  };
  for (const Case& c : cases) {
    ListPage page;
    QByteArray record = listRecord(c.count, {"cam-a", "cam-b", "cam-c"});
    const QByteArray before = record;
    ConfigRecordBinder binder(listTable(), &page, record.data(), kListBytes);
    binder.load();
    EXPECT_EQ(page.rows(), c.rows) << c.count;
    EXPECT_EQ(page.name->isEnabled(), !c.rows.isEmpty()) << c.count;
    if (!c.rows.isEmpty()) { EXPECT_EQ(page.name->text(), QStringLiteral("cam-a")); }
    EXPECT_FALSE(binder.isDirty()) << c.count;
    ASSERT_TRUE(binder.store().ok());
    EXPECT_EQ(record.toHex(), before.toHex()) << c.count;
  }
}

TEST_F(BoundListWriteRangeTest, SelectingAddingAndDeletingEditTheRecord) {
  ListPage page;
  QByteArray record = listRecord(2, {"cam-a", "cam-b"});
  const QByteArray tail = record.mid(kFirst + 2 * kStride);
  ConfigRecordBinder binder(listTable(), &page, record.data(), kListBytes);
  binder.load();
  // An edit is stored when another entry is chosen, and its row shows it.
  page.name->setText(QStringLiteral("gate"));
  page.view->setCurrentRow(1);
  EXPECT_EQ(page.rows(), (QStringList{"1 gate", "2 cam-b"}));
  EXPECT_EQ(page.port->value(), 101);
  EXPECT_TRUE(binder.isDirty());

  // Add: a zeroed third entry, shown at once.
  page.add->click();
  EXPECT_EQ(RecordBytes::readInt(record.constData(), kListBytes, kCountAt, 4, true), 3);
  EXPECT_EQ(record.mid(kFirst + 2 * kStride, kStride), QByteArray(kStride, '\0'));
  EXPECT_EQ(page.view->currentRow(), 2);
  EXPECT_TRUE(page.name->text().isEmpty());
  page.name->setText(QStringLiteral("yard"));
  page.port->setValue(554);

  // Full: refused with the page's text, nothing changes.
  QSignalSpy problems(&binder, &ConfigRecordBinder::problemFound);
  page.add->click();
  ASSERT_EQ(problems.size(), 1);
  EXPECT_EQ(problems[0][0].toString(), QStringLiteral("listHosts"));
  EXPECT_EQ(problems[0][1].toString(), QString::fromLatin1(kFull));
  EXPECT_EQ(page.view->count(), 3);

  // Delete the first: the later entries move up, the last slot is zeroed.
  page.view->setCurrentRow(0);
  page.remove->click();
  EXPECT_EQ(RecordBytes::readInt(record.constData(), kListBytes, kCountAt, 4, true), 2);
  EXPECT_EQ(page.rows(), (QStringList{"1 cam-b", "2 yard"}));
  EXPECT_EQ(RecordBytes::readText(record.constData(), kListBytes, kFirst, 8), QStringLiteral("cam-b"));
  EXPECT_EQ(RecordBytes::readInt(record.constData(), kListBytes, kFirst + kStride + 8, 4, true), 554);
  EXPECT_EQ(record.mid(kFirst + 2 * kStride, kStride), QByteArray(kStride, '\0'));
  EXPECT_EQ(page.name->text(), QStringLiteral("cam-b"));
  ASSERT_TRUE(binder.store().ok());
  // Bytes after the list's room are not the list's.
  EXPECT_EQ(record.mid(kFirst + 3 * kStride), tail.mid(kStride));

  // Deleting down to nothing leaves the form without an entry.
  page.remove->click();
  page.remove->click();
  page.remove->click();
  EXPECT_EQ(RecordBytes::readInt(record.constData(), kListBytes, kCountAt, 4, true), 0);
  EXPECT_EQ(page.view->count(), 0);
  EXPECT_FALSE(page.name->isEnabled());
}

TEST_F(BoundListWriteRangeTest, AnEntryWithABadValueIsNeitherLeftNorGrown) {
  ListPage page;
  QByteArray record = listRecord(2, {"cam-a", "cam-b"});
  ConfigRecordBinder binder(listTable(), &page, record.data(), kListBytes);
  binder.load();
  QSignalSpy problems(&binder, &ConfigRecordBinder::problemFound);
  page.port->setValue(0);
  page.add->click();
  page.view->setCurrentRow(1);
  ASSERT_EQ(problems.size(), 2);
  EXPECT_EQ(problems[1][0].toString(), QStringLiteral("spinPort"));
  EXPECT_EQ(page.view->currentRow(), 0);
  EXPECT_EQ(RecordBytes::readInt(record.constData(), kListBytes, kCountAt, 4, true), 2);
}

// Read as 64 bytes of type 951, written as type 952 from byte 16 on, 32 bytes.
constexpr int kReadType = 951;
constexpr int kWriteType = 952;
constexpr int kRangeBytes = 64;

class RangePage : public CConfigPageBase {
 public:
  explicit RangePage(int writeType) {
    initConfigBuffer(kReadType, &m_record, kRangeBytes);
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"spinBefore", "spinInside", "spinAcross", "spinAfter"}) {
      auto* spin = new QSpinBox;
      spin->setObjectName(QLatin1String(name));
      spin->setRange(0, 1000);
      layout->addWidget(spin);
    }
    RecordTable table;
    table.type = kReadType;
    table.size = kRangeBytes;
    table.writeType = writeType;
    table.writeOffset = 16;
    table.writeSize = 32;
    table.groups = {BoundGroup::block(0, {BoundField::integer("spinBefore", 4, FieldKind::Int32),
                                          BoundField::integer("spinInside", 20, FieldKind::Int32),
                                          BoundField::integer("spinAcross", 46, FieldKind::Int32),
                                          BoundField::integer("spinAfter", 56, FieldKind::Int32)})};
    bindRecord(table);
  }
  QSpinBox* spin(const char* name) { return findChild<QSpinBox*>(QLatin1String(name)); }
  char* m_record = nullptr;
};

TEST_F(BoundListWriteRangeTest, ARecordWrittenInARangeSendsOnlyThatRangeAndLocksTheRest) {
  struct Case {
    int writeType;
    int savedAs;
  } cases[] = {{kWriteType, kWriteType}, {-1, kReadType}};
  for (const Case& c : cases) {
    RangePage page(c.writeType);
    page.show();
    QByteArray record(kRangeBytes, '\0');
    for (int at : {4, 20, 46, 56}) RecordBytes::writeInt(record.data(), kRangeBytes, at, 4, 7);
    answer(kReadType, record);
    ASSERT_TRUE(page.isEnabled());
    ConfigRecordBinder* binder = page.binder();
    EXPECT_EQ(binder->writableWidgets(), QVector<QWidget*>{page.spin("spinInside")});
    for (const char* locked : {"spinBefore", "spinAcross", "spinAfter"}) {
      EXPECT_FALSE(page.spin(locked)->isEnabled()) << locked;
      EXPECT_EQ(page.spin(locked)->value(), 7) << locked;
    }
    int sentType = -1;
    QByteArray sent;
    QObject::connect(&page, &CConfigPageBase::saveConfig, [&](int type, char* bytes, int size) {
      sentType = type;
      sent = QByteArray(bytes, size);
      EXPECT_EQ(bytes, page.configBuffer() + 16);
    });
    page.spin("spinInside")->setValue(9);
    page.spin("spinAfter")->setValue(9);
    page.onSaveConfig();
    EXPECT_EQ(sentType, c.savedAs);
    QByteArray expected = record.mid(16, 32);
    RecordBytes::writeInt(expected.data(), 32, 4, 4, 9);
    EXPECT_EQ(sent.toHex(), expected.toHex());
    EXPECT_EQ(callCount("SetDeviceConfig(7,1," + std::to_string(c.savedAs) + ",p,32)"), 1u);
    // The answer to the write command re-enables the page that sent it.
    saved(c.savedAs, 1);
    EXPECT_TRUE(page.isEnabled());
    EXPECT_FALSE(toast().isEmpty());
    facadetest::fakeEngine().takeCalls();
    clearToast();
  }
}

}  // namespace
}  // namespace configtest
