#include "CDeviceEditDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "CDeviceManagerWidget.h"
#include "CGlobalLogic.h"
#include "DeviceGroups.h"
#include "Ipv4Text.h"
#include "KelmChannelCounts.h"
#include "core/logs/LogRecordText.h"
#include "core/settings/CMainIni.h"
#include "devicetree/DeviceTreeNames.h"
#include "widgets/editors/CCapsLockTipsLineEdit.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

// The engine's answer when it already holds its maximum of devices.
constexpr int kDeviceLimitResult = -100;
constexpr int kShortestDomain = 3;
constexpr int kMaxChannels = 64;
constexpr int kAccountAccountCloud = 1;
// Device types of the chooser.
constexpr int kIpc = 2;
constexpr int kDvr = 0;
constexpr int kNvr = 1;
const QString kIpv4Pattern =
    QStringLiteral("((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)");
const QString kDomainPattern =
    QStringLiteral("^([A-Za-z0-9][A-Za-z0-9-]{0,62}\\.)*[A-Za-z0-9][A-Za-z0-9-]{0,62}\\.?$");
// Eight groups of hex digits, "::" compression, a dotted IPv4 tail, a zone.
const QString kIpv6Pattern = QStringLiteral("^\\s*[0-9A-Fa-f:.]*(%[A-Za-z0-9_.-]*)?\\s*$");
// Lengths a cloud ID may have.
bool cloudIdLength(int length) { return length == 10 || length == 12 || length == 16; }
bool cloudVendor(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9 || vendor == 10; }
bool tooLong(const QString& text) { return text.toUtf8().size() > CDeviceEditDlg::kMaxTextBytes; }

template <size_t N>
QString field(const char (&f)[N]) {
  return LogRecordText::fromField(f, N);
}

}  // namespace

QString CDeviceEditDlg::forbiddenNameText() {
  return tr("Device name can't contains ") + kForbiddenDeviceNameChars;
}

QString CDeviceEditDlg::checkForm(Form& form) {
  if (form.name.isEmpty()) return tr("Device name is Empty!");
  if (tooLong(form.name))
    return QStringLiteral("%1 %2 %3").arg(tr("Device name"), tr("Maximum character limit is")).arg(64);
  switch (form.loginType) {
    case kLoginCloud:
      if (!cloudIdLength(int(form.cloudId.size()))) return tr("Wrong serial format!");
      form.cloudId += QStringLiteral("_000000000000");
      break;
    case kLoginAddress: {
      if (form.address.isEmpty()) return tr("Input IP!");
      if (!Ipv4Text::complete(form.address)) return tr("IP format is incorrect !");
      break;
    }
    case kLoginDomain:
      if (form.address.size() < kShortestDomain)
        return tr("The length of the domain name can not be less than 3!");
      form.loginType = kLoginAddress;
      break;
    case kLoginIpv6:
      if (form.ipv6.trimmed().isEmpty()) return tr("Input ipv6 address!");
      form.address = form.ipv6.trimmed();
      break;
    case kLoginUid:
      if (form.uid.isEmpty()) return tr("Input UID!");
      form.cloudId = form.uid;
      break;
    default: break;
  }
  if (tooLong(form.address) || tooLong(form.cloudId)) return tr("The address is too long");
  if (form.user.isEmpty()) return tr("User name is Empty!");
  if (tooLong(form.user) || tooLong(form.password)) return tr("User name and password take at most 63 bytes");
  return QString();
}

CDeviceEditDlg::CDeviceEditDlg(QWidget* parent) : CDialogWidget(parent, tr("Edit Device")) {
  setObjectName(QStringLiteral("BoxDialog_CDeviceEditDlg"));
  buildForm();
  m_vendor->setCurrentIndex(0);
  onVendorChanged(m_vendor->currentIndex());
  m_deviceType->setCurrentIndex(0);
  onDeviceTypeChanged(0);
  initDeviceInfo();
}

