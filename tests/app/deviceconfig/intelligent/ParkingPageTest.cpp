// The parking page and its parking space dialog on the fake engine: the
// bound channel's entry of the whole-device record and nothing else, the
// province list and the city letter that is never chosen, plate values that
// are no number, a channel without an entry, and the spaces drawn over a
// picture converted to and from 1/8192 of it.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CCoverArea.h"
#include "intelligent/CCarParkingConfig.h"
#include "intelligent/CDistrictSetDisplay.h"

namespace configtest {
namespace {

using Page = CCarParkingConfig;
using Dialog = CDistrictSetDisplay;
// saves() spells this number out in the call text it looks for, so the two have to change
// together.
constexpr int kDevice = 7;
constexpr int kSize = Page::kSize;

// Goes through data(), which detaches a shared QByteArray, so a copy taken earlier keeps its
// bytes.
void put(QByteArray& r, int at, int width, int64_t value) {
  RecordBytes::writeInt(r.data(), int(r.size()), at, width, value);
}
// The last argument asks for a signed read: four bytes holding -5 come back as -5, which the plate
// cases rely on.
int64_t get(const QByteArray& r, int at, int width = 4) {
  return RecordBytes::readInt(r.constData(), int(r.size()), at, width, true);
}
// Entries lie one after another, 144 bytes each, so at(3, 0) is 432 and at(4, 0) is 576.
int at(int channel, int offset) { return channel * Page::kEntryBytes + offset; }

// Every entry with its own values: bytes the page leaves are random.
QByteArray parkingRecord() {
  QByteArray r = randomBytes(kSize, 345);
  // The remainders keep both stored positions inside their lists of 26 letters and 36 provinces.
  // Channel 3, for example, gets city 3 (D), province 3, save log 1, and plate values 9003 and
  // 103.
  for (int c = 0; c < Page::kEntries; ++c) {
    put(r, at(c, Page::kEnable), 1, 1);
    put(r, at(c, Page::kSaveLog), 1, c % 2);
    put(r, at(c, Page::kCity), 4, c % 26);
    put(r, at(c, Page::kProvince), 4, c % 36);
    put(r, at(c, Page::kMaxPlate), 4, 9000 + c);
    put(r, at(c, Page::kMinPlate), 4, 100 + c);
    put(r, at(c, Page::kParams + Dialog::kSpaces), 4, 2);
    // Only the first rectangle is given values, 1000, 2000, 3000 and 4000; the others stay random
    // although the count says two spaces.
    for (int k = 0; k < 4; ++k) put(r, at(c, Page::kParams + Dialog::kRects + 4 * k), 4, 1000 + 1000 * k);
  }
  return r;
}

class ParkingPageTest : public ConfigTest {
 protected:
  // The base set-up runs first. The page already exists by then, because it is a member and is
  // constructed together with the fixture.
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(kDevice, 8, 0);
    m_page.resize(760, 600);
  }
  // Looks for the object name first and then for a formName property, which covers widgets that
  // carry the form's name only there. Gives null when neither matches.
  template <typename T>
  T* w(const char* name) {
    if (T* found = m_page.findChild<T*>(QLatin1String(name))) return found;
    for (T* candidate : m_page.findChildren<T*>()) {
      if (candidate->property("formName").toString() == QLatin1String(name)) return candidate;
    }
    return nullptr;
  }
  // Binds channel and shows the page, answering its whole-device read.
  void load(int channel, const QByteArray& record) {
    bind(kDevice, channel);
    // show() does nothing on a page that is already visible, so hiding it first gives every load a
    // fresh show, also when one test loads several times. The answer is emitted last, once the
    // page is bound and shown.
    m_page.hide();
    m_page.show();
    emit m_logic->deviceConfigUpdated(kDevice, -1, Page::kType, record, kSize, 1);
  }
  // Copies the bytes, so the result does not follow later edits of the page. The explicit length
  // matters because the record contains zero bytes.
  QByteArray buffer() const { return QByteArray(const_cast<Page&>(m_page).configBuffer(), kSize); }
  // Channel -1 stands for the whole device, so a save sent for a single channel would not be
  // counted here.
  size_t saves() const { return callCount("SetDeviceConfig(7,-1,345,"); }
  // Succeeds only if the click leads to exactly one more save, and then plays the device's
  // positive answer so that the save is finished before the caller goes on. When the count is
  // wrong no answer is sent.
  bool apply() {
    const size_t before = saves();
    w<QPushButton>("btnApply")->click();
    if (saves() != before + 1) return false;
    emit m_logic->deviceConfigSaved(kDevice, -1, Page::kType, 1);
    return true;
  }
  Page m_page;
};

TEST_F(ParkingPageTest, ASaveChangesOnlyTheBoundChannelsEntry) {
  const QByteArray record = parkingRecord();
  load(3, record);
  ASSERT_TRUE(m_page.isEnabled());
  EXPECT_EQ(w<QComboBox>("comboBoxProvince")->currentText(), QStringLiteral("沪"));
  EXPECT_EQ(w<QComboBox>("comboBoxCity")->currentText(), QStringLiteral("D"));
  EXPECT_EQ(w<QLineEdit>("lineEditMax")->text(), QStringLiteral("9003"));
  EXPECT_TRUE(w<QCheckBox>("checkBoxSaveLog")->isChecked());
  widgettest::saveScreenshot(m_page);

  struct Case {
    // "12a" gives 0 and not 12: text that is not wholly a number counts as none, the same as an
    // empty field. "-5" is a number and is stored without being raised to 0.
    const char* max;
    int saved;
  } cases[] = {{"12a", 0}, {"77", 77}, {"", 0}, {"-5", -5}};
  for (const Case& c : cases) {
    // Starts each case from the original record, so nothing of the previous case can hide in the
    // comparisons.
    load(3, record);
    w<QLineEdit>("lineEditMax")->setText(QString::fromUtf8(c.max));
    w<QComboBox>("comboBoxProvince")->setCurrentIndex(1);
    ASSERT_TRUE(apply()) << c.max;
    const QByteArray sent = buffer();
    EXPECT_EQ(get(sent, at(3, Page::kMaxPlate)), c.saved) << c.max;
    EXPECT_EQ(get(sent, at(3, Page::kProvince)), 1);
    // Bytes 432-575 are channel 3's; every other byte goes back as read.
    EXPECT_EQ(sent.left(432), record.left(432));
    EXPECT_EQ(sent.mid(576), record.mid(576));
  }
}

TEST_F(ParkingPageTest, TheProvinceListAndTheCityThatIsNeverChosen) {
  const QStringList provinces = Page::provinces();
  // The record stores the position in this list, so its order and length are part of the format: a
  // name inserted in the middle would shift the meaning of saved values.
  ASSERT_EQ(provinces.size(), 36);
  EXPECT_EQ(provinces.first(), QStringLiteral("全国"));
  EXPECT_EQ(provinces.at(1), QStringLiteral("京"));
  EXPECT_EQ(provinces.last(), QStringLiteral("学"));
  EXPECT_EQ(w<QComboBox>("comboBoxCity")->count(), 26);

  QByteArray record = parkingRecord();
  // Channel 0 starts switched off, so the same page can be seen in both states.
  put(record, at(0, Page::kEnable), 1, 0);
  load(0, record);
  const char* governed[] = {"comboBoxProvince", "lineEditMax", "lineEditMin", "checkBoxSaveLog", "btnSet"};
  // These must stay usable while the channel is off, or the user could neither switch it on again
  // nor leave the page.
  const char* usable[] = {"checkBoxEnable", "btnApply", "btnOK", "btnCancel"};
  for (const char* name : governed) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  for (const char* name : usable) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  EXPECT_FALSE(w<QWidget>("comboBoxCity")->isEnabled());
  w<QCheckBox>("checkBoxEnable")->setChecked(true);
  for (const char* name : governed) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
  // Enabling the channel frees the other fields but not the city.
  EXPECT_FALSE(w<QWidget>("comboBoxCity")->isEnabled());
  ASSERT_TRUE(apply());
  EXPECT_EQ(get(buffer(), at(0, Page::kEnable), 1), 1);
}

TEST_F(ParkingPageTest, AChannelWithoutAnEntryIsShownReadOnlyAndNeverSaved) {
  // Adds the device again with 70 where the set-up gave 8, so that channel 64 can be bound
  // although the record has no entry for it.
  addDevice(kDevice, 70, 0);
  load(64, parkingRecord());
  EXPECT_FALSE(w<QWidget>("btnApply")->isEnabled());
  EXPECT_FALSE(w<QWidget>("checkBoxEnable")->isEnabled());
  EXPECT_TRUE(w<QWidget>("btnCancel")->isEnabled());
  const size_t before = saves();
  // The slots are called directly because a disabled button delivers no click: they have to refuse
  // by themselves, the second one by not opening the dialog.
  m_page.onSaveConfig();
  m_page.onUpdateCapturePic(QStringLiteral("/nowhere.png"));
  EXPECT_EQ(saves(), before);
  EXPECT_FALSE(m_page.spacesDialog()->isVisible());
}

TEST_F(ParkingPageTest, SpacesConvertToAndFromTheirPictureArea) {
  Dialog dialog;
  QByteArray params(Dialog::kParamBytes, '\0');
  struct Rect {
    int x, y, w, h;
  };
  // Four 32-bit values make 16 bytes per space, in the order x, y, width, height.
  const Rect rects[] = {{4096, 4096, 2048, 2048}, {1000, 0, 8192, 100}, {0, 0, 0, 0}};
  for (int i = 0; i < 3; ++i) {
    const int r[4] = {rects[i].x, rects[i].y, rects[i].w, rects[i].h};
    for (int k = 0; k < 4; ++k) put(params, Dialog::kRects + 16 * i + 4 * k, 4, r[k]);
  }
  put(params, Dialog::kSpaces, 4, 3);
  dialog.initPlateInfo(params.constData(), QString());
  ASSERT_EQ(dialog.getVideoArea(), Dialog::kDefaultArea);
  // The default area starts at (10, 40) and measures 630 x 360. So x is 10 + 4096 * 630 / 8192 =
  // 325, y is 40 + 180 = 220, and the width 157.5 is cut to 157.
  EXPECT_EQ(dialog.box(0)->geometry(), QRect(325, 220, 157, 90));
  EXPECT_EQ(dialog.box(1)->geometry().x(), 10 + 76);
  EXPECT_EQ(dialog.box(0)->caption(), QStringLiteral("左"));
  EXPECT_EQ(dialog.box(2)->caption(), QStringLiteral("右"));
  // The dialog is never shown here, so isVisible() would be false for each box; isVisibleTo()
  // tells whether a box would appear with the dialog.
  for (int i = 0; i < Dialog::kBoxes; ++i) EXPECT_EQ(dialog.box(i)->isVisibleTo(&dialog), i < 3) << i;
  dialog.onOK();
  char out[Dialog::kParamBytes];
  dialog.getPlateInfo(out);
  const QByteArray back(out, Dialog::kParamBytes);
  // Read and saved without a move, a value may come back a little smaller.
  EXPECT_EQ(get(back, Dialog::kRects + 0), 4096);
  // The fraction is lost twice: 2048 became 157 pixels, and 157 * 8192 / 630 is 2041.5, stored as
  // 2041. In the same way 1000 becomes 76 pixels and returns as 988.
  EXPECT_EQ(get(back, Dialog::kRects + 8), 2041);
  EXPECT_EQ(get(back, Dialog::kRects + 12), 2048);
  EXPECT_EQ(get(back, Dialog::kRects + 16), 988);

  // "2" converts two boxes; the third keeps its rectangle.
  put(params, Dialog::kRects + 32, 4, 555);
  // Offset 32 is the third space's x. Converted, 555 would become 42 pixels and return as 546, so
  // finding 555 again shows that the value was not converted.
  dialog.initPlateInfo(params.constData(), QString());
  dialog.findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(1);
  EXPECT_FALSE(dialog.box(2)->isVisibleTo(&dialog));
  dialog.onOK();
  dialog.getPlateInfo(out);
  EXPECT_EQ(get(QByteArray(out, Dialog::kParamBytes), Dialog::kSpaces), 2);
  EXPECT_EQ(get(QByteArray(out, Dialog::kParamBytes), Dialog::kRects + 32), 555);

  // A stored count the list has no item for is kept; 0 shows no box.
  for (int stored : {5, 0}) {
    put(params, Dialog::kSpaces, 4, stored);
    dialog.initPlateInfo(params.constData(), QString());
    for (int i = 0; i < Dialog::kBoxes; ++i) EXPECT_EQ(dialog.box(i)->isVisibleTo(&dialog), i < stored) << i;
    dialog.onOK();
    dialog.getPlateInfo(out);
    EXPECT_EQ(get(QByteArray(out, Dialog::kParamBytes), Dialog::kSpaces), stored);
  }
}

TEST_F(ParkingPageTest, APictureSetsTheLabelsHeightAndABrokenOneDividesNothing) {
  Dialog dialog;
  const struct {
    QSize size;
    // The width stays 630 and the height follows the picture: 630 * 1080 / 1920 is 354.4, and 630
    // * 576 / 704 is 515.5, both cut to whole pixels.
    int height;
  } pictures[] = {{{1920, 1080}, 354}, {{704, 576}, 515}};
  for (const auto& p : pictures) {
    QImage image(p.size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString file = m_dir.filePath(QStringLiteral("snap.png"));
    ASSERT_TRUE(image.save(file));
    auto* label = dialog.findChild<QWidget*>(QStringLiteral("labelPicture"));
    // Puts back the starting size, since the picture before has changed the height.
    label->setFixedSize(630, 360);
    dialog.onUpdateCapturePic(file);
    EXPECT_EQ(label->height(), p.height) << p.size.width();
  }
  const QString broken = m_dir.filePath(QStringLiteral("broken.png"));
  QFile f(broken);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not a picture");
  // Closing writes the buffered bytes out before the dialog reads the file.
  f.close();
  auto* label = dialog.findChild<QWidget*>(QStringLiteral("labelPicture"));
  const QSize before = label->size();
  // A file that does not decode has no width to divide by, so the label must keep its size.
  dialog.onUpdateCapturePic(broken);
  EXPECT_EQ(label->size(), before);
}

TEST_F(ParkingPageTest, TheDialogOpensOnThePictureAndItsSpacesReachTheSave) {
  QByteArray record = parkingRecord();
  load(2, record);
  QImage image(QSize(704, 576), QImage::Format_RGB32);
  image.fill(Qt::darkGray);
  const QString file = m_dir.filePath(QStringLiteral("snap.png"));
  ASSERT_TRUE(image.save(file));
  // onUpdateCapturePic() returns only after the dialog closes. The timer is therefore set
  // beforehand and fires inside the dialog's own event loop, where onOK() ends it.
  QTimer::singleShot(0, &m_page, [&] {
    Dialog* d = m_page.spacesDialog();
    ASSERT_TRUE(d->isVisible());
    widgettest::saveScreenshot(*d);
    d->findChild<QComboBox*>(QStringLiteral("comboBox"))->setCurrentIndex(2);
    // The list starts at 1, so index 2 means three spaces and brings up this box. Placed in the
    // area's corner, it must be stored with x 0 and a width above 0.
    d->box(2)->setGeometry(d->getVideoArea().x(), d->getVideoArea().y(), 100, 50);
    d->onOK();
  });
  m_page.onUpdateCapturePic(file);
  EXPECT_TRUE(m_page.isDirty());
  ASSERT_TRUE(apply());
  const QByteArray sent = buffer();
  EXPECT_EQ(get(sent, at(2, Page::kParams + Dialog::kSpaces)), 3);
  EXPECT_EQ(get(sent, at(2, Page::kParams + Dialog::kRects + 32)), 0);
  EXPECT_GT(get(sent, at(2, Page::kParams + Dialog::kRects + 40)), 0);
  // The page's own fields are the form's, not the dialog's copy.
  EXPECT_EQ(get(sent, at(2, Page::kMaxPlate)), 9002);
  EXPECT_EQ(sent.left(at(2, 0)), record.left(at(2, 0)));
  EXPECT_EQ(sent.mid(at(3, 0)), record.mid(at(3, 0)));
}

TEST_F(ParkingPageTest, TheDialogGoesWithItsPage) {
  // A QPointer turns null when its object is destroyed, so it can be asked after the page has left
  // its scope.
  QPointer<Dialog> dialog;
  {
    Page page;
    dialog = page.spacesDialog();
    ASSERT_TRUE(dialog);
  }
  EXPECT_TRUE(dialog.isNull());
}

}  // namespace
}  // namespace configtest
