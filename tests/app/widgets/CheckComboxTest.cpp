// The check combo box: the item data format, toggling by the icon in the
// closed combo and in the open list, the "all" item, and setItemChecked's
// bounds.
#include <QAbstractItemView>
#include <QCursor>
#include <QTest>

#include "WaitFor.h"
#include "WidgetTestSupport.h"
#include "widgets/editors/CCheckCombox.h"

namespace {

using widgettest::WidgetTest;

class CheckComboxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_combo.resize(220, 28);
    m_combo.addCheckItem("All", false, CCheckCombox::kAllValue, CCheckCombox::kAllValue);
    m_combo.addCheckItem("Car", true, 5, 0);
    m_combo.addCheckItem("Truck", false, 6, 1);
    m_combo.addCheckItem("Bus", false, 7, 2);
    widgettest::showActive(m_combo);
  }
  QString data(int index) const { return m_combo.itemData(index, Qt::UserRole).toString(); }
  QStringList states() const {
    QStringList out;
    for (int i = 0; i < m_combo.count(); ++i) out << data(i).section(':', 2);
    return out;
  }
  // A press in the closed combo: on the icon area or on the text.
  void pressAt(int x) { QTest::mousePress(&m_combo, Qt::LeftButton, {}, QPoint(x, m_combo.height() / 2)); }
  // The open list asks to close after a click on a row, the cursor at x.
  void clickRow(int row, int x) {
    m_combo.view()->setCurrentIndex(m_combo.model()->index(row, 0));
    QCursor::setPos(m_combo.mapToGlobal(QPoint(x, m_combo.height() / 2)));
    m_combo.hidePopup();
  }

  CCheckCombox m_combo;
};

TEST_F(CheckComboxTest, ItemsCarryValueExtraAndStateAndAPressOnTheIconTogglesTheCurrentOne) {
  widgettest::saveScreenshot(m_combo);
  EXPECT_EQ(data(0), "-100:-100:0");
  EXPECT_EQ(data(1), "5:0:1");
  m_combo.setCurrentIndex(1);
  pressAt(2);
  EXPECT_EQ(data(1), "5:0:0");
  EXPECT_FALSE(m_combo.view()->isVisible());  // a toggle does not open the list
  pressAt(2);
  EXPECT_EQ(data(1), "5:0:1");
  EXPECT_TRUE(m_combo.isItemChecked(1));
}

TEST_F(CheckComboxTest, TheAllItemSetsEveryItemAndOrdinaryItemsLeaveIt) {
  QList<QPair<int, bool>> announced;
  QObject::connect(&m_combo, &CCheckCombox::checkedStateChange,
                   [&](int i, bool on) { announced << qMakePair(i, on); });
  m_combo.setCurrentIndex(0);
  pressAt(2);
  EXPECT_EQ(states(), QStringList({"1", "1", "1", "1"}));
  pressAt(2);
  EXPECT_EQ(states(), QStringList({"0", "0", "0", "0"}));
  EXPECT_EQ(announced, (QList<QPair<int, bool>>{{0, true}, {0, false}}));

  m_combo.setCurrentIndex(2);
  pressAt(2);
  EXPECT_EQ(states(), QStringList({"0", "0", "1", "0"}));
  EXPECT_EQ(announced.size(), 2);
}

TEST_F(CheckComboxTest, SetItemCheckedChangesOneItemInsideTheRangeOnly) {
  m_combo.setItemChecked(0, true);  // the all item alone, no announcement
  EXPECT_EQ(states(), QStringList({"1", "1", "0", "0"}));
  for (int outside : {-1, 4}) {
    m_combo.setItemChecked(outside, true);
    EXPECT_EQ(states(), QStringList({"1", "1", "0", "0"})) << outside;
  }
  m_combo.setItemChecked(3, true);
  EXPECT_EQ(data(3), "7:2:1");
}

TEST_F(CheckComboxTest, InTheOpenListTheIconTogglesAndKeepsItOpenWhileTheTextChooses) {
  pressAt(m_combo.width() / 2);
  ASSERT_TRUE(kelmtest::waitFor([&] { return m_combo.view()->isVisible(); }));
  widgettest::saveScreenshot(*m_combo.view()->window(), "-list");

  clickRow(3, 3);
  EXPECT_EQ(data(3), "7:2:1");
  EXPECT_TRUE(m_combo.view()->isVisible());
  clickRow(0, 3);
  EXPECT_EQ(states(), QStringList({"1", "1", "1", "1"}));
  EXPECT_TRUE(m_combo.view()->isVisible());

  clickRow(2, m_combo.width() / 2);
  EXPECT_EQ(data(2), "6:1:1");  // unchanged
  EXPECT_TRUE(kelmtest::waitFor([&] { return !m_combo.view()->isVisible(); }));
}

}  // namespace
