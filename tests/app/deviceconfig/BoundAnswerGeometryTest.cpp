// Two field kinds on small synthetic pages: answers the device keeps only as
// their hash (never shown, replaced only when typed), and positions stored
// in 1/8192 of a picture that the form shows in the picture's pixels.
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"

namespace configtest {
namespace {

constexpr int kBytes = 64;

QByteArray randomRecord(quint32 draw) { return randomBytes(kBytes, draw); }

class AnswerPage : public QWidget {
 public:
  AnswerPage() {
    auto* layout = new QVBoxLayout(this);
    for (const char* name : {"editAnswer", "editShort"}) {
      auto* edit = new QLineEdit;
      edit->setObjectName(QLatin1String(name));
      layout->addWidget(edit);
    }
  }
  QLineEdit* answer() { return findChild<QLineEdit*>("editAnswer"); }
  QLineEdit* tooShort() { return findChild<QLineEdit*>("editShort"); }
};

RecordTable answerTable() {
  RecordTable table;
  table.size = kBytes;
  // The answer's field is 32 bytes at 16; a field narrower than a hash cannot hold one.
  table.groups = {BoundGroup::block(
      0, {BoundField::hashedAnswer("editAnswer", 16, 32), BoundField::hashedAnswer("editShort", 56, 6)})};
  return table;
}

class BoundAnswerGeometryTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    bind(7, 0);
  }
};

TEST_F(BoundAnswerGeometryTest, AnAnswerIsNeverShownAndOnlyATypedOneIsStoredAsItsHash) {
  struct Case {
    const char* what;
    QString typed;       // null: left alone
    QByteArray written;  // the answer field afterwards; empty: as loaded
  } cases[] = {
      {"left alone", QString(), QByteArray()},
      {"typed and cleared again", QStringLiteral(""), QByteArray()},
      {"typed", QStringLiteral("abc"), QByteArray("LkM7s2Ht") + QByteArray(24, '\0')},
  };
  for (const Case& c : cases) {
    AnswerPage page;
    QByteArray record = randomRecord(11);
    // The device's stored answer (plain text from an older firmware) stays unseen.
    RecordBytes::writeText(record.data(), kBytes, 16, 32, QStringLiteral("secret"));
    const QByteArray before = record;
    ConfigRecordBinder binder(answerTable(), &page, record.data(), kBytes);
    binder.load();
    EXPECT_TRUE(page.answer()->text().isEmpty()) << c.what;
    EXPECT_TRUE(page.answer()->isEnabled()) << c.what;
    EXPECT_FALSE(page.tooShort()->isEnabled()) << c.what;
    if (!c.typed.isNull()) {
      page.answer()->setText(QStringLiteral("draft"));
      page.answer()->setText(c.typed);
    }
    EXPECT_EQ(binder.isDirty(), !c.written.isEmpty()) << c.what;
    page.tooShort()->setText(QStringLiteral("abc"));
    ASSERT_TRUE(binder.store().ok()) << c.what;
    QByteArray expected = before;
    if (!c.written.isEmpty()) expected.replace(16, 32, c.written);
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.what;
  }
}

TEST_F(BoundAnswerGeometryTest, AHashedAnswerIsClearedOnTheNextLoad) {
  AnswerPage page;
  QByteArray record(kBytes, '\0');
  ConfigRecordBinder binder(answerTable(), &page, record.data(), kBytes);
  binder.load();
  page.answer()->setText(QStringLiteral("abc"));
  ASSERT_TRUE(binder.store().ok());
  binder.load();
  EXPECT_TRUE(page.answer()->text().isEmpty());
  EXPECT_FALSE(binder.isDirty());
  EXPECT_EQ(record.mid(16, 8), QByteArray("LkM7s2Ht"));
}

// A picture of 640 x 360 with a point (x at 0, y at 2, 16-bit) and a width
// (at 4) bound to spin boxes in pixels.
class PicturePage : public QWidget {
 public:
  PicturePage() {
    picture = new QLabel(this);
    picture->setObjectName("labelPicture");
    picture->setGeometry(0, 0, 640, 360);
    for (const char* name : {"spinX", "spinY", "spinWidth"}) {
      auto* spin = new QSpinBox(this);
      spin->setObjectName(QLatin1String(name));
      spin->setRange(-100, 10000);
    }
  }
  QSpinBox* spin(const char* name) { return findChild<QSpinBox*>(QLatin1String(name)); }
  QLabel* picture;
};

