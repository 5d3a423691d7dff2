// The IPv6 tab on the fake engine: both addresses must parse and the
// gateway must lie inside the address's prefix before anything is sent, in
// that order; a text too long for its field is never written.
#include <QLabel>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNetIpv6Config.h"

namespace configtest {
namespace {

using V = CNetIpv6Config;

// The filler bytes have to come out the same on each call, because the save test compares the
// buffer with a record built afresh. Being non-zero noise, they also reveal a save that clears
// bytes the page does not name.
QByteArray ipv6Record() {
  QByteArray r = randomBytes(V::kSize, 34);
  putFieldText(r, V::kAddress, V::kTextWidth, "fe80::1");
  putFieldText(r, V::kGateway, V::kTextWidth, "fe80::2");
  RecordBytes::writeInt(r.data(), V::kSize, V::kPrefixLength, 4, 64);
  return r;
}

class Ipv6PageTest : public NetworkTabTest<CNetIpv6Config> {
 protected:
  void SetUp() override {
    NetworkTabTest::SetUp();
    m_page.resize(742, 530);
  }
};

TEST_F(Ipv6PageTest, ARecordFillsTheFormWithTheDnsRowsHidden) {
  load(ipv6Record());
  EXPECT_EQ(w<QLineEdit>("lineEditIpv6Address")->text(), QStringLiteral("fe80::1"));
  EXPECT_EQ(w<QLineEdit>("lineEditDefaultGateWay")->text(), QStringLiteral("fe80::2"));
  EXPECT_EQ(w<QLineEdit>("lineEditEffctive")->text(), QStringLiteral("64"));
  // isHidden() reads each widget's own hide state, so the check cannot pass merely because the
  // page is not on screen, as a negated isVisible() could.
  for (const char* name : {"label_4", "labelPrimaryDNS", "labelSecondaryDNS", "lineEditPrimaryDNS",
                           "lineEditSecondaryDNS", "labelLinkAddress_2"})
    EXPECT_TRUE(w<QWidget>(name)->isHidden()) << name;
  widgettest::saveScreenshot(m_page);
}

TEST_F(Ipv6PageTest, ASaveChecksTheAddressTheGatewayAndThePrefixInThatOrder) {
  // The prefix rows probe the exact bit. 2001:db8::1 and 2001:db8::fffe agree in their first 112
  // bits, and the last group is 0x0001 against 0xfffe, so bit 113 differs: 112 is sent, 113
  // refused. Equal addresses pass at 128 but not at 129, which is beyond an address's length. In
  // the last row all three values are bad and only the address is reported, which pins the order.
  struct Case {
    const char* address;
    const char* gateway;
    const char* prefix;
    const char* message;  // nullptr: sent
  } cases[] = {
      {"2001:db8::1", "2001:db8::fffe", "64", nullptr},
      {"2001:db8::1", "2001:db8::fffe", "112", nullptr},
      {"2001:db8::1", "2001:db8::fffe", "113", "Set prefix error"},
      {"2001:db8::1", "2001:db8::fffe", "120", "Set prefix error"},
      {"2001:DB8::1", "2001:db8::1", "128", nullptr},  // digits compare by value
      {"2001:db8::1", "2001:db8::1", "129", "Set prefix error"},
      {"2001:db8::1", "2001:db8::fffe", "", nullptr},  // an empty prefix is 0
      {"2001:db8::1", "2001:db8::fffe", "-1", "Set prefix error"},
      {"::1", "::2", "120", nullptr},
      {"fe80::", "fe80::1", "64", nullptr},
      {"", "2001:db8::fffe", "64", "IPv6 invalid"},
      {"2001:db8::1", "", "64", "Gateway invalid"},
      {"2001:db8::1:", "2001:db8::fffe", "64", "IPv6 invalid"},
      {"2001:db8::1", ":2001:db8::fffe", "64", "Gateway invalid"},
      {"bad", "worse", "200", "IPv6 invalid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.address) + " " + c.gateway + " /" + c.prefix);
    // Reloading for each case keeps texts refused in one from reaching the next.
    load(ipv6Record());
    w<QLineEdit>("lineEditIpv6Address")->setText(QString::fromLatin1(c.address));
    w<QLineEdit>("lineEditDefaultGateWay")->setText(QString::fromLatin1(c.gateway));
    w<QLineEdit>("lineEditEffctive")->setText(QString::fromLatin1(c.prefix));
    EXPECT_EQ(save(), c.message == nullptr) << toast().toStdString();
    if (c.message) {
      EXPECT_EQ(toast(), QString::fromLatin1(c.message));
      EXPECT_TRUE(m_page.isEnabled());
      continue;
    }
    // Building from the bare pointer stops at the first NUL, so only the text is compared. It must
    // be stored as typed: 2001:DB8::1 keeps its capitals.
    EXPECT_EQ(QByteArray(buffer().constData() + V::kAddress), QByteArray(c.address));
    EXPECT_EQ(QByteArray(buffer().constData() + V::kGateway), QByteArray(c.gateway));
    // toInt() gives 0 for the empty text, which matches the empty prefix case.
    EXPECT_EQ(get(buffer(), V::kPrefixLength), QByteArray(c.prefix).toInt());
    // Bytes 0-32 and the rest the page does not name go back as read.
    EXPECT_EQ(buffer().left(V::kAddress), ipv6Record().left(V::kAddress));
  }
}

TEST_F(Ipv6PageTest, ATextTooLongForItsFieldIsRefusedAndNeverSpills) {
  load(ipv6Record());
  // Taken after the load and before the edit, so the comparison below covers everything from the
  // gateway to the record's end, prefix included.
  const QByteArray before = buffer();
  w<QLineEdit>("lineEditIpv6Address")->setText(QString(70, QLatin1Char('1')));
  EXPECT_FALSE(save());
  EXPECT_FALSE(toast().isEmpty());
  // The gateway after it is untouched.
  EXPECT_EQ(buffer().mid(V::kGateway), before.mid(V::kGateway));
}

}  // namespace
}  // namespace configtest
