// The GodEye tab on the fake engine: two servers whose addresses stay in
// their own fields (the extra one may fill its 64 bytes) and never reach the
// ports after them, empty ports, and the switch over the rows.
#include <QCheckBox>
#include <QLineEdit>

#include "NetworkTabFixture.h"
#include "network/CNetGodEyeConfig.h"

namespace configtest {
namespace {

using G = CNetGodEyeConfig;

QByteArray godEyeRecord(int enable = 1) {
  QByteArray r = randomBytes(G::kSize, 29);
  r[G::kEnable] = char(enable);
  putFieldText(r, G::kMainAddress, G::kMainAddressWidth, "godeye.example.net");
  RecordBytes::writeInt(r.data(), G::kSize, G::kMainPort, 4, 7000);
  putFieldText(r, G::kExtraAddress, G::kExtraAddressWidth, "10.0.0.9");
  RecordBytes::writeInt(r.data(), G::kSize, G::kExtraPort, 4, 7001);
  return r;
}

class GodEyePageTest : public NetworkTabTest<CNetGodEyeConfig> {};

TEST_F(GodEyePageTest, AddressesStayInTheirFieldsAndThePortsStay) {
  const QByteArray record = godEyeRecord();
  load(record);
  EXPECT_EQ(w<QLineEdit>("lineEditMainAddress")->text(), QStringLiteral("godeye.example.net"));
  EXPECT_EQ(w<QLineEdit>("lineEditExtraPort")->text(), QStringLiteral("7001"));
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer(), record);

  struct Case {
    int extraLength;
    bool terminated;
  } cases[] = {{63, true}, {64, false}, {70, false}};  // 70 typed, 64 kept by the edit
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extraLength);
    load(record);
    const QByteArray extra(c.extraLength, 'x');
    w<QLineEdit>("lineEditExtraAddress")->setText(QString::fromLatin1(extra));
    w<QLineEdit>("lineEditMainAddress")->setText(QString(64, QLatin1Char('m')));
    w<QLineEdit>("lineEditMainPort")->clear();
    ASSERT_TRUE(save());
    const QByteArray saved = buffer();
    EXPECT_EQ(saved.mid(G::kExtraAddress, std::min(c.extraLength, 64)), extra.left(64));
    if (c.terminated) { EXPECT_EQ(saved.at(G::kExtraAddress + c.extraLength), '\0'); }
    EXPECT_EQ(get(saved, G::kExtraPort), 7001);  // never overwritten by the text
    EXPECT_EQ(get(saved, G::kMainPort), 0);
    EXPECT_EQ(saved.mid(G::kMainAddress, 64), QByteArray(64, 'm'));
    EXPECT_EQ(saved.at(G::kMainAddress + 64), '\0');
  }
  widgettest::saveScreenshot(m_page);
}

TEST_F(GodEyePageTest, TheRowsFollowTheSwitch) {
  const char* rows[] = {"lineEditMainAddress", "lineEditMainPort", "lineEditExtraAddress",
                        "lineEditExtraPort"};
  for (int enable : {0, 1, 0}) {
    SCOPED_TRACE(enable);
    load(godEyeRecord(enable));
    for (const char* name : rows) EXPECT_EQ(w<QWidget>(name)->isEnabled(), enable != 0) << name;
  }
  w<QCheckBox>("checkBoxEnable")->click();
  for (const char* name : rows) EXPECT_TRUE(w<QWidget>(name)->isEnabled()) << name;
}

}  // namespace
}  // namespace configtest
