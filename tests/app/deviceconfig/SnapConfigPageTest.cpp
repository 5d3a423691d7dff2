// The device snapshot page on the fake engine: the chooser without "ALL",
// the pre-snap count held to 1..3 while typed and as saved, the mode gating
// the week plan, OK, the bytes the page does not edit, and the device
// itself never read or saved.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "ConfigFixture.h"
#include "binding/ConfigRecordBinder.h"
#include "binding/RecordBytes.h"
#include "editors/CTimePeriodWidget.h"
#include "storage/CSnapConfig.h"

namespace configtest {
namespace {

using S = CSnapConfig;
constexpr int kSize = S::kSize;

QByteArray snapRecord(int preSnap, int mode) {
  QByteArray r = randomBytes(kSize, 38);
  RecordBytes::writeInt(r.data(), kSize, S::kPreSnap, 4, preSnap);
  RecordBytes::writeInt(r.data(), kSize, S::kMode, 4, mode);
  // An empty week: the editor's bytes as it writes them.
  for (int at = S::kSchedule; at < S::kSchedule + CTimePeriodWidget::kBlockBytes; ++at) r[at] = 0;
  return r;
}

class SnapConfigPageTest : public ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    addDevice(7, 4, 0);
    addDevice(8, 1, 0);
    bind(7, 1);
    m_page.resize(879, 775);
  }
  template <typename T>
  T* w(const char* name) {
    return qobject_cast<T*>(ConfigRecordBinder::findNamed(&m_page, name));
  }
  void load(const QByteArray& record) {
    m_page.hide();
    m_page.show();
    answer(S::kType, record);
  }
  QByteArray buffer() const { return QByteArray(m_page.configBuffer(), kSize); }
  S m_page;
};

TEST_F(SnapConfigPageTest, TheChooserListsTheChannelsWithoutAll) {
  struct Case {
    long device;
    int channel;
    int entries;
    QString current;
  } cases[] = {{8, 0, 1, "1"}, {7, 1, 4, "2"}, {7, 3, 4, "4"}};
  for (const Case& c : cases) {
    bind(c.device, c.channel);
    QSignalSpy asked(&m_page, &S::updateConfigByChannelChanged);
    load(snapRecord(2, S::Automatic));
    auto* box = w<QComboBox>("comboBoxCho");
    EXPECT_EQ(box->count(), c.entries);
    EXPECT_EQ(box->findText(QStringLiteral("ALL")), -1);
    EXPECT_EQ(box->currentText(), c.current);
    EXPECT_EQ(asked.size(), 0);
  }
  QSignalSpy asked(&m_page, &S::updateConfigByChannelChanged);
  w<QComboBox>("comboBoxCho")->setCurrentIndex(2);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0][1].toInt(), 2);
  widgettest::saveScreenshot(m_page);
}

TEST_F(SnapConfigPageTest, ThePreSnapCountIsHeldToOneToThreeShownAndSaved) {
  struct Case {
    int stored;
    const char* typed;  // null: left as loaded
    const char* shown;
    int saved;
  } cases[] = {
      {0, nullptr, "1", 1}, {7, nullptr, "3", 3},  {2, nullptr, "2", 2},
      {2, "", "1", 1},      {-4, nullptr, "1", 1},
  };
  for (const Case& c : cases) {
    load(snapRecord(c.stored, S::Automatic));
    auto* edit = w<QLineEdit>("lineEditPreRecord");
    if (c.typed) edit->setText(QLatin1String(c.typed));
    EXPECT_EQ(edit->text(), QLatin1String(c.shown)) << c.stored;
    const QByteArray before = buffer();
    w<QToolButton>("toolButtonApply")->click();
    ASSERT_GE(callCount("SetDeviceConfig(7,1,38,"), 1u);
    EXPECT_EQ(RecordBytes::readInt(m_page.configBuffer(), kSize, S::kPreSnap, 4, true), c.saved) << c.stored;
    // The bytes after the count go back as they came.
    EXPECT_EQ(buffer().mid(4, 4).toHex(), before.mid(4, 4).toHex());
    saved(S::kType, 1);
  }
}

TEST_F(SnapConfigPageTest, TheModeGatesThePlanAndOkSavesAndReturns) {
  load(snapRecord(2, S::Automatic));
  EXPECT_TRUE(w<QRadioButton>("radioButtonAuto")->isChecked());
  EXPECT_TRUE(m_page.schedule()->isEnabled());
  w<QRadioButton>("radioButtonManual")->click();
  EXPECT_FALSE(m_page.schedule()->isEnabled());
  QSignalSpy back(&m_page, &S::returnToMainPanel);
  w<QToolButton>("toolButtonOK")->click();
  ASSERT_EQ(callCount("SetDeviceConfig(7,1,38,"), 1u);
  EXPECT_EQ(RecordBytes::readInt(m_page.configBuffer(), kSize, S::kMode, 4, true), S::Manual);
  EXPECT_EQ(back.size(), 1);
  saved(S::kType, 1);
  // A mode no button has: none is checked (never the last load's), the plan
  // as that load left it.
  load(snapRecord(2, 3));
  for (const char* mode : {"radioButtonAuto", "radioButtonManual", "radioButtonClosed"})
    EXPECT_FALSE(w<QRadioButton>(mode)->isChecked()) << mode;
  EXPECT_TRUE(m_page.schedule()->isEnabled());
}

TEST_F(SnapConfigPageTest, TheDeviceItselfIsNeverReadOrSavedTheFirstChannelIsAskedFor) {
  bind(7, -1);
  QSignalSpy asked(&m_page, &S::updateConfigByChannelChanged);
  m_page.show();
  EXPECT_EQ(callCount("GetDeviceConfig(7,-1,38,"), 0u);
  EXPECT_FALSE(m_page.isEnabled());
  ASSERT_TRUE(asked.wait(5000) || asked.size() == 1);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0][0].toLongLong(), 7);
  EXPECT_EQ(asked[0][1].toInt(), 0);
  // An answer for the device itself fills nothing, and nothing is saved.
  answer(S::kType, snapRecord(3, S::Automatic));
  m_page.onSaveConfig();
  EXPECT_EQ(callCount("SetDeviceConfig(7,-1,38,"), 0u);
}

}  // namespace
}  // namespace configtest
