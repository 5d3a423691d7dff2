// The LED screen tab on the recorded engine: which blocks Apply rewrites and
// with what, the exclusive lines, the items each direction offers, what a
// read shows, and the scrolling preview stepped tick by tick.
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <memory>

#include "PlateFixture.h"
#include "led/CLPRLedShowConfigWidget.h"
#include "led/CLprLedScreenLabel.h"

namespace platetest {
namespace {

constexpr int kDevice = 9;
constexpr int kChannel = 3;
constexpr int kEnteringIdle = 4;
constexpr int kEnteringBusy = 996;
constexpr int kLeaving = 1988;
constexpr int kEnd = 3972;

class PlateLedTest : public PlateTest {
 protected:
  void SetUp() override {
    PlateTest::SetUp();
    m_tab = std::make_unique<CLPRLedShowConfigWidget>();
    m_tab->setDeviceChannel(kDevice, kChannel);
  }
  void TearDown() override {
    m_tab.reset();
    PlateTest::TearDown();
  }
  QCheckBox* box(int row, int item) {
    return m_tab->findChild<QCheckBox*>(QStringLiteral("checkBoxLed%1_%2").arg(row).arg(item));
  }
  QLineEdit* custom(int row) {
    return m_tab->findChild<QLineEdit*>(QStringLiteral("lineEditLedCustom%1").arg(row));
  }
  void apply() { QTest::mouseClick(m_tab->findChild<QToolButton*>("toolButtonApply"), Qt::LeftButton); }
  // Shows the tab and answers its read with bytes.
  void read(const QByteArray& bytes, int result = 1) {
    m_tab->show();
    const auto sent = requests();
    ASSERT_FALSE(sent.empty());
    ASSERT_FALSE(sent.back().write);
    std::memcpy(sent.back().record, bytes.constData(), size_t(bytes.size()));
    emit logic()->updateGetDeviceConfigByFunction_LPRLedSetConfig(kDevice, kChannel, plate::kLedSet, result);
  }
  static QByteArray entry(int inUse, int line, int item, const char* text = "") {
    QByteArray e(124, '\0');
    e[0] = char(inUse);
    e[2] = char(line);
    e[3] = char(item);
    e.replace(4, int(std::strlen(text)), text);
    return e;
  }