void CDeviceEditDlg::buildForm() {
  auto* frame = new QFrame(this);
  frame->setObjectName(QStringLiteral("BoxDialog_CDeviceEditDlg"));
  frame->setMinimumWidth(420);
  frame->setMaximumSize(450, 510);
  auto* grid = new QGridLayout(frame);
  int row = 0;
  auto add = [&](const QString& text, QWidget* input, const char* name) {
    auto* label = new QLabel(text, frame);
    input->setObjectName(QLatin1String(name));
    input->setMaximumWidth(250);
    input->setMinimumHeight(25);
    input->setMaximumHeight(28);
    grid->addWidget(label, row, 0);
    grid->addWidget(input, row, 1);
    ++row;
    return label;
  };
  m_name = new QLineEdit(frame);
  m_name->setMaxLength(kMaxTextBytes);
  add(tr("Device Name:"), m_name, "DeviceName");
  m_group = new QComboBox(frame);
  add(tr("Group:"), m_group, "Group");
  m_loginType = new QComboBox(frame);
  add(tr("Login Type:"), m_loginType, "LoginType");
  m_address = new QLineEdit(frame);
  m_address->setMaxLength(kMaxTextBytes);
  m_addrLabel = add(tr("IP:"), m_address, "IPorDomain");
  m_addrLabel->setObjectName(QStringLiteral("labelAddr"));
  m_port = new QLineEdit(frame);
  m_port->setMaxLength(5);
  m_port->setValidator(new QIntValidator(0, 65535, m_port));
  m_port->setContextMenuPolicy(Qt::NoContextMenu);
  m_portLabel = add(tr("Port:"), m_port, "Port");
  m_cloudId = new QLineEdit(frame);
  m_cloudId->setMaxLength(16);
  m_cloudId->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9a-fA-F]+$")), m_cloudId));
  m_cloudLabel = add(CMainIni::cloudName(), m_cloudId, "CloudID");
  m_cloudLabel->setObjectName(QStringLiteral("labelCloudID"));
  m_uid = new QLineEdit(frame);
  m_uid->setMaxLength(kMaxTextBytes);
  m_uidLabel = add(tr("UID"), m_uid, "lineEditUUID");
  m_ipv6 = new QLineEdit(frame);
  m_ipv6->setMaxLength(kMaxTextBytes);
  m_ipv6->setValidator(new QRegularExpressionValidator(QRegularExpression(kIpv6Pattern), m_ipv6));
  m_ipv6Label = add(tr("IPV6 Address"), m_ipv6, "lineEditIPV6Address");
  m_user = new QLineEdit(frame);
  m_user->setMaxLength(31);
  m_user->setContextMenuPolicy(Qt::NoContextMenu);
  add(tr("UserName:"), m_user, "UserName");
  m_password = new CCapsLockTipsLineEdit(frame);
  m_password->setMaxLength(kMaxTextBytes);
  m_password->setEchoMode(QLineEdit::Password);
  m_password->setContextMenuPolicy(Qt::NoContextMenu);
  add(tr("Password:"), m_password, "Password");
  m_vendor = new QComboBox(frame);
  m_vendorLabel = add(tr("Vendor:"), m_vendor, "comboBoxVendor");
  m_deviceType = new QComboBox(frame);
  m_deviceTypeLabel = add(tr("Device Type"), m_deviceType, "comboBoxDeviceType");
  m_channels = new QLineEdit(QStringLiteral("1"), frame);
  m_channelLabel = add(tr("Channel Num"), m_channels, "lineEditChannelNum");
  auto* buttons = new QHBoxLayout;
  auto* ok = new QToolButton(frame);
  ok->setObjectName(QStringLiteral("NormalToolButton"));
  ok->setAccessibleName(QStringLiteral("AcceptBtn"));
  ok->setText(tr("OK"));
  ok->setMinimumSize(130, 30);
  auto* cancel = new QToolButton(frame);
  cancel->setObjectName(QStringLiteral("WhiteToolButton"));
  cancel->setAccessibleName(QStringLiteral("CancelBtn"));
  cancel->setText(tr("Cancel"));
  cancel->setMinimumSize(130, 30);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, row + 1, 0, 1, 2);
  contentLayout()->addWidget(frame);

  const QFont font(CMainIni::font(), CMainIni::fontSize());
  m_user->setFont(font);
  m_cloudId->setFont(font);
  m_loginType->addItem(tr("IP"), kLoginAddress);
  m_loginType->addItem(tr("Domain"), kLoginDomain);
  m_loginType->addItem(CMainIni::cloudName(), kLoginCloud);
  m_loginType->addItem(tr("IPV6"), kLoginIpv6);
  const int vendors = CGlobalLogic::Instance()->getVendorCap();
  if (vendors & 1) m_vendor->addItem(CMainIni::defaultVendor(), 0);
  if (vendors & 2) m_vendor->addItem(tr("Onvif"), kOnvifVendor);
  const bool vendorRow = m_vendor->count() > 1;
  m_vendorLabel->setVisible(vendorRow);
  m_vendor->setVisible(vendorRow);
  m_deviceType->addItem(tr("IPC"), kIpc);
  m_deviceType->addItem(tr("DVR"), kDvr);
  m_deviceType->addItem(tr("NVR"), kNvr);
  showRows(true, true, false, false, false);

  connect(ok, &QToolButton::clicked, this, &CDeviceEditDlg::onAccept);
  connect(cancel, &QToolButton::clicked, this, &CDeviceEditDlg::onCancel);
  connect(m_loginType, &QComboBox::currentIndexChanged, this, &CDeviceEditDlg::onSelectedLoginType);
  for (QLineEdit* edit : {m_address, m_cloudId, m_uid, m_ipv6})
    connect(edit, &QLineEdit::textEdited, this, &CDeviceEditDlg::onAddrChanged);
  connect(m_name, &QLineEdit::textChanged, this, &CDeviceEditDlg::onDeviceNameChanged);
  connect(m_vendor, &QComboBox::currentIndexChanged, this, &CDeviceEditDlg::onVendorChanged);
  connect(m_deviceType, &QComboBox::currentIndexChanged, this, &CDeviceEditDlg::onDeviceTypeChanged);
}

