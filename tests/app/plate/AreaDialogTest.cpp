// The plate area dialog on the recorded engine: what it reads and shows,
// which bytes OK writes, the width rules, the answers it takes and the ones
// it leaves alone.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QToolButton>
#include <cstring>

#include "PlateFixture.h"
#include "area/CLPRPlateAreaSetDialog.h"
#include "area/CLabelPlateArea.h"
#include "widgets/editors/CCheckCombox.h"

namespace platetest {
namespace {

// The two numbers differ from each other and from zero, so a request or answer that swaps or drops
// one of them cannot match by accident.
constexpr int kDevice = 4;
constexpr int kChannel = 1;

// A test here opens the dialog, answers its read by emitting the engine's signal, works the
// widgets by object name and then looks at the bytes of the recorded write. The request list and
// the toast outlast a single step, so a test clears them wherever an older entry could satisfy a
// check.
class PlateAreaDialogTest : public PlateTest {
 protected:
  // The device and channel must be set before a test shows the dialog, because show() sends the
  // read at once and that request carries the channel. The picture goes in without an area.
  void SetUp() override {
    PlateTest::SetUp();
    m_dialog = new CLPRPlateAreaSetDialog;
    m_dialog->setDeviceChannel(kDevice, kChannel);
    m_dialog->setAreaAndPicture(nullptr, picture());
  }
  void TearDown() override {
    // The dialog goes first, while everything the base fixture set up still exists.
    delete m_dialog;
    PlateTest::TearDown();
  }
  // EXPECT is used because the ASSERT macros only work in functions that return void. A wrong name
  // or widget type is reported by name, but the null pointer still goes back to the caller.
  template <typename W>
  W* find(const char* name) {
    W* w = m_dialog->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  void click(const char* name) { QTest::mouseClick(find<QToolButton>(name), Qt::LeftButton); }
  // The operator's way: choose the item, then press its check icon.
  void check(const char* box, int index) {
    auto* combo = find<CCheckCombox>(box);
    // The item must be current before the click, since the point at x 2 and half the height lies
    // on the check icon of the closed box, which belongs to the item it shows.
    combo->setCurrentIndex(index);
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(2, combo->height() / 2));
  }
  void setWidths(const QString& largest, const QString& smallest) {
    find<QLineEdit>("lineEditMaxWidth")->setText(largest);
    find<QLineEdit>("lineEditMinWidth")->setText(smallest);
  }
  // The record as the engine would fill it on a read: a pattern everywhere,
  // the given block at byte 24.
  static std::vector<unsigned char> deviceRecord(const plate::PLATE_AREA_INFO& area) {
    std::vector<unsigned char> bytes(plate::kPlateCheckRecordBytes);
    // Neighbouring bytes differ and the pattern repeats only after 256 bytes: 3, 10, 17 and so on,
    // with byte 37 wrapping from 262 to 6. A record that was cleared or shifted by a few bytes
    // therefore fails a comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    std::memcpy(bytes.data() + plate::kAreaOffset, &area, sizeof area);
    return bytes;
  }
  // Shows the dialog and answers its read, filling the record first as the
  // engine does.
  void openAndRead(const std::vector<unsigned char>* fill, int result) {
    // Earlier requests have to go, or the count of one below would not stand for this show()
    // alone.
    clearRequests();
    m_dialog->show();
    auto sent = requests();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].write);
    EXPECT_EQ(sent[0].function, plate::kAreaSet);
    EXPECT_EQ(sent[0].channel, kChannel);
    // The request holds a pointer to the dialog's own record, so the bytes must be in place before
    // the signal makes the dialog look at them. With a null fill the record stays as the dialog
    // left it.
    if (fill) std::memcpy(sent[0].record, fill->data(), fill->size());
    emit logic()->updateGetDeviceConfigByFunction_LPRAreaSetConfig(kDevice, kChannel, plate::kAreaSet,
                                                                   result);
  }
  // The record that the last write carried.
  static QByteArray written() {
    for (const auto& r : requests())
      if (r.write) return bytesOf(r);
    // An empty array means that no write was sent, which the refusal tests rely on.
    return {};
  }

  // It has no parent widget, so TearDown must delete it.
  CLPRPlateAreaSetDialog* m_dialog = nullptr;
};