  std::unique_ptr<CLPRLedShowConfigWidget> m_tab;
};

TEST_F(PlateLedTest, ApplyRewritesOnlyTheShownDirectionsBlocks) {
  // The camera holds something in every block.
  QByteArray device(kEnd, '\x5a');
  device[0] = 0;
  read(device);
  EXPECT_EQ(toast(), "Get Led Set Config Success");
  clearRequests();
  for (int row = 0; row < 4; ++row)
    for (int item = 0; item < 8; ++item) box(row, item)->setChecked(false);
  box(0, 0)->click();  // Time, idle line 1
  box(1, 7)->click();  // Custom, idle line 2
  custom(1)->setText(QStringLiteral("ABC"));
  apply();
  ASSERT_EQ(requests().size(), 1u);
  const QByteArray sent = bytesOf(requests()[0]);
  ASSERT_EQ(sent.size(), kEnd);
  EXPECT_EQ(sent.mid(kEnteringIdle, 4).toHex(), "01000100");
  EXPECT_EQ(sent.mid(kEnteringIdle + 124, 8).toHex(), "0100020741424300");
  EXPECT_EQ(sent.mid(kEnteringIdle + 248, kEnteringBusy - kEnteringIdle - 248),
            QByteArray(kEnteringBusy - kEnteringIdle - 248, '\0'));
  EXPECT_EQ(sent.mid(kEnteringBusy, kLeaving - kEnteringBusy), QByteArray(kLeaving - kEnteringBusy, '\0'));
  EXPECT_EQ(sent.mid(kLeaving), device.mid(kLeaving));

  // The preview follows a successful write only.
  CLprLedScreenLabel* idle = m_tab->screen(0);
  emit logic()->updateSetDeviceConfigByFunction_LPRLedSetConfig(kDevice, kChannel, plate::kLedSet, 0);
  EXPECT_EQ(toast(), "Set Led Set Config Failed");
  EXPECT_NE(idle->line(1), "ABC");
  apply();
  emit logic()->updateSetDeviceConfigByFunction_LPRLedSetConfig(kDevice, kChannel, plate::kLedSet, 1);
  EXPECT_EQ(toast(), "Set Led Set Config Success");
  EXPECT_TRUE(idle->line(0).contains("Year"));
  EXPECT_EQ(idle->line(1), "ABC");
  widgettest::saveScreenshot(*m_tab);

  // A custom text beyond 119 bytes is refused.
  clearRequests();
  custom(1)->setText(QString(120, QLatin1Char('c')));
  apply();
  EXPECT_TRUE(requests().empty());
  EXPECT_EQ(toast(), "Custom text is too long (at most 119 bytes)");
}

TEST_F(PlateLedTest, ItemsSitOnOneLineExceptTheCustomText) {
  box(1, 0)->click();
  box(0, 0)->click();
  EXPECT_TRUE(box(0, 0)->isChecked());
  EXPECT_FALSE(box(1, 0)->isChecked());
  box(0, 7)->click();
  box(1, 7)->click();
  EXPECT_TRUE(box(0, 7)->isChecked());
  EXPECT_TRUE(box(1, 7)->isChecked());
}

TEST_F(PlateLedTest, EachDirectionOffersItsItemsAndShowsItsOwnBlocks) {
  QByteArray device(kEnd, '\0');
  device.replace(kEnteringIdle, 124, entry(1, 1, 1));         // Veh Left, line 1
  device.replace(kEnteringIdle + 124, 124, entry(1, 2, 9));   // no such item
  device.replace(kEnteringIdle + 248, 124, entry(0, 2, 0));   // not in use
  device.replace(kLeaving + 992, 124, entry(1, 0, 4));        // leaving busy: Veh Pay, line 1
  device.replace(kLeaving + 992 + 124, 124, entry(1, 2, 2));  // Plate Code, line 2
  read(device);
  EXPECT_TRUE(box(0, 1)->isChecked());
  EXPECT_FALSE(box(1, 0)->isChecked());
  EXPECT_FALSE(box(1, 1)->isChecked());

  m_tab->findChild<QRadioButton*>("radioButtonOut")->click();
  const bool idleOffered[] = {1, 0, 0, 0, 0, 0, 0, 1};
  const bool busyOffered[] = {0, 0, 1, 0, 1, 1, 1, 0};
  for (int item = 0; item < 8; ++item) {
    EXPECT_EQ(box(0, item)->isVisible(), idleOffered[item]) << item;
    EXPECT_EQ(box(3, item)->isVisible(), busyOffered[item]) << item;
  }
  EXPECT_TRUE(box(2, 4)->isChecked());
  EXPECT_TRUE(box(3, 2)->isChecked());
  EXPECT_FALSE(box(0, 1)->isChecked());
  EXPECT_EQ(m_tab->screen(1)->line(0), "Please Pay 10 yuan");
  EXPECT_EQ(m_tab->screen(1)->line(1), "Show Plate Code");

  box(2, 4)->setChecked(false);
  m_tab->findChild<QRadioButton*>("radioButtonIn")->click();
  EXPECT_TRUE(box(0, 1)->isChecked());
  m_tab->findChild<QRadioButton*>("radioButtonOut")->click();
  EXPECT_TRUE(box(2, 4)->isChecked()) << "changes not applied are dropped";
}

TEST_F(PlateLedTest, ALongPreviewLineScrollsTwoPixelsATickAndStartsAgain) {
  CLprLedScreenLabel label;
  label.setFixedSize(150, 80);
  label.setLines(QStringLiteral("short"), QString(60, QLatin1Char('W')));
  ASSERT_EQ(label.lineRect(0).left(), 0);
  label.step();
  EXPECT_EQ(label.lineRect(0).left(), 0) << "a line that fits stands still";
  EXPECT_EQ(label.lineRect(1).left(), -2);
  const int width = label.lineRect(1).width();
  ASSERT_GT(width, 150);
  int ticks = 1;
  while (label.lineRect(1).left() != 0 && ticks < 100000) {
    label.step();
    ++ticks;
  }
  // It walked until its end was within 10 pixels of the right edge.
  EXPECT_EQ(ticks, (width - 150 - CLprLedScreenLabel::kRestartMargin) / 2 + 2);
  label.startScroll();
  EXPECT_TRUE(label.scrolling());
  label.stopScroll();
  EXPECT_FALSE(label.scrolling());
}

}  // namespace
}  // namespace platetest
