#include "CModifyDeviceIP.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "CGlobalLogic.h"
#include "DeviceManagerLog.h"
#include "Ipv4Text.h"
#include "LanRequest.h"
#include "core/logs/LogRecordText.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {
// The request's engine word for a change without login.
constexpr int kWithoutLogin = 1;
// Automatic address answers.
constexpr int kAddressFound = 1;
constexpr int kNoFreeAddress = 0;
constexpr int kNoInterface = -1;

template <size_t N>
QString field(const char (&f)[N]) {
  return LogRecordText::fromField(f, N);
}
// The form's designed size in pixels.
constexpr QSize kFormSize{449, 405};
}  // namespace

CModifyDeviceIP::CModifyDeviceIP(QWidget* parent) : CDialogWidget(parent, tr("Modify device IP")) {
  setObjectName(QStringLiteral("BoxDialog_CModifyDeviceIP"));
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog"));
  frame->setFixedSize(kFormSize);
  auto* grid = new QGridLayout(frame);
  auto label = [frame](const QString& text) {
    auto* l = new QLabel(text, frame);
    l->setMinimumSize(90, 25);
    return l;
  };
  auto button = [frame](const QString& text, const char* style, const char* name) {
    auto* b = new QToolButton(frame);
    b->setText(text);
    b->setObjectName(QLatin1String(style));
    b->setAccessibleName(QLatin1String(name));
    b->setMinimumSize(120, 30);
    return b;
  };
  m_ip = new CMyIpAddrEdit(frame);
  m_ip->setFixedHeight(30);
  m_ip->setObjectName(QStringLiteral("editIP"));
  m_mask = new CMyIpAddrEdit(frame);
  m_mask->setFixedHeight(30);
  m_mask->setObjectName(QStringLiteral("editNetMask"));
  m_gateway = new CMyIpAddrEdit(frame);
  m_gateway->setFixedHeight(30);
  m_gateway->setObjectName(QStringLiteral("editGateway"));
  grid->addWidget(label(tr("IP Address")), 0, 0);
  grid->addWidget(m_ip, 0, 1);
  grid->addWidget(label(tr("NetMask")), 1, 0);
  grid->addWidget(m_mask, 1, 1);
  grid->addWidget(label(tr("DefaultGateWay")), 2, 0);
  grid->addWidget(m_gateway, 2, 1);
  m_auto = button(tr("Auto GetAddress"), "WhiteToolButton", "btnAutoGetAddress");
  grid->addWidget(m_auto, 3, 1, Qt::AlignLeft);
  m_name = new QLineEdit(frame);
  m_name->setObjectName(QStringLiteral("lineEditName"));
  m_name->setMinimumSize(250, 25);
  m_name->setMaxLength(LanRequest::kMaxAccountBytes);
  m_password = new QLineEdit(frame);
  m_password->setObjectName(QStringLiteral("lineEditPassword"));
  m_password->setMinimumSize(250, 25);
  m_password->setMaxLength(LanRequest::kMaxAccountBytes);
  m_password->setEchoMode(QLineEdit::Password);
  grid->addWidget(label(tr("Name")), 4, 0);
  grid->addWidget(m_name, 4, 1);
  grid->addWidget(label(tr("Password")), 5, 0);
  grid->addWidget(m_password, 5, 1);
  auto* buttons = new QHBoxLayout;
  m_modify = button(tr("Modify"), "NormalToolButton", "btnModify");
  QToolButton* cancel = button(tr("Cancel"), "WhiteToolButton", "btnCancel");
  buttons->addWidget(m_modify);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 6, 0, 1, 2);
  contentLayout()->addWidget(frame);

  connect(m_auto, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnAutoGetAddress);
  connect(m_modify, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnModifyIPAddress);
  connect(cancel, &QToolButton::clicked, this, &CModifyDeviceIP::onbtnClose);
  connect(CGlobalLogic::Instance(), &CGlobalLogic::updateGetAutoGetAddressInfo, this,
          &CModifyDeviceIP::onUpdateGetAutoGetAddressInfo);
  connect(CGlobalLogic::Instance(), &CGlobalLogic::updateModifyDeviceIPResult, this,
          &CModifyDeviceIP::onUpdateModifyDeviceIPResult);
}

