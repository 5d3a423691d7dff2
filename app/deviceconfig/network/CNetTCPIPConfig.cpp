#include "network/CNetTCPIPConfig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHideEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <cstring>

#include "binding/RecordBytes.h"
#include "framework/DeviceConfigContext.h"
#include "framework/DeviceConfigLog.h"
#include "network/NetPortCheck.h"
#include "network/NetworkPageForm.h"
#include "widgets/editors/CMyIpAddrEdit.h"

namespace {

constexpr int kRowHeight = 25;
constexpr int kAddressHeight = 20;
constexpr int kAddressWidth = 150;
constexpr int kPortWidth = 75;

constexpr const char* kPolicies[] = {
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "Adaptive"), QT_TRANSLATE_NOOP("CNetTCPIPConfig", "QualityPre"),
    QT_TRANSLATE_NOOP("CNetTCPIPConfig", "FluencyPre"), QT_TRANSLATE_NOOP("CNetTCPIPConfig", "TransMission")};

BoundField address(const char* widget, int offset, const char* message) {
  return BoundField::ipv4(widget, offset).range(INT64_MIN, INT64_MAX, message);
}

// An address DHCP or ADAP assigns (the DNS servers stay the operator's).
BoundField assigned(const char* widget, int offset, const char* message) {
  return address(widget, offset, message)
      .enabledWhileOff("checkBoxEnableDHCP")
      .enabledWhileOff("checkBoxEnableADAP");
}

BoundField port(const char* widget, int offset) {
  return BoundField::integer(widget, offset, FieldKind::Int32).range(1, 65535, nullptr);
}

FieldGate recordByte(int index) { return FieldGate{FieldGate::RecordByte, index}; }

}  // namespace

RecordTable CNetTCPIPConfig::recordTable() {
  RecordTable table;
  table.type = kType;
  table.size = kSize;
  table.groups = {BoundGroup::block(
      0,
      {
          BoundField::onOff("checkBoxEnableDHCP", kDhcp, 1).gated(recordByte(kHasDhcp)),
          BoundField::onOff("checkBoxEnableADAP", kAdap, 1).gated(recordByte(kHasAdap)),
          assigned("lineEditIP", kAddress, QT_TRANSLATE_NOOP("CConfigPageBase", "IP address error")),
          assigned("lineEditSubmask", kMask, QT_TRANSLATE_NOOP("CConfigPageBase", "Submask address error")),
          assigned("lineEditGateway", kGateway,
                   QT_TRANSLATE_NOOP("CConfigPageBase", "Gateway address error")),
          address("lineEditPrimaryDNS", kPrimaryDns,
                  QT_TRANSLATE_NOOP("CConfigPageBase", "DNS address error")),
          address("lineEditSecDNS", kSecondaryDns, QT_TRANSLATE_NOOP("CConfigPageBase", "DNS address error")),
          port("lineEditTCPPort", NetPortCheck::kTcpPort),
          port("lineEditHttpPort", NetPortCheck::kHttpPort),
          port("lineEditOnvifPort", NetPortCheck::kOnvifPort).gated(recordByte(kHasOnvifPort)),
          // Read within its field: the device need not end it.
          BoundField::text("lineEditMAC", kMac, kMacWidth).readOnlyField(),
          BoundField::onOff("checkBoxEnableOnvifProtect", kOnvifProtect, 1)
              .gated(recordByte(kHasOnvifProtect)),
          BoundField::onOff("checkBoxEnableHSD", kHighSpeedDownload, 1),
          // A policy no item offers shows as an empty item and is saved as it was.
          BoundField::combo("comboBoxTransPolicy", kPolicy, true),
      })};
  table.minimumChanged = 8;
  return table;
}

