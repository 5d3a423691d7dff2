// The IP filter tab on the fake engine: lists with gaps load as consecutive
// rows and go back byte for byte unless edited, an edited list is stored
// from slot 0 while the other stays as read, Add's refusals in their order,
// Delete of the checked rows only, the list selector and the switch.
#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <QToolButton>

#include "NetworkTabFixture.h"
#include "network/CIpFilterTable.h"
#include "network/CNetIPFiliter.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/editors/CMyIpPartLineEdit.h"

namespace configtest {
namespace {

using F = CNetIPFiliter;

void putAddress(QByteArray& r, int at, const char* dotted) {
  const QStringList octets = QString::fromLatin1(dotted).split(QLatin1Char('.'));
  for (int i = 0; i < 4; ++i) r[at + i] = char(octets[i].toInt());
}

// Banned: slots 0 and 2 (a gap between); trusted: slots 1 and 63.
QByteArray filterRecord() {
  QByteArray r(F::kSize, '\0');
  r[0] = 1;
  r[1] = char(0x5a);
  r[2] = char(0xa5);
  r[3] = 7;
  putAddress(r, F::kBannedList, "192.168.1.200");
  putAddress(r, F::kBannedList + 8, "192.168.1.201");
  putAddress(r, F::kTrustList + 4, "10.0.0.1");
  putAddress(r, F::kTrustList + 63 * 4, "10.0.0.2");
  return r;
}

QList<QHostAddress> ownAddresses() {
  return {QHostAddress(QStringLiteral("172.16.5.9")), QHostAddress::LocalHostIPv6};
}

class IpFilterPageTest : public NetworkTabTest<CNetIPFiliter> {
 protected:
  void SetUp() override {
    NetworkTabTest::SetUp();
    m_page.setOwnAddresses(&ownAddresses);
  }
  CIpFilterTable* table() { return w<CIpFilterTable>("tableViewIPAddressList"); }
  QStringList rows() {
    QStringList out;
    QStandardItemModel* model = table()->addressModel();
    for (int r = 0; r < model->rowCount(); ++r)
      out << model->item(r, 0)->text() + QLatin1Char(' ') + model->item(r, 1)->text();
    return out;
  }
  void showList(int list) { w<QComboBox>("comboBoxRestrictType")->setCurrentIndex(list); }
  // Types the address and clicks Add; the toast it left (empty: none).
  QString add(const QString& address) {
    clearToast();
    auto* editor = w<CMyIpAddrEdit>("lineEditIPAddress");
    editor->setText(QString());
    const QStringList parts = address.split(QLatin1Char('.'));
    for (int i = 0; i < CMyIpAddrEdit::kParts; ++i)
      editor->part(i)->setText(i < parts.size() ? parts[i] : QString());
    w<QToolButton>("toolButtonAddIPAddress")->click();
    return toast();
  }
  QString removeRows(std::initializer_list<int> checked) {
    clearToast();
    for (int r : checked) table()->addressModel()->item(r, 0)->setCheckState(Qt::Checked);
    w<QToolButton>("toolButtonDeleteIPaddress")->click();
    return toast();
  }
};

TEST_F(IpFilterPageTest, GapsLoadAsRowsAndAnEditedListIsStoredFromSlotZero) {
  const QByteArray record = filterRecord();
  load(record);
  EXPECT_EQ(rows(), QStringList({"1 192.168.1.200", "2 192.168.1.201"}));
  EXPECT_EQ(table()->addressModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Disable IP"));
  EXPECT_FALSE(m_page.isDirty());
  // Nothing edited: both lists go back with their gaps, the three bytes as read.
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().toHex(), record.toHex());

  load(record);
  showList(CIpFilterTable::Trusted);
  EXPECT_EQ(rows(), QStringList({"1 10.0.0.1", "2 10.0.0.2"}));
  EXPECT_EQ(table()->addressModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Licensed IP"));
  EXPECT_EQ(add("10.0.0.3"), QString());
  EXPECT_TRUE(m_page.isDirty());
  EXPECT_EQ(rows(), QStringList({"1 10.0.0.1", "2 10.0.0.2", "3 10.0.0.3"}));
  widgettest::saveScreenshot(m_page);
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected.replace(F::kTrustList, 256, QByteArray(256, '\0'));
  putAddress(expected, F::kTrustList, "10.0.0.1");
  putAddress(expected, F::kTrustList + 4, "10.0.0.2");
  putAddress(expected, F::kTrustList + 8, "10.0.0.3");
  EXPECT_EQ(buffer().toHex(), expected.toHex());  // the banned list's gap stays

  // A new load shows the black list again with an empty editor.
  w<CMyIpAddrEdit>("lineEditIPAddress")->setText(QStringLiteral("1.2.3.4"));
  load(expected);
  EXPECT_EQ(w<QComboBox>("comboBoxRestrictType")->currentIndex(), 0);
  EXPECT_EQ(w<CMyIpAddrEdit>("lineEditIPAddress")->text(), QStringLiteral("..."));
  EXPECT_EQ(rows(), QStringList({"1 192.168.1.200", "2 192.168.1.201"}));
}

TEST_F(IpFilterPageTest, AddRefusesInTheOrderOfItsChecks) {
  struct Case {
    int list;
    const char* address;
    const char* toast;  // empty: added
  } cases[] = {
      {CIpFilterTable::Banned, "", "Please input IpAdress"},
      {CIpFilterTable::Banned, "10.1..4", "Please input IpAdress"},
      // The empty-slot marker could never be stored.
      {CIpFilterTable::Banned, "0.0.0.0", "Please input IpAdress"},
      {CIpFilterTable::Banned, "172.16.5.9", "IP is HostIP!"},
      {CIpFilterTable::Trusted, "172.16.5.9", ""},
      {CIpFilterTable::Banned, "10.0.0.2", "IP is existed in TrustList !"},
      {CIpFilterTable::Trusted, "192.168.1.201", "IP is existed in BannedList !"},
      {CIpFilterTable::Banned, "192.168.1.200", "IP is existed in BannedList !"},
      {CIpFilterTable::Banned, "8.8.8.8", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    load(filterRecord());
    showList(c.list);
    const QStringList before = rows();
    EXPECT_EQ(add(QString::fromLatin1(c.address)), QString::fromLatin1(c.toast));
    EXPECT_EQ(rows().size(), before.size() + (*c.toast ? 0 : 1));
    EXPECT_EQ(m_page.isDirty(), !*c.toast);
  }
}

TEST_F(IpFilterPageTest, AFullListRefusesTheSixtyFifthAddress) {
  QByteArray record = filterRecord();
  for (int slot = 0; slot < 64; ++slot)
    putAddress(record, F::kBannedList + 4 * slot, QByteArray("10.9.0." + QByteArray::number(slot + 1)));
  load(record);
  ASSERT_EQ(rows().size(), 64);
  EXPECT_EQ(add("10.9.1.1"), QStringLiteral("The list is full"));
  EXPECT_EQ(rows().size(), 64);
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer().toHex(), record.toHex());  // never into the trusted list
}

TEST_F(IpFilterPageTest, DeleteRemovesTheCheckedRowsOnly) {
  QByteArray record = filterRecord();
  putAddress(record, F::kBannedList + 20, "192.168.1.202");
  load(record);
  EXPECT_EQ(removeRows({}), QStringLiteral("Please select one item!"));
  EXPECT_EQ(rows().size(), 3);
  // The current row plays no part: only the checks do.
  table()->selectRow(1);
  EXPECT_EQ(removeRows({0, 2}), QString());
  EXPECT_EQ(rows(), QStringList({"1 192.168.1.201"}));
  ASSERT_TRUE(save());
  QByteArray expected = record;
  expected.replace(F::kBannedList, 256, QByteArray(256, '\0'));
  putAddress(expected, F::kBannedList, "192.168.1.201");
  EXPECT_EQ(buffer().toHex(), expected.toHex());
}

TEST_F(IpFilterPageTest, TheListsFollowTheSwitch) {
  const char* dependents[] = {"comboBoxRestrictType", "lineEditIPAddress", "toolButtonAddIPAddress",
                              "toolButtonDeleteIPaddress", "tableViewIPAddressList"};
  for (int enable : {0, 1}) {
    SCOPED_TRACE(enable);
    QByteArray record = filterRecord();
    record[0] = char(enable);
    load(record);
    for (const char* name : dependents) EXPECT_EQ(w<QWidget>(name)->isEnabled(), enable != 0) << name;
  }
  w<QCheckBox>("checkBoxEnableIPFiliter")->click();
  for (const char* name : dependents) EXPECT_FALSE(w<QWidget>(name)->isEnabled()) << name;
  ASSERT_TRUE(save());
  EXPECT_EQ(buffer()[0], 0);
}

}  // namespace
}  // namespace configtest