int CModifyDeviceIP::setDeviceInfo(const QString& serial, const QString& mac, int row) {
  m_serial = serial;
  m_mac = mac;
  m_row = row;
  return loadLanInfo();
}

int CModifyDeviceIP::loadLanInfo() {
  Kelm_LanDeviceInfo record{};
  if (CGlobalLogic::Instance()->getLanDeviceInfo(LanRequest::key(m_serial, m_mac), &record) <= 0) {
    FancyMessageBox::showMessage(tr("No information is available on the LAN"));
    return 0;
  }
  m_lan = record;
  m_ip->setText(field(m_lan.IPAddress));
  m_mask->setText(field(m_lan.SubMask));
  m_gateway->setText(field(m_lan.Gateway));
  m_name->setText(QStringLiteral("admin"));
  return 1;
}

void CModifyDeviceIP::addressConfig(LanAddressConfig* out) const {
  if (out) *out = m_request;
}

void CModifyDeviceIP::onbtnAutoGetAddress() {
  Kelm_LanDeviceInfo record = m_autoAnswer;
  CGlobalLogic::Instance()->getAutoGetAddress(1, &record);
  m_auto->setEnabled(false);
}

void CModifyDeviceIP::onUpdateGetAutoGetAddressInfo(int, int result, const Kelm_LanDeviceInfo& suggestion) {
  m_auto->setEnabled(true);
  // With no interface up the engine filled nothing.
  if (result != kNoInterface) m_autoAnswer = suggestion;
  if (result == kAddressFound) {
    FancyMessageBox::showMessage(tr("Get ip success!"));
    m_ip->setText(field(m_autoAnswer.IPAddress));
    m_mask->setText(field(m_autoAnswer.SubMask));
    m_gateway->setText(field(m_autoAnswer.Gateway));
  } else if (result == kNoFreeAddress) {
    FancyMessageBox::showMessage(tr("Please modify ip by hand!"));
  } else if (result == kNoInterface) {
    FancyMessageBox::showMessage(tr("Get ip failed!"));
  }
}

void CModifyDeviceIP::onbtnModifyIPAddress() {
  if (m_waiting) return;
  const uint32_t ip = Ipv4Text::value(m_ip->text());
  const uint32_t mask = Ipv4Text::value(m_mask->text());
  const uint32_t gateway = Ipv4Text::value(m_gateway->text());
  qCDebug(lcDeviceManager) << "Modify IP:" << Ipv4Text::text(ip) << "Modify submask:" << Ipv4Text::text(mask)
                           << "Modify gateway:" << Ipv4Text::text(gateway);
  if (!Ipv4Text::validMask(mask)) {
    FancyMessageBox::showMessage(tr("SetSubMarkFailed"));
    return;
  }
  if (!Ipv4Text::sameSubnet(ip, gateway, mask)) {
    FancyMessageBox::showMessage(tr("SetGatewayFailed"));
    return;
  }
  m_request = LanRequest::build(m_lan, m_ip->text(), m_mask->text(), m_gateway->text(), m_name->text(),
                                m_password->text(), field(m_autoAnswer.MAC));
  // The engine reads the request later: it stays unchanged until answered.
  m_waiting = true;
  m_modify->setEnabled(false);
  CGlobalLogic::Instance()->modifyDeviceIP(m_row, &m_request, kWithoutLogin);
}

void CModifyDeviceIP::onUpdateModifyDeviceIPResult(int, int result) {
  // The request is free again whether or not anyone still looks.
  m_waiting = false;
  m_modify->setEnabled(true);
  if (!isVisible()) return;
  if (result > 0) {
    FancyMessageBox::showMessage(tr("Modify device's IP success!"));
    accept();
  } else if (result == 0) {
    FancyMessageBox::showMessage(tr("Modify device's IP failed!The device isn't existing!"));
  } else {
    FancyMessageBox::showMessage(CGlobalLogic::errorString(result));
  }
}