CNetTCPIPConfig::CNetTCPIPConfig(QWidget* parent) : CConfigPageBase(parent) {
  setObjectName(QStringLiteral("DeviceConfigWidget_CNetTCPIPConfig"));
  resize(742, 530);
  initConfigBuffer(kType, &m_record, kSize);

  NetworkPageForm form(this);
  auto* grid = new QGridLayout(this);
  grid->setSpacing(10);
  grid->setContentsMargins(40, 30, 20, 20);
  auto* interfaces = form.named(new QComboBox(this), "comboBoxInterfaces");
  interfaces->setMinimumSize(150, kRowHeight);
  interfaces->setFixedHeight(kRowHeight);
  interfaces->addItem(tr("Wired Interface"));
  interfaces->setEnabled(false);
  grid->addWidget(form.label("labelInterface", tr("Interface")), 0, 0);
  grid->addWidget(interfaces, 0, 1);
  auto* switches = new QHBoxLayout;
  switches->addWidget(form.named(new QCheckBox(tr("Enable DHCP"), this), "checkBoxEnableDHCP"));
  switches->addWidget(form.named(new QCheckBox(tr("Enable ADAP"), this), "checkBoxEnableADAP"));
  // Never offered: the record holds neither.
  const std::pair<const char*, const char*> hidden[] = {{"checkBoxIPV6", "IPV6"}, {"checkBoxUDP", "UDP"}};
  for (const auto& [name, text] : hidden) {
    auto* box = form.named(new QCheckBox(QLatin1String(text), this), name);
    switches->addWidget(box);
    box->hide();
  }
  switches->addStretch();
  grid->addLayout(switches, 0, 2, 1, 3);

  const std::pair<const char*, const char*> addresses[] = {{"lineEditIP", QT_TR_NOOP("IP")},
                                                           {"lineEditSubmask", QT_TR_NOOP("Submask")},
                                                           {"lineEditGateway", QT_TR_NOOP("Gateway")},
                                                           {"lineEditPrimaryDNS", QT_TR_NOOP("Primary DNS")},
                                                           {"lineEditSecDNS", QT_TR_NOOP("Secondary DNS")}};
  int row = 1;
  for (const auto& [name, caption] : addresses) {
    auto* editor = form.named(new CMyIpAddrEdit(this), name);
    editor->setMinimumHeight(kAddressHeight);
    editor->setFixedWidth(kAddressWidth);
    grid->addWidget(new QLabel(tr(caption), this), row, 0);
    grid->addWidget(editor, row, 1);
    ++row;
  }

  // One validator for the three port fields.
  auto* ports = new QIntValidator(0, 65535, this);
  auto portEdit = [&](const char* name) {
    auto* edit = form.named(new QLineEdit(this), name);
    edit->setValidator(ports);
    edit->setMaximumWidth(kPortWidth);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    return edit;
  };
  QLineEdit* tcp = portEdit("lineEditTCPPort");
  tcp->setFixedWidth(kPortWidth);
  QLineEdit* http = portEdit("lineEditHttpPort");
  QLineEdit* onvif = portEdit("lineEditOnvifPort");
  m_onvifLabel = form.label("labelOnvifPort", tr("Onvif Port"));
  auto* portRow = new QHBoxLayout;
  portRow->addWidget(tcp);
  portRow->addSpacing(20);
  portRow->addWidget(new QLabel(tr("Http Port"), this));
  portRow->addWidget(http);
  portRow->addSpacing(20);
  portRow->addWidget(m_onvifLabel);
  portRow->addWidget(onvif);
  portRow->addStretch();
  grid->addWidget(new QLabel(tr("TCP Port"), this), row, 0);
  grid->addLayout(portRow, row, 1, 1, 4);
  ++row;

  auto* mac = form.named(new QLineEdit(this), "lineEditMAC");
  mac->setReadOnly(true);
  mac->setMinimumWidth(150);
  mac->setMaximumWidth(kAddressWidth);
  grid->addWidget(new QLabel(tr("MAC Address"), this), row, 0);
  grid->addWidget(mac, row, 1);
  grid->addWidget(form.named(new QCheckBox(tr("OnvifProtect"), this), "checkBoxEnableOnvifProtect"), row, 2,
                  1, 2);
  ++row;
  grid->addWidget(form.named(new QCheckBox(tr("Enable High Speed Download"), this), "checkBoxEnableHSD"), row,
                  1, 1, 2);
  ++row;
  m_policies = form.named(new QComboBox(this), "comboBoxTransPolicy");
  m_policies->setMinimumSize(120, kRowHeight);
  m_policies->setFixedHeight(kRowHeight);
  grid->addWidget(new QLabel(tr("Network Transmission Policy"), this), row, 0);
  grid->addWidget(m_policies, row, 1);
  ++row;
  grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 1);
  grid->setColumnStretch(4, 1);
  fillPolicies();

  connect(tcp, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onTCPPortChanged);
  connect(http, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onHttpPortChanged);
  connect(onvif, &QLineEdit::textChanged, this, &CNetTCPIPConfig::onOnvifPortChanged);
  bindRecord(recordTable());
}

void CNetTCPIPConfig::fillPolicies() {
  const QSignalBlocker block(m_policies);
  m_policies->clear();
  const int offered = DeviceConfigContext::instance().isCamera() ? 4 : 3;
  for (int i = 0; i < offered; ++i) m_policies->addItem(tr(kPolicies[i]), i);
  const auto stored = int(RecordBytes::readInt(m_record, kSize, kPolicy, 4, true));
  if (stored < 0 || stored >= offered) m_policies->addItem(QString(), stored);
}

void CNetTCPIPConfig::onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) {
  if (nType != kType) return;
  if (nResult != 0 && m_lastLoaded.size() == kSize &&
      std::memcmp(m_record, m_lastLoaded.constData(), size_t(kSize)) == 0) {
    // The same record again while the tab stays shown: the form stays as it is.
    setEnabled(true);
    return;
  }
  // A failed read empties the form: the next record is shown whatever it holds.
  m_lastLoaded = nResult != 0 ? QByteArray(m_record, kSize) : QByteArray();
  qCDebug(lcDeviceConfig) << "updateTCPConfig";
  fillPolicies();
  CConfigPageBase::onUpdateConfig(nType, lDeviceID, nChannel, pConfig, nResult);
  m_onvifLabel->setVisible(RecordBytes::readInt(m_record, kSize, kHasOnvifPort, 1, false) != 0);
}