void CDeviceEditDlg::showRows(bool address, bool port, bool cloud, bool uid, bool ipv6) {
  m_addrLabel->setVisible(address);
  m_address->setVisible(address);
  m_portLabel->setVisible(port);
  m_port->setVisible(port);
  m_cloudLabel->setVisible(cloud);
  m_cloudId->setVisible(cloud);
  m_uidLabel->setVisible(uid);
  m_uid->setVisible(uid);
  m_ipv6Label->setVisible(ipv6);
  m_ipv6->setVisible(ipv6);
}

void CDeviceEditDlg::useAddressPattern(bool ipv4) {
  m_addrLabel->setText(ipv4 ? tr("IP:") : tr("Domain:"));
  delete m_address->validator();
  m_address->setValidator(new QRegularExpressionValidator(
      QRegularExpression(ipv4 ? QStringLiteral("^%1$").arg(kIpv4Pattern) : kDomainPattern), m_address));
}

int CDeviceEditDlg::selectedVendor() const {
  return m_vendor->currentIndex() < 0 ? 0 : m_vendor->currentData().toInt();
}

void CDeviceEditDlg::fillGroups() {
  DeviceGroups::fill(*m_group);
  int longest = 0;
  for (int i = 0; i < m_group->count(); ++i)
    longest = std::max(longest, int(m_group->itemText(i).toUtf8().size()));
  m_group->view()->setFixedWidth(DeviceGroups::popupWidth(longest));
}

void CDeviceEditDlg::initDeviceInfo() {
  fillGroups();
  if (m_deviceId <= 0)
    initAddMode();
  else
    initEditMode();
  Kelm_UserInfo user{};
  if (CGlobalLogic::Instance()->getLoginedUser(&user) > 0 && user.AccountType == kAccountAccountCloud) {
    m_group->setEnabled(false);
    m_loginType->setCurrentIndex(m_loginType->findData(kLoginCloud));
    m_loginType->setEnabled(false);
    m_cloudId->setEnabled(m_deviceId <= 0);
  }
}

void CDeviceEditDlg::initAddMode() {
  setTitle(tr("Add Device"));
  m_editedLoginType = kLoginAddress;
  m_loginType->setEnabled(true);
  m_loginType->setCurrentIndex(0);
  onSelectedLoginType(0);
  m_user->setText(CMainIni::defaultUser());
  m_password->setText(CMainIni::defaultPassword());
  for (QLineEdit* edit : {m_name, m_address, m_cloudId, m_uid, m_ipv6}) edit->clear();
  m_group->setCurrentIndex(0);
  m_vendor->setEnabled(true);
  m_vendor->setCurrentIndex(0);
  m_lastName.clear();
  m_lastAddress.clear();
  if (selectedVendor() == kOnvifVendor) {
    m_channels->setText(QStringLiteral("1"));
    m_deviceType->setCurrentIndex(0);
  }
  onVendorChanged(m_vendor->currentIndex());
}

