#include "channel/CRemoteNetSetDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>
#include <cstring>

#include "binding/RecordBytes.h"
#include "channel/RemoteDeviceRecords.h"
#include "editors/EditorForm.h"
#include "framework/PageButton.h"
#include "widgets/messages/FancyMessageBox.h"

namespace R = RemoteDeviceRecords;

namespace {

constexpr int kWidth = 389;
constexpr int kHeight = 357;
constexpr int kLabelWidth = 90;
constexpr int kEditWidth = 150;
constexpr int kRowHeight = 25;
// What a block filled here (not from a search) says of the device.
constexpr int kDefaultWebPort = 80;
constexpr int kDefaultTcpPort = 34567;
constexpr int kDefaultSecureWebPort = 8443;
constexpr int kDefaultUdpPort = 34562;
constexpr int kDefaultConnections = 10;

QString dottedOctets(const CRemoteNetSetDlg::Octets& o) {
  return R::dotted(reinterpret_cast<const char*>(o.data()));
}

// Four decimal octets 0..255 in the order written, or false.
bool octetsOf(const QString& text, unsigned char* out) {
  uint32_t host = 0;
  if (!RecordBytes::parseIpv4(text.trimmed(), &host)) return false;
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(host >> (24 - 8 * i));
  return true;
}

}  // namespace

bool CRemoteNetSetDlg::base64Host(const QString& hostName) {
  return hostName == QLatin1String("Dahua") || hostName == QLatin1String("Jovision") ||
         hostName == QLatin1String("Hikvision");
}

CRemoteNetSetDlg::CRemoteNetSetDlg(QWidget* parent) : CBoxDialog(parent) {
  setObjectName(QStringLiteral("BoxDialog_CRemoteNetSetDlg"));
  setWindowTitle(tr("Net Set"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  resize(kWidth, kHeight);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(40, 60, 40, 30);
  grid->setVerticalSpacing(12);
  const auto row = [&](int r, const char* labelName, const QString& caption, const char* editName) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(QLatin1String(labelName));
    label->setMinimumSize(kLabelWidth, kRowHeight);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(editName));
    edit->setFixedSize(kEditWidth, kRowHeight);
    grid->addWidget(label, r, 0);
    grid->addWidget(edit, r, 1);
    return edit;
  };
  m_address = row(0, "labelIPAddress", tr("IPAddress"), "lineEditIPAddress");
  m_mask = row(1, "labelNetMask", tr("NetMask"), "lineEditNetMask");
  m_gateway = row(2, "labelDefaultGateWay", tr("DefaultGateWay"), "lineEditDefaultGateWay");
  m_user = row(3, "labelUserName", tr("User Name"), "lineEditUserName");
  m_password = row(5, "labelPassword", tr("Password"), "lineEditPassword");
  m_password->setEchoMode(QLineEdit::Password);
  // The login fields hold what their 32-byte fields can take.
  m_user->setMaxLength(kIpsLoginBytes);
  m_password->setMaxLength(kIpsLoginBytes);

  QHBoxLayout* buttons = PageButton::rowFor(grid);
  buttons->addStretch();
  const std::pair<const char*, QString> named[] = {
      {"toolButtonAuto", tr("Auto")}, {"toolButtonOK", tr("OK")}, {"toolButtonCancel", tr("Cancel")}};
  QToolButton* made[3] = {};
  for (int i = 0; i < 3; ++i) {
    made[i] =
        EditorForm::whiteToolButton(this, QLatin1String(named[i].first), named[i].second, QSize(75, 30));
    buttons->addWidget(made[i]);
  }
  buttons->addStretch();
  grid->addLayout(buttons, 6, 0, 1, 2);
  connect(made[0], &QToolButton::clicked, this, &CRemoteNetSetDlg::onBtnAuto);
  connect(made[1], &QToolButton::clicked, this, &CRemoteNetSetDlg::onbtnOK);
  connect(made[2], &QToolButton::clicked, this, &CRemoteNetSetDlg::onbtnCancel);
}

