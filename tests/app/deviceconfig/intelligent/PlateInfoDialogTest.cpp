// The plate information dialog offscreen: the province table's lists and
// prefixes, the letter position stored rather than the list position, the
// width bounds and their message, the form filled from the block it opens
// with, Cancel giving that block back, and the plate page taking the
// accepted block into its record.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/RecordBytes.h"
#include "editors/CAreaPicture.h"
#include "intelligent/CLPRConfig.h"
#include "intelligent/CLPRDetectConfig.h"
#include "intelligent/PlatePrefixTable.h"

namespace configtest {
namespace {

using Dialog = CLPRConfig;

// Reads a signed 32-bit value, the width of the four fields used here.
int64_t get(const QByteArray& r, int at) {
  return RecordBytes::readInt(r.constData(), int(r.size()), at, 4, true);
}
void put(QByteArray& r, int at, int64_t v) { RecordBytes::writeInt(r.data(), int(r.size()), at, 4, v); }

// The bytes outside the four fields are random, so comparing whole blocks also notices a change in
// a part that no test names.
QByteArray block(int row, int letter, int max, int min) {
  QByteArray b = randomBytes(Dialog::kBytes, 156);
  put(b, Dialog::kProvince, row);
  put(b, Dialog::kCity, letter);
  put(b, Dialog::kMaxWidth, max);
  put(b, Dialog::kMinWidth, min);
  return b;
}

class PlateInfoDialogTest : public ConfigTest {
 protected:
  static QComboBox* box(Dialog& d, const char* name) { return d.findChild<QComboBox*>(QLatin1String(name)); }
  static QLineEdit* edit(Dialog& d, const char* name) { return d.findChild<QLineEdit*>(QLatin1String(name)); }
  // The doubled "label" belongs to the object name; findChild() matches it exactly and gives null
  // for another spelling.
  static QString prefix(Dialog& d) {
    return d.findChild<QLabel*>(QStringLiteral("labellabelLicensePlatePrefixShow"))->text();
  }
};

TEST_F(PlateInfoDialogTest, ProvincesListTheirCitiesAndTheLetterPositionIsStored) {
  Dialog d;
  // The next few checks describe a dialog that has been given no block: first province, first
  // city, and a maximum width of 160.
  EXPECT_EQ(box(d, "comboBoxProvinceName")->count(), 31);
  EXPECT_EQ(box(d, "comboBoxProvinceName")->currentText(), QStringLiteral("北京市_京"));
  EXPECT_EQ(prefix(d), QStringLiteral("京A"));
  EXPECT_EQ(edit(d, "lineEditMaxWidth")->text(), QStringLiteral("160"));
  QComboBox* province = box(d, "comboBoxProvinceName");
  QComboBox* city = box(d, "comboBoxCityName");
  // Changing the province refills the city list, so a city has to be chosen after it.
  province->setCurrentIndex(province->findText(QStringLiteral("广东省_粤")));
  ASSERT_EQ(city->count(), 20);
  EXPECT_EQ(city->itemText(0), QStringLiteral("广州市_A"));
  EXPECT_EQ(city->itemText(19), QStringLiteral("揭阳市_V"));
  city->setCurrentIndex(city->findText(QStringLiteral("东莞市_S")));
  EXPECT_EQ(prefix(d), QStringLiteral("粤S"));
  // The lists reach the block only through the save step, so it has to succeed before block() is
  // read.
  ASSERT_TRUE(d.onSaveConfig());
  EXPECT_EQ(get(d.block(), Dialog::kProvince), 6);
  EXPECT_EQ(get(d.block(), Dialog::kCity), 16);
  // Shanghai's fifth city is letter S: position 16, not 4.
  province->setCurrentIndex(province->findText(QStringLiteral("上海市_沪")));
  ASSERT_EQ(city->count(), 5);
  city->setCurrentIndex(4);
  ASSERT_TRUE(d.onSaveConfig());
  EXPECT_EQ(get(d.block(), Dialog::kCity), 16);
  EXPECT_EQ(std::string(PlatePrefixTable::kAlphabet), "ABCDEFGHJKLMNPQRSTUVWXYZ");
  d.show();
  widgettest::saveScreenshot(d);
}

// The form's names and texts; the hidden "Enable" box, plate type list and
// Apply, which still do their part: the box enables the editing widgets, the
// type list stays empty, Apply runs the save step and keeps the dialog open.
TEST_F(PlateInfoDialogTest, TheHiddenEnableTypeListAndApplyKeepTheirPart) {
  Dialog d;
  const struct {
    const char* name;
    const char* text;
  } labels[] = {{"labelProvince", "Province Name"},
                {"label_2", "City Name"},
                {"labelLicensePlatePrefix", "License plate prefix"},
                {"labellabelLicensePlateType", "License plate Type"},
                {"label", "Max Width"},
                {"label_3", "Min Width"}};
  for (const auto& l : labels) {
    auto* label = d.findChild<QLabel*>(QLatin1String(l.name));
    ASSERT_TRUE(label) << l.name;
    EXPECT_EQ(label->text(), QString::fromLatin1(l.text));
  }
  auto* enable = d.findChild<QCheckBox*>(QStringLiteral("checkBoxEnable"));
  QComboBox* type = box(d, "comboBoxlabelLicensePlateType");
  QToolButton* apply = formWidget<QToolButton>(d, "toolButtonApply");
  // Stops the test here if a widget is missing, since all three are used through their pointers
  // below.
  ASSERT_TRUE(enable && type && apply);
  // Asks isHidden() because the dialog has not been shown yet: isVisible() would be false for the
  // shown buttons too.
  for (QWidget* hidden :
       {static_cast<QWidget*>(enable), static_cast<QWidget*>(type),
        d.findChild<QWidget*>(QStringLiteral("labellabelLicensePlateType")), static_cast<QWidget*>(apply)})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  for (const char* shown : {"toolButtonOK", "toolButtonCancel"})
    EXPECT_FALSE(formWidget<QToolButton>(d, shown)->isHidden()) << shown;
  EXPECT_EQ(type->count(), 0);
  // The type list belongs here although it is hidden: it follows the box like the visible fields.
  const QWidget* editing[] = {box(d, "comboBoxProvinceName"),
                              box(d, "comboBoxCityName"),
                              type,
                              edit(d, "lineEditMaxWidth"),
                              edit(d, "lineEditMinWidth"),
                              d.picture(),
                              d.findChild<QLabel*>(QStringLiteral("labellabelLicensePlatePrefixShow"))};
  // Partly checked counts as on. It comes after Unchecked, so its enabled widgets cannot be left
  // over from the Checked step.
  const struct {
    Qt::CheckState state;
    bool enabled;
  } states[] = {
      {Qt::Checked, true}, {Qt::Unchecked, false}, {Qt::PartiallyChecked, true}, {Qt::Unchecked, false}};
  enable->setTristate(true);
  for (const auto& s : states) {
    enable->setCheckState(s.state);
    for (const QWidget* w : editing) EXPECT_EQ(w->isEnabled(), s.enabled) << w->objectName().toStdString();
  }
  // Apply: the save step, the dialog still open.
  d.show();
  d.initPlateInfo(block(1, 2, 200, 80).constData(), QString());
  // setText() works whether or not the field is enabled, so the state in which the loop above left
  // the box does not matter here.
  edit(d, "lineEditMaxWidth")->setText(QStringLiteral("230"));
  apply->click();
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(get(d.block(), Dialog::kMaxWidth), 230);
  // One above the upper bound of 250. The block must then still hold 230, the value of the Apply
  // before, and not the 200 it was opened with.
  edit(d, "lineEditMaxWidth")->setText(QStringLiteral("251"));
  clearToast();
  apply->click();
  EXPECT_EQ(toast(), QStringLiteral("MaxWidth or MinWidth error."));
  EXPECT_EQ(get(d.block(), Dialog::kMaxWidth), 230);
}

TEST_F(PlateInfoDialogTest, WidthsMustLieWithinTheirBoundsAndInOrder) {
  Dialog d;
  // Both bounds are included, 50 and 250, and the two widths may be equal. "100" with "120" fails
  // on the order alone, "49" twice on the lower bound alone.
  struct Case {
    const char* max;
    const char* min;
    bool ok;
  } cases[] = {{"250", "50", true},  {"251", "50", false}, {"250", "49", false}, {"100", "120", false},
               {"120", "120", true}, {"x", "60", false},   {"49", "49", false}};
  for (const Case& c : cases) {
    // Opens a fresh block each time, so a refused case must find 200 again and not a width
    // accepted earlier.
    d.initPlateInfo(block(1, 2, 200, 80).constData(), QString());
    edit(d, "lineEditMaxWidth")->setText(QString::fromLatin1(c.max));
    edit(d, "lineEditMinWidth")->setText(QString::fromLatin1(c.min));
    // Without this, the message of a refused case would still be there when the next accepted case
    // expects none.
    clearToast();
    EXPECT_EQ(d.onSaveConfig(), c.ok) << c.max << " " << c.min;
    EXPECT_EQ(toast(), c.ok ? QString() : QStringLiteral("MaxWidth or MinWidth error.")) << c.max;
    EXPECT_EQ(get(d.block(), Dialog::kMaxWidth), c.ok ? QByteArray(c.max).toInt() : 200) << c.max;
  }
  // OK with a refused width closes all the same and leaves the block's fields.
  d.show();
  d.initPlateInfo(block(1, 2, 200, 80).constData(), QString());
  edit(d, "lineEditMaxWidth")->setText(QStringLiteral("300"));
  // OK closes the dialog whether or not the save step succeeds; the caller then finds the old
  // fields in the block.
  d.onOK();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(get(d.block(), Dialog::kMaxWidth), 200);
  EXPECT_EQ(get(d.block(), Dialog::kProvince), 1);
}

TEST_F(PlateInfoDialogTest, OpeningFillsTheFormFromTheBlockAndCancelGivesItBack) {
  Dialog d;
  const QByteArray opened = block(6, 16, 210, 70);
  d.initPlateInfo(opened.constData(), QString());
  EXPECT_EQ(box(d, "comboBoxProvinceName")->currentText(), QStringLiteral("广东省_粤"));
  EXPECT_EQ(box(d, "comboBoxCityName")->currentText(), QStringLiteral("东莞市_S"));
  EXPECT_EQ(edit(d, "lineEditMaxWidth")->text(), QStringLiteral("210"));
  EXPECT_EQ(edit(d, "lineEditMinWidth")->text(), QStringLiteral("70"));
  // A row past the table changes no list.
  d.initPlateInfo(block(31, 99, 210, 70).constData(), QString());
  // The table's rows run from 0 to 30, so 31 is the first one past it, and the province set by the
  // opening before stays selected.
  EXPECT_EQ(box(d, "comboBoxProvinceName")->currentText(), QStringLiteral("广东省_粤"));
  // A drawn area reaches the block; Cancel gives back the block as opened.
  d.initPlateInfo(opened.constData(), QString());
  d.show();
  QTest::mousePress(d.picture(), Qt::LeftButton, {}, {10, 10});
  QTest::mouseMove(d.picture(), {200, 100});
  QTest::mouseRelease(d.picture(), Qt::LeftButton, {}, {200, 100});
  // The drag changes the block at once, without a save step. Cancel therefore needs the block as
  // it was opened and cannot just skip the saving.
  EXPECT_NE(d.block().mid(Dialog::kArea, 16), opened.mid(Dialog::kArea, 16));
  d.onCancel();
  EXPECT_EQ(d.block(), opened);
  // A 16:9 picture fixes the label at 540 x 303.
  QImage image(1920, 1080, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  const QString file = m_dir.filePath(QStringLiteral("plate.png"));
  ASSERT_TRUE(image.save(file));
  d.show();
  // With a null block only the picture is passed on. The height is 540 * 1080 / 1920 = 303.75, cut
  // to 303.
  d.initPlateInfo(nullptr, file);
  EXPECT_EQ(d.picture()->size(), QSize(540, 303));
}

TEST_F(PlateInfoDialogTest, ThePlatePageTakesTheAcceptedBlock) {
  addDevice(7, 2, 2);
  bind(7, 1);
  CLPRDetectConfig page;
  page.show();
  QByteArray record(CLPRDetectConfig::kSize, '\0');
  // Replaces as many bytes as it inserts, so the record keeps its size and the fields after the
  // block stay in place.
  record.replace(CLPRDetectConfig::kPlateInfo, Dialog::kBytes, block(0, 0, 160, 100));
  answer(CLPRDetectConfig::kType, record);
  ASSERT_TRUE(page.holdsRecord());
  // The call below returns only when the dialog closes, so the edits are queued first and run in
  // the dialog's event loop. The minimum of 90 passes the bounds, as the block's maximum is 160.
  QTimer::singleShot(0, &page, [&] {
    Dialog* d = page.plateDialog();
    box(*d, "comboBoxProvinceName")->setCurrentIndex(6);
    edit(*d, "lineEditMinWidth")->setText(QStringLiteral("90"));
    d->onOK();
  });
  // No such file exists, and the dialog opens all the same.
  page.onUpdateCapturePic(m_dir.filePath(QStringLiteral("none.png")));
  // Read after the call has returned, because the page takes the block over when the dialog has
  // been accepted.
  const QByteArray info = QByteArray(page.configBuffer() + CLPRDetectConfig::kPlateInfo, Dialog::kBytes);
  EXPECT_EQ(get(info, Dialog::kProvince), 6);
  EXPECT_EQ(get(info, Dialog::kMinWidth), 90);
  EXPECT_TRUE(page.isDirty());
}

}  // namespace
}  // namespace configtest
