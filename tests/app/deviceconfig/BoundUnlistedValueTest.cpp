// A stored value no item of a combo offers, for every combo kind of the
// binder, and no button of a button group has: the list shows no selection
// and no button is checked (never a setting the device does not hold, nor
// the record loaded before), the form is clean, an unchanged save keeps the
// stored bytes, and the operator's pick is written; a combo whose page's
// rule says so shows the first item instead, still keeping the bytes.
#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cstring>
#include <utility>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"

namespace configtest {
namespace {

constexpr int kBytes = 48;
constexpr int kAt = 8;  // the field's bytes

// The names a record lists: count at 24, three 6-byte names from 28.
constexpr int kCountAt = 24;
constexpr int kNamesAt = 28;

class ComboPage : public QWidget {
 public:
  ComboPage() {
    box = new QComboBox(this);
    box->setObjectName(QStringLiteral("comboValue"));
    (new QVBoxLayout(this))->addWidget(box);
  }
  QComboBox* box;
};

struct Case {
  const char* kind;
  BoundField field;
  QStringList items;      // the combo's own items (none: listed in the record)
  QVector<int> itemData;  // their data, where the kind stores it
  QByteArray stored;      // the field's bytes in the record, no item's value
  int pick;               // the item the operator picks
  QByteArray picked;      // the field's bytes after that pick
};

RecordItemList recordNames() {
  RecordItemList list;
  list.countAt = kCountAt;
  list.firstAt = kNamesAt;
  list.stride = 6;
  list.capacity = 3;
  return list;
}

QVector<Case> cases() {
  return {
      {"index",
       BoundField::combo("comboValue", kAt),
       {"a", "b", "c"},
       {},
       QByteArray("\x07\0\0\0", 4),
       2,
       QByteArray("\x02\0\0\0", 4)},
      {"negative index",
       BoundField::combo("comboValue", kAt),
       {"a", "b"},
       {},
       QByteArray("\xff\xff\xff\xff", 4),
       0,
       QByteArray(4, '\0')},
      {"item data",
       BoundField::combo("comboValue", kAt, true, 2),
       {"1200", "9600"},
       {1200, 9600},
       QByteArray("\x2c\x01", 2),
       1,
       QByteArray("\x80\x25", 2)},
      // The position is the stored value less one (a type list from 1).
      {"converted index",
       BoundField::combo("comboValue", kAt)
           .converted([](int64_t v) { return v - 1; }, [](int64_t v) { return v + 1; }),
       {"one", "two"},
       {},
       QByteArray(4, '\0'),
       1,
       QByteArray("\x02\0\0\0", 4)},
      {"own names",
       BoundField::comboText("comboValue", kAt, 8),
       {"pelco", "NONE"},
       {},
       QByteArray("PELCO\0\0\0", 8),
       0,
       QByteArray("pelco\0\0\0", 8)},
      {"listed names",
       BoundField::comboText("comboValue", kAt, 8).listedIn(recordNames()),
       {},
       {},
       QByteArray("Omega\0\0\0", 8),
       1,
       QByteArray("Beta\0\0\0\0", 8)},
      {"listed index",
       BoundField::combo("comboValue", kAt).listedIn(recordNames()),
       {},
       {},
       QByteArray("\x05\0\0\0", 4),
       2,
       QByteArray("\x02\0\0\0", 4)},
  };
}

class BoundUnlistedValueTest : public ConfigTest {
 protected:
  // A record whose other bytes are random, listing Alpha, Beta and Gamma,
  // with stored in the field.
  static QByteArray record(const QByteArray& stored) {
    QByteArray r = randomBytes(kBytes, 11);
    RecordBytes::writeInt(r.data(), kBytes, kCountAt, 4, 3);
    r.replace(kNamesAt, 18, QByteArray("Alpha\0Beta\0\0Gamma\0", 18));
    r.replace(kAt, int(stored.size()), stored);
    return r;
  }
  static RecordTable table(const BoundField& field) {
    RecordTable t;
    t.type = 900;
    t.size = kBytes;
    t.groups = {BoundGroup::block(0, {field})};
    return t;
  }
  static void fill(ComboPage& page, const Case& c) {
    for (int i = 0; i < c.items.size(); ++i) {
      if (c.itemData.isEmpty())
        page.box->addItem(c.items[i]);
      else
        page.box->addItem(c.items[i], c.itemData[i]);
    }
  }
};

TEST_F(BoundUnlistedValueTest, NoItemIsShownTheStoredBytesStayAndAPickIsWritten) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.kind);
    ComboPage page;
    fill(page, c);
    // Another record first: its selection must not stay for this one.
    QByteArray r = record(c.picked);
    ConfigRecordBinder binder(table(c.field), &page, r.data(), kBytes);
    binder.load();
    ASSERT_EQ(page.box->currentIndex(), c.pick);
    const QByteArray loaded = record(c.stored);
    std::memcpy(r.data(), loaded.constData(), kBytes);  // the binder holds this buffer
    binder.load();
    EXPECT_EQ(page.box->currentIndex(), -1);
    EXPECT_TRUE(page.box->currentText().isEmpty());
    EXPECT_FALSE(binder.isDirty());
    ASSERT_TRUE(binder.store().ok());
    EXPECT_EQ(r.toHex(), loaded.toHex());
    page.box->setCurrentIndex(c.pick);
    EXPECT_TRUE(binder.isDirty());
    ASSERT_TRUE(binder.store().ok());
    QByteArray expected = loaded;
    expected.replace(kAt, int(c.picked.size()), c.picked);
    EXPECT_EQ(r.toHex(), expected.toHex());
  }
}