void CRemoteNetSetDlg::showEvent(QShowEvent* event) {
  CBoxDialog::showEvent(event);
  if (fromSearch) {
    m_address->setText(R::dotted(netBlock.data() + R::kHostAddress));
    m_mask->setText(R::dotted(netBlock.data() + R::kNetMask));
    m_gateway->setText(R::dotted(netBlock.data() + R::kGateway));
  } else {
    m_address->setText(entryAddress);
    m_mask->setText(dottedOctets(referenceNetMask));
    m_gateway->setText(dottedOctets(referenceGateway));
  }
}

void CRemoteNetSetDlg::onBtnAuto() {
  Octets next = recorderAddress;
  // The next address after the recorder's; the one before it when the
  // recorder holds the last one.
  next[3] = static_cast<unsigned char>(next[3] < 255 ? next[3] + 1 : next[3] - 1);
  m_address->setText(dottedOctets(next));
  m_mask->setText(dottedOctets(recorderNetMask));
  m_gateway->setText(dottedOctets(recorderGateway));
}

void CRemoteNetSetDlg::onbtnOK() {
  unsigned char address[4], mask[4], gateway[4];
  if (!octetsOf(m_address->text(), address) || !octetsOf(m_mask->text(), mask) ||
      !octetsOf(m_gateway->text(), gateway)) {
    FancyMessageBox::showMessage(tr("Invalid IP Address!"));
    return;
  }
  const QByteArray password = m_password->text().toUtf8();
  const QString host = RecordBytes::readText(netBlock.data(), R::kNetBytes, R::kHostName, R::kTextBytes);
  const bool base64 = base64Host(host);
  if (base64 && password.size() > kBase64PasswordBytes) {
    // Its Base64 form would not fit the field with its terminator.
    FancyMessageBox::showMessage(tr("The password is too long for this device"));
    return;
  }
  std::memcpy(netBlock.data() + R::kHostAddress, address, 4);
  std::memcpy(netBlock.data() + R::kNetMask, mask, 4);
  std::memcpy(netBlock.data() + R::kGateway, gateway, 4);

  m_ipSet.fill(0);
  char* s = m_ipSet.data();
  RecordBytes::writeText(s, kIpSetBytes, kIpsUserName, kIpsLoginBytes, m_user->text(),
                         RecordBytes::TextFill::FullWidth);
  if (base64) {
    RecordBytes::writeText(s, kIpSetBytes, kIpsPassword, kIpsLoginBytes,
                           QString::fromLatin1(password.toBase64()));
  } else {
    RecordBytes::writeText(s, kIpSetBytes, kIpsPassword, kIpsLoginBytes, m_password->text(),
                           RecordBytes::TextFill::FullWidth);
  }
  RecordBytes::writeInt(s, kIpSetBytes, kIpsEncoding, 4, 1);
  RecordBytes::writeInt(s, kIpSetBytes, kIpsChannel, 4, netChannel);
  RecordBytes::writeInt(s, kIpSetBytes, kIpsDeviceType, 4, netDeviceType);
  std::memcpy(s + kIpsNet, netBlock.data(), R::kNetBytes);
  if (!fromSearch) {
    char* net = s + kIpsNet;
    const std::pair<int, int> defaults[] = {{R::kWebPort, kDefaultWebPort},
                                            {R::kTcpPort, kDefaultTcpPort},
                                            {R::kSecureWebPort, kDefaultSecureWebPort},
                                            {R::kUdpPort, kDefaultUdpPort},
                                            {R::kMaxConnections, kDefaultConnections},
                                            {R::kDeviceKind, 0},
                                            {R::kExtraWord1, 0},
                                            {R::kExtraWord2, 0}};
    for (const auto& [at, value] : defaults) RecordBytes::writeInt(net, R::kNetBytes, at, 4, value);
  }
  accept();
}

void CRemoteNetSetDlg::onbtnCancel() { reject(); }
