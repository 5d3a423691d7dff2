// The IPv4 editor: addresses it accepts, refuses and how it moves between octets.
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "WidgetTestSupport.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/editors/CMyIpPartLineEdit.h"

namespace {

using widgettest::WidgetTest;

// Holds one editor that is shown and active before each test, since most tests follow the keyboard
// focus from octet to octet.
class IpEditTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    m_edit.resize(161, 26);
    // Without an active window focusWidget() would be null and the focus checks would mean
    // nothing. A failed ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(widgettest::showActive(m_edit));
  }
  CMyIpPartLineEdit* part(int i) { return m_edit.part(i); }
  QWidget* focused() { return QApplication::focusWidget(); }
  // The keys all go to octet i, even if the focus moves on while they are typed.
  void type(int i, const char* keys) {
    part(i)->setFocus();
    QTest::keyClicks(part(i), keys);
  }

  CMyIpAddrEdit m_edit;
};

TEST_F(IpEditTest, AcceptsDottedAddressesAndClearsForAnythingElse) {
  struct Case {
    const char* input;
    const char* text;
  };
  const Case cases[] = {
      {"192.168.1.10", "192.168.1.10"},
      {"192.168.001.010", "192.168.001.010"},
      {"0.0.0.0", "0.0.0.0"},
      {"255.255.255.255", "255.255.255.255"},
      {"256.1.1.1", "..."},
      {"1.2.3", "..."},
      {"1.2.3.4.5", "..."},
      {" 1.2.3.4", "..."},
      {"", "..."},
      {"1.2.3.0004", "..."},
      {"a.b.c.d", "..."},
  };
  for (const Case& c : cases) {
    // A valid address goes in first, so "..." afterwards proves that the refused input cleared the
    // four octets and did not just leave an empty editor as it was. The three dots are the
    // separators between empty octets.
    m_edit.setText("9.9.9.9");
    m_edit.setText(c.input);
    EXPECT_EQ(m_edit.text(), c.text) << '"' << c.input << '"';
  }
  m_edit.setText("192.168.1.10");
  EXPECT_EQ(part(0)->text(), "192");
  EXPECT_EQ(part(3)->text(), "10");

  part(0)->setText("10");
  part(1)->clear();
  part(2)->clear();
  part(3)->setText("5");
  EXPECT_EQ(m_edit.text(), "10...5");

  QSignalSpy changed(&m_edit, &CMyIpAddrEdit::textchanged);
  m_edit.setText("1.2.3.4");
  EXPECT_EQ(changed.count(), 4);  // once per changed octet
  EXPECT_EQ(changed.last().at(0).toString(), "1.2.3.4");
  m_edit.setText("1.2.3.9");
  EXPECT_EQ(changed.count(), 5);
}

// 161 pixels split into four octets of 40 with 1 left over, so the last is 41 wide. The first seam
// is at x = 40, and a dot 6 pixels wide from 37 is centred on it.
TEST_F(IpEditTest, OctetsJoinIntoOneFieldWithDotsOverTheSeams) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(part(i)->objectName(), "IPLineEdit");
  EXPECT_EQ(part(0)->geometry(), QRect(0, 0, 40, 26));
  EXPECT_EQ(part(3)->geometry(), QRect(120, 0, 41, 26));  // the last octet takes the remainder
  const auto dots = m_edit.findChildren<QLabel*>();
  ASSERT_EQ(dots.size(), 3);
  EXPECT_EQ(dots[0]->geometry(), QRect(37, 1, 6, 24));
  EXPECT_EQ(dots[0]->text(), " .");
  EXPECT_TRUE(part(0)->styleSheet().contains("border-right:0px"));
  EXPECT_TRUE(part(1)->styleSheet().contains("border-left:0px;border-right:0px"));
  m_edit.setText("10.1.12.200");
  widgettest::saveScreenshot(m_edit);

  // Disabling reaches the octets and the dots, but the editor itself still reports enabled. Code
  // that wants to know whether it is locked has to ask an octet.
  m_edit.setEnabled(false);
  EXPECT_TRUE(m_edit.isEnabled());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(part(i)->isEnabled());
  for (QLabel* dot : dots) EXPECT_FALSE(dot->isEnabled());
}