plate::PLATE_AREA_INFO sampleArea() {
  // Value initialisation also zeroes the reserved bytes, which are compared after the write.
  plate::PLATE_AREA_INFO a{};
  a.provinceIndex = 2;        // 沪
  a.cityLetterIndex = 16;     // S
  a.plateTypeMask = 0x82;     // Blue, Individuality
  a.vehicleColorMask = 0x51;  // bit 6 names no colour
  a.vehicleSizeMask = 0x02;
  // Bits 0, 12 and 31 are set. The cast is needed because the field is signed, and bit 31 makes
  // the value negative.
  a.vehicleBrandMask = int32_t(0x80001001u);
  a.areaX = 1000;
  a.areaY = 1000;
  a.areaWidth = 6000;
  a.areaHeight = 6000;
  // This line does not fit the area, whose sides are at 1000 and 7000, and it is not level. Of its
  // two heights 5000 counts when it is shown: 360 * 5000 / 8192 gives y 219, while 1234 would give
  // 54.
  a.refLineLeft = 9;
  a.refLineRight = 99;
  a.refLineTop = 1234;
  a.refLineBottom = 5000;
  a.maxPlateWidth = 200;
  a.minPlateWidth = 60;
  return a;
}

TEST_F(PlateAreaDialogTest, AFailedFirstReadShowsTheDefaultsAndOkWritesZerosOutsideTheBlock) {
  openAndRead(nullptr, 0);
  EXPECT_EQ(toast(), "Get Area Set Config Failed");
  EXPECT_EQ(find<QComboBox>("comboBoxProvinceName")->currentText(), QStringLiteral("北京市_京"));
  EXPECT_EQ(find<QComboBox>("comboBoxProvinceName")->count(), 31);
  EXPECT_EQ(find<QComboBox>("comboBoxCityName")->currentText(), QStringLiteral("北京市_A"));
  EXPECT_EQ(find<QLabel>("labellabelLicensePlatePrefixShow")->text(), QStringLiteral("京A"));
  EXPECT_EQ(find<QLineEdit>("lineEditMaxWidth")->text(), "160");
  EXPECT_EQ(find<QLineEdit>("lineEditMinWidth")->text(), "100");
  EXPECT_FALSE(find<QToolButton>("toolButtonApply")->isVisible());
  widgettest::saveScreenshot(*m_dialog);

  click("toolButtonOK");
  const QByteArray record = written();
  // The size must be right before the memcpy below, which copies a whole block without checking.
  ASSERT_EQ(record.size(), plate::kPlateCheckRecordBytes);
  // The block takes bytes 24 to 179. After a failed read the bytes on both sides have no source,
  // so they must go out as zeros and not as leftover memory.
  EXPECT_EQ(record.left(24), QByteArray(24, '\0'));
  EXPECT_EQ(record.mid(180), QByteArray(plate::kPlateCheckRecordBytes - 180, '\0'));
  plate::PLATE_AREA_INFO area;
  std::memcpy(&area, record.constData() + plate::kAreaOffset, sizeof area);
  EXPECT_EQ(area.maxPlateWidth, 160);
  EXPECT_EQ(area.minPlateWidth, 100);
  // No read succeeded and SetUp passed no area, so the area stays zero while the widths come from
  // the editors.
  EXPECT_EQ(area.areaWidth, 0);
}

TEST_F(PlateAreaDialogTest, OkStoresPrefixMasksAndWidthsAsBits) {
  openAndRead(nullptr, 0);
  // The province goes first because the city rows depend on it: row 4 is S only in the list for 沪.
  find<QComboBox>("comboBoxProvinceName")->setCurrentIndex(2);
  find<QComboBox>("comboBoxCityName")->setCurrentIndex(4);
  EXPECT_EQ(find<QLabel>("labellabelLicensePlatePrefixShow")->text(), QStringLiteral("沪S"));
  check("comboBoxVehicleBrondType", 1);   // Toyota
  check("comboBoxVehicleBrondType", 12);  // BMW
  check("comboBoxVehicleSizeType", 0);
  check("comboBoxVehicleSizeType", 1);
  check("comboBoxPlateType", 7);  // Plate Individuality
  check("comboBoxVehicleColorType", 4);
  // Both values are the limits themselves and must be accepted; 251 and 49 are refused in the next
  // test.
  setWidths("250", "50");
  click("toolButtonOK");
  plate::PLATE_AREA_INFO area;
  std::memcpy(&area, written().constData() + plate::kAreaOffset, sizeof area);
  EXPECT_EQ(area.provinceIndex, 2);
  // The record holds the index of the letter, 16 for S, and not the row 4 that was chosen in the
  // city box.
  EXPECT_EQ(area.cityLetterIndex, 16);
  // Each checked row sets the bit of its own index: rows 1 and 12 give 2 + 4096 = 4098, rows 0 and
  // 1 give 3, row 7 gives 128 and row 4 gives 16.
  EXPECT_EQ(area.vehicleBrandMask, 4098);
  EXPECT_EQ(area.vehicleSizeMask, 3);
  EXPECT_EQ(area.plateTypeMask, 128);
  EXPECT_EQ(area.vehicleColorMask, 16);
  EXPECT_EQ(area.maxPlateWidth, 250);
  EXPECT_EQ(area.minPlateWidth, 50);
}