TEST_F(BoundUnlistedValueTest, APagesRuleMayShowTheFirstItemAndStillKeepTheBytes) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.kind);
    ComboPage page;
    fill(page, c);
    QByteArray r = record(c.stored);
    const QByteArray loaded = r;
    ConfigRecordBinder binder(table(c.field.firstItemWhenUnlisted()), &page, r.data(), kBytes);
    binder.load();
    EXPECT_EQ(page.box->currentIndex(), 0);
    EXPECT_FALSE(binder.isDirty());
    ASSERT_TRUE(binder.store().ok());
    EXPECT_EQ(r.toHex(), loaded.toHex());
  }
}

// Three exclusive modes, ids 1, 2 and 4, the field bound to the first.
class ModePage : public QWidget {
 public:
  ModePage() {
    auto* layout = new QVBoxLayout(this);
    group = new QButtonGroup(this);
    for (const auto& [name, id] : {std::pair{"radioAuto", 1}, {"radioManual", 2}, {"radioOff", 4}}) {
      auto* button = new QRadioButton(QLatin1String(name), this);
      button->setObjectName(QLatin1String(name));
      layout->addWidget(button);
      group->addButton(button, id);
    }
  }
  QButtonGroup* group;
};

TEST_F(BoundUnlistedValueTest, AButtonGroupChecksNoButtonForAValueNoneHasAndKeepsTheBytes) {
  for (const int stored : {0, 3, -1, 7}) {
    SCOPED_TRACE(stored);
    ModePage page;
    const BoundField field = BoundField::integer("radioAuto", kAt, FieldKind::ButtonGroupId);
    // A record whose mode a button has first: its button must not stay checked.
    QByteArray r = record(QByteArray("\x02\0\0\0", 4));
    ConfigRecordBinder binder(table(field), &page, r.data(), kBytes);
    binder.load();
    ASSERT_EQ(page.group->checkedId(), 2);
    QByteArray loaded = r;
    RecordBytes::writeInt(loaded.data(), kBytes, kAt, 4, stored);
    std::memcpy(r.data(), loaded.constData(), kBytes);
    binder.load();
    EXPECT_EQ(page.group->checkedButton(), nullptr);
    EXPECT_FALSE(binder.isDirty());
    ASSERT_TRUE(binder.store().ok());
    EXPECT_EQ(r.toHex(), loaded.toHex());
    // The group stays exclusive: a pick checks one button alone.
    page.group->button(4)->click();
    page.group->button(1)->click();
    EXPECT_FALSE(page.group->button(4)->isChecked());
    EXPECT_TRUE(binder.isDirty());
    ASSERT_TRUE(binder.store().ok());
    QByteArray expected = loaded;
    RecordBytes::writeInt(expected.data(), kBytes, kAt, 4, 1);
    EXPECT_EQ(r.toHex(), expected.toHex());
  }
}

}  // namespace
}  // namespace configtest