TEST_F(IpEditTest, ACompleteOctetMovesOnToAnEmptyNextOne) {
  type(0, "30");
  EXPECT_EQ(focused(), part(1));  // 30 cannot take a third digit
  type(1, "25");
  EXPECT_EQ(focused(), part(1));  // 25 may still become 250-255
  QTest::keyClicks(part(1), "5");
  EXPECT_EQ(focused(), part(2));
  type(2, "100");
  EXPECT_EQ(focused(), part(3));
  type(3, "255");
  EXPECT_EQ(focused(), part(3));  // nothing after the last octet
  EXPECT_EQ(m_edit.text(), "30.255.100.255");

  m_edit.setText("1.2.3.4");
  // Only the first octet is emptied. 99 is complete, as a third digit would exceed 255, yet the
  // focus stays because the second octet holds 2.
  part(0)->clear();
  type(0, "99");
  EXPECT_EQ(focused(), part(0));  // the next octet already holds text
}

TEST_F(IpEditTest, KeysRefuseLargeOctetsAndMoveLikeASingleField) {
  // The third key would make 256 and is refused, which leaves 25.
  type(0, "256");
  EXPECT_EQ(part(0)->text(), "25");
  QTest::keyClicks(part(0), "a.");
  EXPECT_EQ(part(0)->text(), "25");
  EXPECT_EQ(focused(), part(1));  // the period moves on and enters nothing
  QTest::keyClick(part(1), Qt::Key_Period);
  EXPECT_EQ(focused(), part(1));  // not from an empty octet

  m_edit.setText("10.20.30.40");
  part(0)->setFocus();
  QTest::keyClick(part(0), Qt::Key_Period);
  EXPECT_EQ(focused(), part(1));
  // The octet entered by a period is selected, so typing replaces its old value.
  EXPECT_EQ(part(1)->selectedText(), "20");

  part(2)->setFocus();
  part(2)->setCursorPosition(0);
  QTest::keyClick(part(2), Qt::Key_Left);
  EXPECT_EQ(focused(), part(1));
  // Position 2 is the end of "20": moving left enters the previous octet behind its last digit,
  // and moving right enters the next one before its first.
  EXPECT_EQ(part(1)->cursorPosition(), 2);
  part(1)->setCursorPosition(2);
  QTest::keyClick(part(1), Qt::Key_Right);
  EXPECT_EQ(focused(), part(2));
  EXPECT_EQ(part(2)->cursorPosition(), 0);

  // At the outer ends of the address the arrow keys leave the focus where it is.
  part(0)->setFocus();
  part(0)->setCursorPosition(0);
  QTest::keyClick(part(0), Qt::Key_Left);
  EXPECT_EQ(focused(), part(0));
  part(3)->setFocus();
  part(3)->setCursorPosition(2);
  QTest::keyClick(part(3), Qt::Key_Right);
  EXPECT_EQ(focused(), part(3));

  // Backspace in an empty octet steps back and selects the one before it, so a second press erases
  // both digits of 20.
  part(2)->clear();
  part(2)->setFocus();
  QTest::keyClick(part(2), Qt::Key_Backspace);
  EXPECT_EQ(focused(), part(1));
  EXPECT_EQ(part(1)->selectedText(), "20");
  QTest::keyClick(part(1), Qt::Key_Backspace);
  EXPECT_EQ(part(1)->text(), "");  // the selection goes at once

  part(0)->clear();
  part(0)->setFocus();
  QTest::keyClick(part(0), Qt::Key_Backspace);
  EXPECT_EQ(focused(), part(0));
}

}  // namespace