TEST_F(PlateAreaDialogTest, WidthsOutsideTheRangeOrNotInOrderAreRefusedAndNothingIsSent) {
  openAndRead(nullptr, 0);
  // Both widths must lie in 50 to 250 and the largest must be greater than the smallest, so equal
  // values fail too. The rows break one bound, both bounds, the order, or leave an editor empty.
  const struct {
    const char* largest;
    const char* smallest;
  } refused[] = {{"100", "100"}, {"49", "40"}, {"251", "100"}, {"160", "49"}, {"100", "160"}, {"", "100"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(std::string(c.largest) + "/" + c.smallest);
    // All rows expect the same text, so without this the toast of the row before would pass for a
    // new one.
    clearToast();
    setWidths(QString::fromLatin1(c.largest), QString::fromLatin1(c.smallest));
    click("toolButtonOK");
    EXPECT_EQ(toast(), "MaxWidth or MinWidth error.");
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(m_dialog->isVisible());
  }
  // The editors take no more digits than 250 has, and each text reaches the
  // label's boxes at once, also one that OK refuses.
  auto* largest = find<QLineEdit>("lineEditMaxWidth");
  // Typing adds to the text that is there, so the old digits would take up the places that the new
  // ones need.
  largest->clear();
  QTest::keyClicks(largest, "2500");
  EXPECT_EQ(largest->text(), "250");
  // The box scales with the picture: 250 of 1280 picture pixels become 125 of 640 label pixels.
  // The later text 20 gives 10.
  EXPECT_EQ(m_dialog->pictureLabel()->largestPlateBox().width(), 640 * 250 / 1280);
  largest->setText(QStringLiteral("20"));
  EXPECT_EQ(m_dialog->pictureLabel()->largestPlateBox().width(), 640 * 20 / 1280);
}

TEST_F(PlateAreaDialogTest, ASuccessfulReadShowsTheBlockAndOkKeepsEveryOtherByte) {
  const std::vector<unsigned char> device = deviceRecord(sampleArea());
  openAndRead(&device, 1);
  EXPECT_EQ(toast(), "Get Area Set Config Success");
  EXPECT_EQ(find<QLabel>("labellabelLicensePlatePrefixShow")->text(), QStringLiteral("沪S"));
  EXPECT_EQ(find<QLineEdit>("lineEditMaxWidth")->text(), "200");
  EXPECT_EQ(find<QLineEdit>("lineEditMinWidth")->text(), "60");
  auto* types = find<CCheckCombox>("comboBoxPlateType");
  // Bit 7 is one type of its own; the two types without a bit stay unchecked
  // and cannot be chosen.
  const bool typeChecked[] = {false, true, false, false, false, false, false, true, false, false};
  // The mask 0x82 has bits 1 and 7 set, so exactly those two rows are checked.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(types->isItemChecked(i), typeChecked[i]) << i;
  auto* model = qobject_cast<QStandardItemModel*>(types->model());
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(model->item(8)->isEnabled());
  EXPECT_FALSE(model->item(9)->isEnabled());
  EXPECT_TRUE(find<CCheckCombox>("comboBoxVehicleBrondType")->isItemChecked(12));
  EXPECT_TRUE(find<CCheckCombox>("comboBoxVehicleColorType")->isItemChecked(4));

  // The line is made level and as wide as the area.
  CLabelPlateArea* label = m_dialog->pictureLabel();
  EXPECT_TRUE(label->hasPicture());
  // The label converts by truncation: 640 * 1000 / 8192 gives 78, and the width 6000 gives 468, so
  // the right end is at 546. The stored ends 9 and 99 play no part.
  EXPECT_EQ(label->lineLeft(), QPoint(78, 219));
  EXPECT_EQ(label->lineRight(), QPoint(546, 219));
  widgettest::saveScreenshot(*m_dialog);

  click("toolButtonOK");
  const QByteArray record = written();
  const QByteArray before(reinterpret_cast<const char*>(device.data()), int(device.size()));
  ASSERT_EQ(record.size(), plate::kPlateCheckRecordBytes);
  EXPECT_EQ(record.left(24), before.left(24));
  EXPECT_EQ(record.mid(180), before.mid(180));
  plate::PLATE_AREA_INFO area;
  std::memcpy(&area, record.constData() + plate::kAreaOffset, sizeof area);
  EXPECT_EQ(area.plateTypeMask, 0x82);
  // Bit 31 has no brand in the list: it goes back as the camera sent it.
  EXPECT_EQ(uint32_t(area.vehicleBrandMask), 0x80001001u);
  EXPECT_EQ(area.vehicleColorMask, 0x51);
  // The area goes back through label pixels: 1000 became pixel 78, and 78 * 8192 / 640 gives 998.
  // An exact 1000 would mean that the label was not asked.
  EXPECT_EQ(area.areaX, 998);
  EXPECT_EQ(area.refLineTop, area.refLineBottom);
  EXPECT_EQ(0, std::memcmp(area.reserved2, sampleArea().reserved2, sizeof area.reserved2));
}

TEST_F(PlateAreaDialogTest, AnswersForAnotherCameraOrWithoutARequestChangeNothing) {
  m_dialog->show();
  auto sent = requests();
  ASSERT_EQ(sent.size(), 1u);
  const std::vector<unsigned char> device = deviceRecord(sampleArea());
  // The record is filled with other widths first, so an answer taken by mistake would show 200 in
  // the editor and not 160.
  std::memcpy(sent[0].record, device.data(), device.size());
  clearToast();
  // One value is wrong in each of the first two answers: the device, then the channel. The third
  // fits the camera but answers a write while only a read is open.
  emit logic()->updateGetDeviceConfigByFunction_LPRAreaSetConfig(kDevice + 1, kChannel, plate::kAreaSet, 1);
  emit logic()->updateGetDeviceConfigByFunction_LPRAreaSetConfig(kDevice, kChannel + 1, plate::kAreaSet, 1);
  emit logic()->updateSetDeviceConfigByFunction_LPRAreaSetConfig(kDevice, kChannel, plate::kAreaSet, 1);
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(find<QLineEdit>("lineEditMaxWidth")->text(), "160");
  EXPECT_TRUE(m_dialog->isVisible());
  // While the read is open OK leaves the record to the engine.
  click("toolButtonOK");
  EXPECT_EQ(requests().size(), 1u);
  EXPECT_EQ(0, std::memcmp(sent[0].record, device.data(), device.size()));
}

TEST_F(PlateAreaDialogTest, TheWriteAnswerClosesOnSuccessOnlyAndASecondOkWaitsForIt) {
  openAndRead(nullptr, 0);
  click("toolButtonOK");
  click("toolButtonOK");
  EXPECT_EQ(requests().size(), 2u);  // the read and one write
  // A failed answer ends the write but keeps the dialog open, so the next OK can send again. The
  // list is not cleared here, which is why the counts go from 2 to 3.
  emit logic()->updateSetDeviceConfigByFunction_LPRAreaSetConfig(kDevice, kChannel, plate::kAreaSet, -1);
  EXPECT_EQ(toast(), "Set Area Set Config Failed");
  EXPECT_TRUE(m_dialog->isVisible());
  click("toolButtonOK");
  EXPECT_EQ(requests().size(), 3u);
  emit logic()->updateSetDeviceConfigByFunction_LPRAreaSetConfig(kDevice, kChannel, plate::kAreaSet, 1);
  EXPECT_EQ(toast(), "Set Area Set Config Success");
  EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(PlateAreaDialogTest, ARecordWithAPrefixThatIsNotOfferedKeepsTheSelection) {
  plate::PLATE_AREA_INFO area = sampleArea();
  // The box has 31 provinces, rows 0 to 30, so 35 has no row. The selection stays on row 0 and is
  // not emptied.
  area.provinceIndex = 35;
  area.cityLetterIndex = 23;  // no such letter for 京
  const std::vector<unsigned char> device = deviceRecord(area);
  openAndRead(&device, 1);
  EXPECT_EQ(find<QComboBox>("comboBoxProvinceName")->currentIndex(), 0);
  EXPECT_EQ(find<QComboBox>("comboBoxCityName")->currentIndex(), 0);
  // Cancel sends nothing; opening again reads again.
  clearRequests();
  click("toolButtonCancel");
  EXPECT_FALSE(m_dialog->isVisible());
  EXPECT_TRUE(requests().empty());
  m_dialog->show();
  ASSERT_EQ(requests().size(), 1u);
  EXPECT_FALSE(requests()[0].write);
}

}  // namespace
}  // namespace platetest