namespace {
void fixPort(QLineEdit* edit, const QString& text) {
  const QString fixed = NetPortCheck::fixedPort(text);
  if (edit && !fixed.isNull()) edit->setText(fixed);
}
}  // namespace

void CNetTCPIPConfig::onTCPPortChanged(const QString& text) {
  fixPort(findChild<QLineEdit*>(QStringLiteral("lineEditTCPPort")), text);
}

void CNetTCPIPConfig::onHttpPortChanged(const QString& text) {
  fixPort(findChild<QLineEdit*>(QStringLiteral("lineEditHttpPort")), text);
}

void CNetTCPIPConfig::onOnvifPortChanged(const QString& text) {
  fixPort(findChild<QLineEdit*>(QStringLiteral("lineEditOnvifPort")), text);
}

void CNetTCPIPConfig::hideEvent(QHideEvent* event) {
  // The first answer after the next show always fills the form.
  m_lastLoaded.clear();
  CConfigPageBase::hideEvent(event);
}

bool CNetTCPIPConfig::contiguousMask(uint32_t mask) {
  return ((((mask - 1) ^ mask) >> 1) ^ mask) == 0xffffffffU;
}

CNetTCPIPConfig::AddressProblem CNetTCPIPConfig::checkAddresses(const QString& address, const QString& mask,
                                                                const QString& gateway,
                                                                const QString& primaryDns,
                                                                const QString& secondaryDns) {
  const auto text = [](const char* source) { return QCoreApplication::translate("CConfigPageBase", source); };
  uint32_t ip = 0, bits = 0, via = 0;
  if (!RecordBytes::parseIpv4(address, &ip)) return {"lineEditIP", text("IP address error")};
  if (!RecordBytes::parseIpv4(mask, &bits)) return {"lineEditSubmask", text("Submask address error")};
  if (!contiguousMask(bits)) return {"lineEditSubmask", tr("SetSubMarkFailed")};
  if (!RecordBytes::parseIpv4(gateway, &via)) return {"lineEditGateway", text("Gateway address error")};
  if ((ip & bits) != (via & bits)) return {"lineEditGateway", tr("SetGatewayFailed")};
  if (!RecordBytes::parseIpv4(primaryDns, nullptr)) return {"lineEditPrimaryDNS", text("DNS address error")};
  if (!RecordBytes::parseIpv4(secondaryDns, nullptr)) return {"lineEditSecDNS", text("DNS address error")};
  return {};
}

void CNetTCPIPConfig::onSaveConfig() {
  if (holdsRecord()) {
    // Every address is checked in its order, so of two faults the first
    // one's message shows (a mask with a hole before a gateway that is no
    // address).
    const auto shown = [this](const char* name) {
      auto* editor = findChild<CMyIpAddrEdit*>(QLatin1String(name));
      return editor ? editor->text() : QString();
    };
    const AddressProblem problem =
        checkAddresses(shown("lineEditIP"), shown("lineEditSubmask"), shown("lineEditGateway"),
                       shown("lineEditPrimaryDNS"), shown("lineEditSecDNS"));
    if (problem.widget) {
      reportProblem(QLatin1String(problem.widget), problem.message);
      return;
    }
  }
  CConfigPageBase::onSaveConfig();
}

bool CNetTCPIPConfig::completeRecord(char* record, int size) {
  const QString ports = NetPortCheck::conflict(record, size);
  if (!ports.isEmpty()) {
    reportProblem(QStringLiteral("lineEditTCPPort"), ports);
    return false;
  }
  return true;
}

QVector<QWidget*> CNetTCPIPConfig::roundTripEdit(QWidget* page) {
  QVector<QWidget*> changed;
  auto* ip = page->findChild<CMyIpAddrEdit*>(QStringLiteral("lineEditIP"));
  const bool first = ip && ip->text() != QLatin1String("10.20.30.40");
  const std::pair<const char*, const char*> values[] = {
      {"lineEditIP", first ? "10.20.30.40" : "10.20.31.41"},
      {"lineEditSubmask", first ? "255.255.0.0" : "255.255.255.0"},
      {"lineEditGateway", first ? "10.20.0.1" : "10.20.31.1"},
      {"lineEditPrimaryDNS", first ? "10.20.0.2" : "10.20.31.2"},
      {"lineEditSecDNS", first ? "10.20.0.3" : "10.20.31.3"},
  };
  for (const auto& [name, text] : values) {
    if (auto* editor = page->findChild<CMyIpAddrEdit*>(QLatin1String(name))) {
      editor->setText(QLatin1String(text));
      changed << editor;
    }
  }
  const std::pair<const char*, const char*> ports[] = {{"lineEditTCPPort", first ? "34600" : "34601"},
                                                       {"lineEditHttpPort", first ? "8080" : "8081"},
                                                       {"lineEditOnvifPort", first ? "8898" : "8897"}};
  for (const auto& [name, text] : ports) {
    auto* edit = page->findChild<QLineEdit*>(QLatin1String(name));
    if (!edit || !edit->isVisibleTo(page)) continue;
    edit->setText(QLatin1String(text));
    changed << edit;
  }
  return changed;
}
