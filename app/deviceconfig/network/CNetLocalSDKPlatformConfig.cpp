#include "network/CNetLocalSDKPlatformConfig.h"

#include <QComboBox>
#include <QLineEdit>
#include <climits>

#include "network/NetworkPageForm.h"

namespace {
constexpr const char* kIsps[] = {QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_AUTO"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_TELCOM"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_UNIONCOM"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_CNC"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_MOBILE"),
                                 QT_TRANSLATE_NOOP("CNetLocalSDKPlatformConfig", "ISP_USER")};
}  // namespace

RecordTable CNetLocalSDKPlatformConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // Texts are held to their 32 bytes with the terminator; the address must
  // be a dotted IPv4 address, else the save is refused.
  table.groups = {BoundGroup::block(0,
                                    {
                                        BoundField::onOff("checkBoxEnable", kEnable, 4),
                                        BoundField::combo("comboBoxNetISP", kIspType),
                                        BoundField::integer("lineEditHostPort", kServerPort, FieldKind::Int32)
                                            .range(INT_MIN, INT_MAX, nullptr),
                                        BoundField::text("lineEditID", kPlatformId, kTextWidth),
                                        BoundField::text("lineEditUserName", kUserName, kTextWidth),
                                        BoundField::text("lineEditPassWord", kPassword, kTextWidth),
                                        BoundField::ipv4("lineEditIPAddress", kServerIp),
                                        BoundField::text("lineEditNetService", kNetService, kTextWidth),
                                    })
                      .enabledWhile("checkBoxEnable")};
  table.minimumChanged = 8;
  return table;
}

CNetLocalSDKPlatformConfig::CNetLocalSDKPlatformConfig(QWidget* parent)
    : CNetSwitchedPage(kType, kSize, "checkBoxEnable", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetLocalSDKPlatformConfig"));
  resize(688, 372);
  auto* isps = NetworkPageForm(this).named(new QComboBox(this), "comboBoxNetISP");
  for (const char* isp : kIsps) isps->addItem(tr(isp));
  addRow("labelNetISP", tr("NetISP"), isps);
  // Empty is port 0, as the device takes it.
  addNumberRow("labelHostPort", tr("Port"), "lineEditHostPort", INT_MIN, INT_MAX);
  addTextRow("labelID", tr("ID"), "lineEditID", kEditCharacters);
  addTextRow("labelUserName", tr("UserName"), "lineEditUserName", kEditCharacters);
  addTextRow("labelPassWord", tr("Password"), "lineEditPassWord", kEditCharacters)
      ->setEchoMode(QLineEdit::Password);
  addTextRow("labelIPAddress", tr("IP"), "lineEditIPAddress", 15);
  addTextRow("labelNetService", tr("NetService"), "lineEditNetService", kEditCharacters);
  finish(recordTable());
}

QVector<QWidget*> CNetLocalSDKPlatformConfig::roundTripEdit(QWidget* page) {
  auto* address = page->findChild<QLineEdit*>(QStringLiteral("lineEditIPAddress"));
  if (!address) return {};
  address->setText(address->text() == QLatin1String("10.9.8.7") ? QStringLiteral("10.9.8.6")
                                                                : QStringLiteral("10.9.8.7"));
  return {address};
}
