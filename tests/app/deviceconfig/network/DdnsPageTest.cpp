// The DDNS tab on the fake engine: the types listed by their record index,
// Apply and its rows only while no type is listed, the domain Apply takes,
// the provider's answers and the status read after each, and a switch that
// drops the edit of the type left.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "NetworkTabFixture.h"
#include "network/CNetDDNSConfig.h"

namespace configtest {
namespace {

using D = CNetDDNSConfig;

QByteArray ddnsRecord(int count, std::initializer_list<const char*> names) {
  QByteArray r = randomBytes(D::kSize, 17);
  RecordBytes::writeInt(r.data(), D::kSize, D::kTypeCount, 4, count);
  int i = 0;
  for (const char* name : names) putFieldText(r, D::kTypeNames + 64 * i++, 64, name);
  for (int e = 0; e < D::kTypes; ++e) {
    const int at = D::kEntries + e * D::kEntrySize;
    r[at + D::kEnable] = 0;
    putFieldText(r, at + D::kDomain, D::kTextWidth, "home" + QByteArray::number(e));
  }
  r.replace(D::kStatus, D::kStatusSize, QByteArray(D::kStatusSize, '\0'));
  return r;
}

class DdnsPageTest : public NetworkTabTest<CNetDDNSConfig> {
 protected:
  QComboBox* types() { return w<QComboBox>("comboBoxDDNSType"); }
  QLineEdit* domain() { return w<QLineEdit>("lineEditDomain"); }
  QToolButton* apply() { return w<QToolButton>("toolButtonApplyDomain"); }
};

TEST_F(DdnsPageTest, TypesAreListedByTheirRecordIndexAndHideApply) {
  // A count above five lists five at most; an empty name is no item.
  const QByteArray record = ddnsRecord(7, {"Oray", "", "DynDns", "NoIP", "Cloud", "Six"});
  load(record);
  ASSERT_EQ(types()->count(), 4);
  EXPECT_EQ(types()->itemData(1).toInt(), 2);
  types()->setCurrentIndex(1);
  EXPECT_EQ(domain()->text(), QStringLiteral("home2"));
  EXPECT_FALSE(apply()->isVisibleTo(&m_page));
  EXPECT_FALSE(w<QLabel>("labelDDNSNotes")->isVisibleTo(&m_page));
  // Editing one type and switching to another drops the edit.
  domain()->setText(QStringLiteral("edited"));
  types()->setCurrentIndex(0);
  types()->setCurrentIndex(1);
  EXPECT_EQ(domain()->text(), QStringLiteral("home2"));
  domain()->setText(QString(70, QLatin1Char('d')));  // held to 63
  ASSERT_TRUE(save());
  QByteArray expected = record;
  putFieldText(expected, D::kEntries + 2 * D::kEntrySize + D::kDomain, D::kTextWidth, QByteArray(63, 'd'));
  EXPECT_EQ(buffer().toHex(), expected.toHex());
}

// Enable off greys the domain, the account and Apply, for a listed type's
// entry as for Apply's first entry, on a load, a toggle, a type switch and
// after a successful save.
TEST_F(DdnsPageTest, EnableOffGreysTheDomainTheAccountAndApply) {
  QByteArray record = ddnsRecord(2, {"Oray", "DynDns"});
  record[D::kEntries + D::kEntrySize + D::kEnable] = 1;  // the second type is on
  load(record);
  const auto usable = [&] {
    return QVector<bool>{domain()->isEnabled(), w<QLineEdit>("lineEditUserName")->isEnabled(),
                         w<QLineEdit>("lineEditPassword")->isEnabled()};
  };
  const QVector<bool> off(3, false), on(3, true);
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnable")->isEnabled());
  EXPECT_EQ(usable(), off);
  types()->setCurrentIndex(1);
  EXPECT_EQ(usable(), on);
  w<QCheckBox>("checkBoxEnable")->click();
  EXPECT_EQ(usable(), off);
  ASSERT_TRUE(save());
  EXPECT_EQ(usable(), off);
  w<QCheckBox>("checkBoxEnable")->click();
  EXPECT_EQ(usable(), on);
  widgettest::saveScreenshot(m_page);
}

TEST_F(DdnsPageTest, ApplyTakesThreeToSixteenLowerCaseLettersOrDigits) {
  struct Case {
    const char* domain;
    bool valid;
  } cases[] = {{"ab", false},
               {"abc", true},
               {"abcdefghij012345", true},
               {"abcdefghij0123456", false},
               {"Abc", false},
               {"a-bc", false},
               {"a.bc", false},
               {"ab c", false}};
  for (const Case& c : cases) EXPECT_EQ(D::validDomain(QString::fromLatin1(c.domain)), c.valid) << c.domain;

  // With no type listed Apply shows; a refused domain sends nothing.
  load(ddnsRecord(0, {}));
  EXPECT_EQ(types()->count(), 0);
  ASSERT_TRUE(apply()->isVisibleTo(&m_page));
  w<QCheckBox>("checkBoxEnable")->setChecked(true);
  domain()->setText(QStringLiteral("AB"));
  const size_t before = callCount("SetDeviceConfig(7,0,10,");
  apply()->click();
  EXPECT_EQ(callCount("SetDeviceConfig(7,0,10,"), before);
  EXPECT_EQ(toast(),
            QStringLiteral("Domain Name is Invalid (Domain Name should be between 3 to 16 characters. "
                           "No special characters are allowed)"));
}

TEST_F(DdnsPageTest, AnApplyShowsTheProvidersAnswerAndReadsTheStatus) {
  load(ddnsRecord(0, {}));
  // With no type listed the switch and the domain serve Apply, the domain
  // and Apply while the switch is on.
  EXPECT_TRUE(w<QCheckBox>("checkBoxEnable")->isEnabled());
  EXPECT_FALSE(domain()->isEnabled());
  EXPECT_FALSE(apply()->isEnabled());
  w<QCheckBox>("checkBoxEnable")->setChecked(true);
  EXPECT_TRUE(domain()->isEnabled());
  EXPECT_TRUE(apply()->isEnabled());
  struct Case {
    int result;
    const char* notice;
  } cases[] = {{-910, "Domain name successfully created (910)"},
               {-601, "Domain name successfully removed(601)"},
               {-907, "The Domain name is already in use, please choose a different Domain name (907)"},
               {0, "Failed!"},
               {1, "Failed!"},
               {-3, "Connecting..."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    domain()->setText(QStringLiteral("camhome"));
    clearToast();
    const size_t sent = callCount("SetDeviceConfig(7,0,10,");
    apply()->click();
    ASSERT_EQ(callCount("SetDeviceConfig(7,0,10,"), sent + 1);
    EXPECT_EQ(toast(), QStringLiteral("Connecting..."));
    // The entry Apply writes: the first, with the switch and the domain.
    EXPECT_EQ(m_page.configBuffer()[D::kEntries + D::kEnable], 1);
    const size_t asked = callCount("GetDeviceConfig(7,0,9,");
    domain()->setText(QStringLiteral("typedover"));
    m_page.onUpdateConfigByType(7, 0, D::kApplyType, QByteArray(), c.result);
    EXPECT_EQ(toast(), QString::fromUtf8(c.notice));
    EXPECT_EQ(callCount("GetDeviceConfig(7,0,9,"), asked + 1);
    answer(D::kStatusType, QByteArray(D::kStatusSize, '\0'));
    // 907 puts back the domain that stood when the last answer came.
    if (c.result == -907) { EXPECT_EQ(domain()->text(), QStringLiteral("typedover")); }
  }

  QByteArray status(D::kStatusSize, '\0');
  m_page.onUpdateConfigByType(7, 0, D::kStatusType, status, 1);
  EXPECT_EQ(w<QLabel>("labelDDNSStatusText")->text(), QStringLiteral("DisConnected"));
  status.replace(0, 2, "ok");
  RecordBytes::writeInt(status.data(), D::kStatusSize, D::kStatusConnected, 4, 1);
  m_page.onUpdateConfigByType(7, 0, D::kStatusType, status, 1);
  EXPECT_EQ(w<QLabel>("labelDDNSStatusText")->text(), QStringLiteral("Connected(ok)"));
  widgettest::saveScreenshot(m_page);
}

}  // namespace
}  // namespace configtest
