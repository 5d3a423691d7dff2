// The serial port page on the fake engine: the function from the device's
// list saved as its name and zero bytes, a name the list lacks carried, the
// line parameters, the constructor's items before any answer, and OK.
#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>

#include "DialogShot.h"
#include "network/NetworkTabFixture.h"
#include "system/cuartconfig.h"

namespace configtest {
namespace {

using U = cuartconfig;
constexpr int kSize = U::kSize;

// Three functions, the second current; 9600 bit/s, 8 data bits, 1 stop bit,
// no parity; random bytes wherever the page binds nothing.
QByteArray uartRecord() {
  QByteArray r = randomBytes(kSize, 67);
  RecordBytes::writeInt(r.data(), kSize, U::kFunctionCount, 4, 3);
  const QByteArray names[] = {"None", "GPS", "Transparent"};
  for (int i = 0; i < 3; ++i) putFieldText(r, U::kFunctions + i * U::kNameBytes, U::kNameBytes, names[i]);
  // The current name followed by bytes a device left after its terminator.
  r.replace(0, 32, QByteArray(32, 'z'));
  r.replace(0, 4, QByteArray("GPS\0", 4));
  for (auto [at, value] : {std::pair{36, 8}, {40, 1}, {44, 0}, {48, 9600}})
    RecordBytes::writeInt(r.data(), kSize, at, 4, value);
  return r;
}

class UartPageTest : public NetworkTabTest<cuartconfig> {
 protected:
  QString current(const char* combo) { return w<QComboBox>(combo)->currentText(); }
};

TEST_F(UartPageTest, BeforeAnyAnswerTheFiveFunctionsShowAndThePageWaits) {
  m_page.show();
  EXPECT_FALSE(m_page.isEnabled());
  EXPECT_EQ(m_page.objectName(), "cuartconfig");
  EXPECT_EQ(w<QComboBox>("comboBoxFunction")->count(), 5);
  EXPECT_EQ(w<QComboBox>("comboBoxFunction")->itemText(4), "Transparent");
}

TEST_F(UartPageTest, TheListedFunctionIsChosenAndSavedAsItsNameAndZeros) {
  const QByteArray r = uartRecord();
  load(r);
  auto* function = w<QComboBox>("comboBoxFunction");
  ASSERT_EQ(function->count(), 3);
  EXPECT_EQ(current("comboBoxFunction"), "GPS");
  const std::pair<const char*, const char*> shown[] = {{"comboBoxBaudRate", "9600"},
                                                       {"comboBoxDataBits", "8"},
                                                       {"comboBoxStopBits", "1"},
                                                       {"comboBoxPartity", "None"}};
  for (const auto& [combo, text] : shown) EXPECT_EQ(current(combo), text) << combo;
  widgettest::saveScreenshot(m_page);
  // Unchanged: every byte as it came, the bytes after the terminator too.
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().toHex().toStdString(), r.toHex().toStdString());

  function->setCurrentIndex(2);
  w<QComboBox>("comboBoxPartity")->setCurrentIndex(2);
  ASSERT_TRUE(save());
  QByteArray name(32, '\0');
  name.replace(0, 11, "Transparent");
  EXPECT_EQ(buffer().mid(0, 32), name);
  EXPECT_EQ(get(buffer(), 44), 2);
  EXPECT_EQ(buffer().mid(52), r.mid(52));  // the list and the rest as they came
}

// A listed name of the field's 32 bytes, without a terminator, is offered
// and saved as those 32 bytes; one past them is not listed.
TEST_F(UartPageTest, AListedNameThatFillsItsFieldIsOfferedAndSavedWhole) {
  QByteArray r = uartRecord();
  const QByteArray whole(32, 'W');
  r.replace(U::kFunctions + 2 * U::kNameBytes, 32, whole);
  // The entry after the list's third is its fourth: the third's name runs
  // into it only when read past its field.
  RecordBytes::writeInt(r.data(), kSize, U::kFunctionCount, 4, 3);
  load(r);
  auto* function = w<QComboBox>("comboBoxFunction");
  ASSERT_EQ(function->count(), 3);
  EXPECT_EQ(function->itemText(2), QString::fromLatin1(whole));
  function->setCurrentIndex(2);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(0, 32), whole);
  EXPECT_EQ(buffer().mid(32, 4), r.mid(32, 4));
  // Loaded again from what was saved, it is the current function.
  load(buffer());
  EXPECT_EQ(function->currentIndex(), 2);
}

TEST_F(UartPageTest, ANameOrValueTheListsLackIsCarried) {
  QByteArray r = uartRecord();
  putFieldText(r, 0, 32, "Weather");
  RecordBytes::writeInt(r.data(), kSize, 48, 4, 14400);
  RecordBytes::writeInt(r.data(), kSize, U::kFunctionCount, 4, 5000);  // past the room for 100
  load(r);
  EXPECT_LE(w<QComboBox>("comboBoxFunction")->count(), U::kFunctionRoom);
  EXPECT_EQ(w<QComboBox>("comboBoxFunction")->currentIndex(), -1);
  EXPECT_EQ(w<QComboBox>("comboBoxBaudRate")->currentIndex(), -1);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().mid(0, 52), r.mid(0, 52));
}

TEST_F(UartPageTest, OkSavesAndLeavesAtOnce) {
  load(uartRecord());
  QSignalSpy back(&m_page, &cuartconfig::returnToMainPanel);
  const size_t before = callCount("SetDeviceConfig(7,0,67,");
  qobject_cast<QToolButton*>(ConfigRecordBinder::findNamed(&m_page, "toolButtonOK"))->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,0,67,"), before + 1);
  EXPECT_EQ(back.count(), 1);
  saved(U::kType, 1);
}

TEST_F(UartPageTest, DarkSkinShowsThePage) {
  useSkin(QStringLiteral("dark"));
  shotInDialog(m_page, QSize(639, 465), [&] {
    load(uartRecord());
    EXPECT_TRUE(m_page.isEnabled());
  });
}

}  // namespace
}  // namespace configtest