void CDeviceEditDlg::initEditMode() {
  m_vendor->setEnabled(false);
  setTitle(tr("Edit Device"));
  Kelm_DeviceInfo device{};
  if (CGlobalLogic::Instance()->getDeviceInfo(m_deviceId, &device) <= 0) {
    FancyMessageBox::showMessage(tr("Read Device Info Error!"));
    return;
  }
  m_vendor->setCurrentIndex(std::max(0, m_vendor->findData(device.Vendor)));
  m_editedLoginType = device.LoginType;
  const QString address = field(device.Address);
  auto copyCommon = [&] {
    m_port->setText(QString::number(device.Port));
    m_user->setText(field(device.UserName));
    m_password->setText(field(device.Password));
    m_name->setText(field(device.Name));
  };
  // The chooser's own slot would reset the rows: it is told only at the end.
  const QSignalBlocker block(m_loginType);
  switch (device.LoginType) {
    case kLoginAddress:
    case kLoginDomain:
    case kLoginAsStored: {
      copyCommon();
      m_address->setText(address);
      m_cloudId->setText(field(device.CloudID));
      const bool ipv4 = Ipv4Text::complete(address);
      useAddressPattern(ipv4);
      m_loginType->setCurrentIndex(m_loginType->findData(ipv4 ? kLoginAddress : kLoginDomain));
      showRows(true, true, false, false, false);
      m_lastAddress = address;
      break;
    }
    case kLoginCloud:
      m_loginType->setCurrentIndex(m_loginType->findData(kLoginCloud));
      copyCommon();
      m_address->setText(address);
      m_cloudId->setText(field(device.CloudID));
      showRows(false, false, true, false, false);
      m_lastAddress = m_cloudId->text();
      break;
    case kLoginIpv6:
      m_loginType->setCurrentIndex(m_loginType->findData(kLoginIpv6));
      copyCommon();
      m_ipv6->setText(address);
      m_cloudId->setText(field(device.CloudID));
      showRows(false, true, false, false, true);
      break;
    case kLoginUid:
      copyCommon();
      m_address->setText(address);
      m_uid->setText(field(device.CloudID));
      showRows(false, false, false, true, false);
      break;
    default: m_loginType->setCurrentIndex(0); break;
  }
  m_lastName = field(device.Name);
  if (selectedVendor() == kOnvifVendor) {
    m_channels->setText(QString::number(Kelm_ChannelTotal(device)));
    m_deviceType->setCurrentIndex(
        m_deviceType->findData(device.DeviceType > kIpc ? kDvr : device.DeviceType));
  }
  onVendorChanged(m_vendor->currentIndex());
  // A UID device keeps its login type; no chooser entry stands for it.
  m_loginType->setEnabled(cloudVendor(device.Vendor) && device.LoginType != kLoginUid);
  m_group->setCurrentIndex(std::max(0, m_group->findData(device.GroupID)));
}

void CDeviceEditDlg::showEvent(QShowEvent* event) {
  initDeviceInfo();
  CDialogWidget::showEvent(event);
}

void CDeviceEditDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) onAccept();
  event->accept();
}

void CDeviceEditDlg::onSelectedLoginType(int index) {
  if (index < 0 || index >= m_loginType->count()) return;
  switch (m_loginType->itemData(index).toInt()) {
    case kLoginAddress:
      useAddressPattern(true);
      showRows(true, true, false, false, false);
      break;
    case kLoginDomain:
      useAddressPattern(false);
      showRows(true, true, false, false, false);
      break;
    case kLoginCloud:
      m_cloudLabel->setText(CMainIni::cloudName());
      showRows(false, false, true, false, false);
      break;
    case kLoginIpv6: showRows(false, false, false, false, true); break;
    default: break;
  }
}

void CDeviceEditDlg::onVendorChanged(int index) {
  if (index < 0) return;
  const bool onvif = selectedVendor() == kOnvifVendor;
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_channelLabel, m_channels, m_deviceTypeLabel, m_deviceType})
    w->setVisible(onvif);
  if (m_deviceId <= 0) m_port->setText(QString::number(onvif ? kOnvifPort : kDefaultPort));
  m_channels->setEnabled(m_vendor->isEnabled());
  m_deviceType->setEnabled(m_vendor->isEnabled());
}

