#include "network/CNetIpv6Config.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cstdint>

#include "CGlobalLogic.h"
#include "Ipv6Text.h"
#include "binding/RecordBytes.h"
#include "network/NetworkPageForm.h"

namespace {
constexpr int kRowHeight = 25;
constexpr int kAddressWidth = 310;
}  // namespace

RecordTable CNetIpv6Config::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {
      BoundGroup::block(0, {
                               BoundField::text("lineEditIpv6Address", kAddress, kTextWidth),
                               // Empty is a prefix of 0; the save's own check bounds it after the addresses.
                               BoundField::integer("lineEditEffctive", kPrefixLength, FieldKind::Int32)
                                   .range(INT32_MIN, INT32_MAX, nullptr),
                               BoundField::text("lineEditDefaultGateWay", kGateway, kTextWidth),
                           })};
  table.minimumChanged = 1;
  return table;
}

CNetIpv6Config::CNetIpv6Config(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetIpv6Config"));
  resize(742, 530);
  initConfigBuffer(kType, &m_record, kSize);

  NetworkPageForm form(this);
  auto* outer = new QGridLayout(this);
  outer->setSpacing(10);
  outer->setContentsMargins(40, 40, 20, 20);
  auto* grid = new QGridLayout;
  grid->setSpacing(10);
  outer->addLayout(grid, 0, 0);
  outer->addItem(new QSpacerItem(197, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
  outer->addItem(new QSpacerItem(20, 250, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);

  auto edit = [&](const char* name) {
    auto* line = form.named(new QLineEdit(this), name);
    line->setMinimumHeight(kRowHeight);
    return line;
  };
  // The record holds no link-local address; a made-up one would show the
  // same address for every device, so the row stays hidden.
  QLabel* link = form.label("labelLinkAddress", tr("LinkAddress"));
  QLabel* linkValue = form.label("labelLinkAddress_2", QString());
  grid->addWidget(link, 0, 0);
  grid->addWidget(linkValue, 0, 1);
  link->hide();
  linkValue->hide();
  grid->addWidget(form.label("labelIpv6Address", tr("IPv6 Address")), 1, 0);
  QLineEdit* address = edit("lineEditIpv6Address");
  address->setFixedWidth(kAddressWidth);
  grid->addWidget(address, 1, 1);
  QLabel* slash = form.label("labelDelimiter", tr("/"));
  slash->setFixedSize(10, kRowHeight);
  grid->addWidget(slash, 1, 2);
  QLineEdit* prefix = edit("lineEditEffctive");
  prefix->setFixedSize(40, kRowHeight);
  grid->addWidget(prefix, 1, 3);
  grid->addWidget(form.label("labelDefaultGateWay", tr("DefaultGateWay")), 2, 0);
  grid->addWidget(edit("lineEditDefaultGateWay"), 2, 1);
  // The record has no DNS fields: these rows are never shown.
  QWidget* dns[] = {form.label("label_4", tr("DNS Tip")), form.label("labelPrimaryDNS", tr("PrimaryDNS")),
                    form.label("labelSecondaryDNS", tr("SecondaryDNS")), edit("lineEditPrimaryDNS"),
                    edit("lineEditSecondaryDNS")};
  grid->addWidget(dns[0], 3, 0, 1, 4);
  grid->addWidget(dns[1], 4, 0);
  grid->addWidget(dns[3], 4, 1);
  grid->addWidget(dns[2], 5, 0);
  grid->addWidget(dns[4], 5, 1);
  for (QWidget* widget : dns) widget->hide();

  bindRecord(recordTable());
}

QVector<QWidget*> CNetIpv6Config::roundTripEdit(QWidget* page) {
  auto* address = page->findChild<QLineEdit*>(QStringLiteral("lineEditIpv6Address"));
  auto* gateway = page->findChild<QLineEdit*>(QStringLiteral("lineEditDefaultGateWay"));
  auto* prefix = page->findChild<QLineEdit*>(QStringLiteral("lineEditEffctive"));
  if (!address || !gateway || !prefix) return {};
  const bool first = address->text() != QLatin1String("2001:db8:5::20");
  address->setText(first ? QStringLiteral("2001:db8:5::20") : QStringLiteral("2001:db8:6::20"));
  gateway->setText(first ? QStringLiteral("2001:db8:5::1") : QStringLiteral("2001:db8:6::1"));
  prefix->setText(first ? QStringLiteral("96") : QStringLiteral("80"));
  return {address, gateway, prefix};
}

bool CNetIpv6Config::completeRecord(char* record, int size) {
  const QByteArray address = RecordBytes::readText(record, size, kAddress, kTextWidth).toLocal8Bit();
  const QByteArray gateway = RecordBytes::readText(record, size, kGateway, kTextWidth).toLocal8Bit();
  const int64_t prefix = RecordBytes::readInt(record, size, kPrefixLength, 4, true);
  char addressHex[Ipv6Text::kHexBufferSize] = {};
  char gatewayHex[Ipv6Text::kHexBufferSize] = {};
  if (!CGlobalLogic::ipv6ToHex(addressHex, sizeof addressHex, address)) {
    reportProblem(QStringLiteral("lineEditIpv6Address"), tr("IPv6 invalid"));
    return false;
  }
  if (!CGlobalLogic::ipv6ToHex(gatewayHex, sizeof gatewayHex, gateway)) {
    reportProblem(QStringLiteral("lineEditDefaultGateWay"), tr("Gateway invalid"));
    return false;
  }
  // The gateway shares the address's first prefix bits; a negative length
  // names no prefix at all.
  const int shared = CGlobalLogic::hexCommonPrefixBits(QByteArray(addressHex), QByteArray(gatewayHex));
  if (prefix < 0 || prefix > shared) {
    reportProblem(QStringLiteral("lineEditEffctive"), tr("Set prefix error"));
    return false;
  }
  return true;
}