RecordTable pictureTable() {
  RecordTable table;
  table.size = kBytes;
  table.groups = {BoundGroup::block(
      0, {BoundField::integer("spinX", 0, FieldKind::Int16).onPicture("labelPicture", PictureAxis::X),
          BoundField::integer("spinY", 2, FieldKind::Int16).onPicture("labelPicture", PictureAxis::Y),
          BoundField::integer("spinWidth", 4, FieldKind::UInt16).onPicture("labelPicture", PictureAxis::X)})};
  return table;
}

TEST_F(BoundAnswerGeometryTest, PicturePositionsConvertBothWaysWithTheirRounding) {
  struct Case {
    const char* field;
    int at;
    int stored;
    int shown;   // pixels after the load (nearest pixel, clamped to the picture)
    int edited;  // pixels the operator sets
    int saved;   // stored after the save (truncated toward zero)
  } cases[] = {
      {"spinX", 0, 4096, 320, 321, 4108},      // 321 x 8192 / 640 = 4108.8
      {"spinX", 0, 100, 8, 7, 89},             // 7.8 shows as 8; 7 x 12.8 = 89.6
      {"spinY", 2, 8192, 360, 359, 8169},      // 359 x 8192 / 360 = 8169.2
      {"spinY", 2, -5, 0, 1, 22},              // below the picture: shown at its edge
      {"spinWidth", 4, 9000, 640, 700, 8192},  // past the picture either way: held to 8192
      {"spinX", 0, 0, 0, -3, 0},
  };
  for (const Case& c : cases) {
    PicturePage page;
    QByteArray record = randomRecord(quint32(c.stored + 20000));
    RecordBytes::writeInt(record.data(), kBytes, c.at, 2, c.stored);
    const QByteArray before = record;
    ConfigRecordBinder binder(pictureTable(), &page, record.data(), kBytes);
    binder.load();
    EXPECT_EQ(page.spin(c.field)->value(), c.shown) << c.field << " " << c.stored;
    // Shown but not edited: the stored value stays, even one the picture cannot show.
    ASSERT_TRUE(binder.store().ok());
    EXPECT_EQ(record.toHex(), before.toHex()) << c.field << " " << c.stored;
    page.spin(c.field)->setValue(c.edited);
    ASSERT_TRUE(binder.store().ok());
    QByteArray expected = before;
    RecordBytes::writeInt(expected.data(), kBytes, c.at, 2, c.saved);
    EXPECT_EQ(record.toHex(), expected.toHex()) << c.field << " " << c.stored;
  }
}

TEST_F(BoundAnswerGeometryTest, APictureOfNoSizeIsRefused) {
  // Loaded on a picture without size: nothing to show, nothing written.
  PicturePage empty;
  empty.picture->resize(0, 360);
  QByteArray record = randomRecord(5);
  const QByteArray before = record;
  ConfigRecordBinder binder(pictureTable(), &empty, record.data(), kBytes);
  binder.load();
  EXPECT_FALSE(empty.spin("spinX")->isEnabled());
  EXPECT_TRUE(empty.spin("spinY")->isEnabled());
  empty.spin("spinX")->setValue(10);
  ASSERT_TRUE(binder.store().ok());
  EXPECT_EQ(record.mid(0, 2).toHex(), before.mid(0, 2).toHex());

  // Loaded on a picture that loses its size before the save: the save is refused.
  PicturePage page;
  ConfigRecordBinder second(pictureTable(), &page, record.data(), kBytes);
  second.load();
  page.spin("spinY")->setValue(100);
  page.picture->resize(640, 0);
  const ConfigRecordBinder::Problem problem = second.store();
  EXPECT_EQ(problem.widget, QStringLiteral("spinY"));
  EXPECT_FALSE(problem.message.isEmpty());
  EXPECT_EQ(record.toHex(), before.toHex());
}

}  // namespace
}  // namespace configtest