void CDeviceEditDlg::onDeviceTypeChanged(int index) {
  if (index < 0) return;
  const int top = m_deviceType->itemData(index).toInt() == kIpc ? 1 : kMaxChannels;
  delete m_channels->validator();
  m_channels->setValidator(new QIntValidator(1, top, m_channels));
}

void CDeviceEditDlg::onDeviceNameChanged(const QString& text) {
  QString next;
  if (std::any_of(kForbiddenDeviceNameChars.begin(), kForbiddenDeviceNameChars.end(),
                  [&](QChar c) { return text.contains(c); })) {
    FancyMessageBox::showMessage(forbiddenNameText());
    next = m_lastName;
  } else {
    // Blanks stay while the name is typed (a name may hold one); it is
    // trimmed once, when it is taken.
    m_lastName = text;
    next = m_lastName;
  }
  if (m_name->text() != next) m_name->setText(next);
}

void CDeviceEditDlg::onAddrChanged(const QString& addr) {
  if (m_deviceId <= 0 && m_name->text() == m_lastAddress) m_name->setText(addr);
  m_lastAddress = addr;
}

bool CDeviceEditDlg::onSaveDeviceInfo() {
  Form form;
  form.loginType = m_loginType->currentData().toInt();
  if (m_deviceId > 0 && m_editedLoginType == kLoginUid) form.loginType = kLoginUid;
  form.name = m_name->text().trimmed();
  form.address = m_address->text();
  form.cloudId = m_cloudId->text();
  form.uid = m_uid->text();
  form.ipv6 = m_ipv6->text();
  form.user = m_user->text();
  form.password = m_password->text();
  const int port = m_port->text().toInt();
  const int group = m_group->currentData().toInt();
  const QString refusal = checkForm(form);
  if (!refusal.isEmpty()) {
    FancyMessageBox::showMessage(refusal);
    return false;
  }
  const int vendor = selectedVendor();
  const bool onvif = vendor == kOnvifVendor;
  const int channels = onvif ? m_channels->text().toInt() : 1;
  const int deviceType = onvif ? m_deviceType->currentData().toInt() : kIpc;
  CGlobalLogic* logic = CGlobalLogic::Instance();
  int result = 0;
  if (m_deviceId > 0) {
    Kelm_DeviceInfo device{};
    if (logic->getDeviceInfo(m_deviceId, &device) <= 0) {
      FancyMessageBox::showMessage(tr("Read Device Info Error!"));
      return false;
    }
    LogRecordText::toField(form.user, device.UserName, sizeof device.UserName);
    LogRecordText::toField(form.password, device.Password, sizeof device.Password);
    LogRecordText::toField(form.name, device.Name, sizeof device.Name);
    LogRecordText::toField(form.address, device.Address, sizeof device.Address);
    if (device.LoginType != kLoginAsStored) {
      device.LoginType = form.loginType;
      // The cloud ID field holds the bare serial; the record keeps it so.
      if (form.loginType == kLoginAddress || form.loginType == kLoginIpv6 || form.loginType == kLoginCloud)
        LogRecordText::toField(m_cloudId->text(), device.CloudID, sizeof device.CloudID);
      if (form.loginType == kLoginUid)
        LogRecordText::toField(form.uid, device.CloudID, sizeof device.CloudID);
    }
    device.Port = port;
    device.GroupID = group;
    result = logic->editDevice(m_deviceId, &device);
  } else {
    result = logic->addDevice(group, form.loginType, form.address, port,
                              form.loginType == kLoginCloud ? form.cloudId : QString(), form.user,
                              form.password, form.name, vendor, channels, deviceType, true);
    if (result == 0) result = -1;
  }
  if (result == kDeviceLimitResult) {
    FancyMessageBox::showMessage(CDeviceManagerWidget::deviceLimitText());
    return false;
  }
  if (result < 0) {
    FancyMessageBox::showMessage(tr("Device is exist!"));
    return false;
  }
  initDeviceInfo();
  return true;
}

void CDeviceEditDlg::onAccept() {
  if (onSaveDeviceInfo()) accept();
}
