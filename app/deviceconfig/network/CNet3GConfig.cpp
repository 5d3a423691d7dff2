#include "network/CNet3GConfig.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <iterator>

#include "framework/DeviceConfigContext.h"
#include "network/NetworkPageForm.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace {

struct NetworkType {
  const char* caption;
  const char* accessPoint;  // null: picking the type keeps the fields
  const char* dialNumber;
};

// Position p is network type p + 1.
constexpr NetworkType kNetworkTypes[] = {
    {QT_TRANSLATE_NOOP("CNet3GConfig", "TD-SCDMA"), "cmnet", "*99***1#"},
    {QT_TRANSLATE_NOOP("CNet3GConfig", "WCDMA"), "3gnet", "*99#"},
    {QT_TRANSLATE_NOOP("CNet3GConfig", "CDMA1X"), "ChinaNet", "#777"},
    {QT_TRANSLATE_NOOP("CNet3GConfig", "GPRS"), "ChinaNet", "#777"},
    {QT_TRANSLATE_NOOP("CNet3GConfig", "EVDO"), "ChinaNet", "#777"},
    {QT_TRANSLATE_NOOP("CNet3GConfig", "4G"), nullptr, nullptr},
};
constexpr int kWithout4G = int(std::size(kNetworkTypes)) - 1;

int64_t typeToPosition(int64_t type) { return type - 1; }
int64_t positionToType(int64_t position) { return position < 0 ? 0 : position + 1; }

}  // namespace

CNet3GConfig::CNet3GConfig(QWidget* parent)
    : CNetSwitchedPage(kType, kSize, "checkBoxEnableWireless", parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNet3GConfig"));
  setWindowTitle(QStringLiteral("CNet3GConfig"));
  resize(668, 429);
  NetworkPageForm form(this);
  m_types = form.named(new QComboBox(this), "comboBoxWirelessType");
  m_types->setFixedHeight(25);
  // Until the first load (the page is disabled until then).
  m_types->addItems({tr("AUTO"), tr("TD-SCDMA"), tr("WCDMA"), tr("CDMA1X"), tr("GPRS"), tr("EVDO")});
  addRow("labelWirelessType", tr("Type"), m_types);
  // The texts hold what fits their fields with a terminator.
  m_accessPoint = addTextRow("labelWirelessAP", tr("AP"), "lineEditWirelessAP", kTextWidth - 1);
  m_dialNumber =
      addTextRow("labelWirelessDialNum", tr("Dial Num"), "lineEditWirelessDialNum", kTextWidth - 1);
  addTextRow("labelUserName", tr("User Name"), "lineEditUserName", kTextWidth - 1);
  addTextRow("labelPassWord", tr("Password"), "lineEditPassWord", kTextWidth - 1)
      ->setEchoMode(QLineEdit::Password);
  const int separatorRow = grid()->rowCount();
  grid()->addWidget(form.label("label_8", QString(51, QLatin1Char('-'))), separatorRow, 0, 1, 2);
  auto* address = form.named(new CMyIpAddrEdit(this), "lineEditIPAddress");
  address->setMinimumHeight(20);
  address->setEnabled(false);
  addRow("labelIPAddress", tr("IP"), address);
  connect(m_types, &QComboBox::currentIndexChanged, this, &CNet3GConfig::onCurrentIndexChanged);

  RecordTable table;
  table.type = kType;
  table.size = kSize;
  // The type before the texts: a load's selection fills in the type's
  // defaults, which the record's own texts then replace. A type the list
  // does not show (0, or 4G where it is not offered) is kept unless picked.
  table.groups = {BoundGroup::block(0,
                                    {
                                        BoundField::onOff("checkBoxEnableWireless", kEnable, 1),
                                        BoundField::combo("comboBoxWirelessType", kNetworkType)
                                            .converted(&typeToPosition, &positionToType),
                                        BoundField::text("lineEditWirelessAP", kAccessPoint, kTextWidth),
                                        BoundField::text("lineEditWirelessDialNum", kDialNumber, kTextWidth),
                                        BoundField::account("lineEditUserName", kUserName, kTextWidth),
                                        BoundField::secret("lineEditPassWord", kPassword, kTextWidth),
                                        BoundField::ipv4("lineEditIPAddress", kIpAddress).readOnlyField(),
                                    })
                      .enabledWhile("checkBoxEnableWireless")};
  table.minimumChanged = 6;
  finish(table);
}

void CNet3GConfig::fillTypes() {
  const QSignalBlocker block(m_types);
  m_types->clear();
  const bool with4G = DeviceConfigContext::instance().capability(kCap4G);
  for (int i = 0; i < (with4G ? kWithout4G + 1 : kWithout4G); ++i)
    m_types->addItem(tr(kNetworkTypes[i].caption));
  m_types->setCurrentIndex(-1);
}

void CNet3GConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  if (nResult != 0) fillTypes();
  CNetSwitchedPage::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
}

void CNet3GConfig::onCurrentIndexChanged(int nIndex) {
  if (nIndex < 0 || nIndex >= int(std::size(kNetworkTypes))) return;
  const NetworkType& type = kNetworkTypes[nIndex];
  if (!type.accessPoint) return;
  m_accessPoint->setText(QLatin1String(type.accessPoint));
  m_dialNumber->setText(QLatin1String(type.dialNumber));
}
