#include "channel/CRemoteChannelDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <algorithm>
#include <cstring>

#include "binding/RecordBytes.h"
#include "channel/CRemoteNetSetDlg.h"
#include "channel/RemoteDeviceRecords.h"
#include "core/settings/CMainIni.h"
#include "editors/EditorForm.h"
#include "framework/DeviceConfigRouter.h"
#include "widgets/editors/CMyIpAddrEdit.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CLoadingTableView.h"
#include "widgets/tables/LogTableLook.h"
#include "widgets/tables/ScrollBarNames.h"

namespace R = RemoteDeviceRecords;

namespace {

constexpr int kWidth = 586;
constexpr int kHeight = 687;
constexpr int kFieldWidth = 120;
constexpr int kRowHeight = 25;
constexpr int kTypeRemoteChannel = 64;
constexpr int kTypeSearch = 65;
constexpr int kTypeModifyIp = 66;
// Protocol item data of the entry form.
constexpr int kNetip = 0;
constexpr int kOnvif = 1;
constexpr int kMac = 2;
constexpr int kNat = R::kProtocolNat;
// Kinds a found device reports.
constexpr int kKindOnvifOther = 128;
// Device-list entry fields.
constexpr int kFoundWebPort = 208;
constexpr int kFoundMac = 241;
constexpr int kFoundMacBytes = 32;
constexpr int kFoundSerial = 273;
constexpr int kFoundSerialBytes = 263;
// Type-64 record fields.
constexpr int kModelTextBytes = 64;
constexpr int kEnableProtocolList = 64;
constexpr int kUseDeviceListSearch = 67;
constexpr int kOfferNetConfig = 68;
constexpr int kHideStream = 69;
constexpr int kRecorderAddress = 136;
constexpr int kRecorderMask = 140;
constexpr int kRecorderGateway = 144;

int32_t wordAt(const char* record, int size, int at) {
  return int32_t(RecordBytes::readInt(record, size, at, 4, true));
}

CRemoteNetSetDlg::Octets octetsAt(const char* record, int at) {
  CRemoteNetSetDlg::Octets o{};
  std::memcpy(o.data(), record + at, 4);
  return o;
}

bool allZero(const char* bytes, int size) {
  return std::all_of(bytes, bytes + size, [](char c) { return c == 0; });
}

// Selects the last item of box whose data is value; false when none has it.
bool selectLastByData(QComboBox* box, int value) {
  for (int i = box->count() - 1; i >= 0; --i) {
    if (box->itemData(i).toInt() == value) {
      box->setCurrentIndex(i);
      return true;
    }
  }
  return false;
}

}  // namespace

CRemoteChannelDlg::CRemoteChannelDlg(QWidget* parent, int, QObject* asker)
    : CBoxDialog(parent), m_asker(asker ? asker : this), m_deviceList(kDeviceListBytes, 0) {
  setObjectName(QStringLiteral("BoxDialog_CRemoteChannelDlg"));
  setWindowTitle(tr("Remote Channel Config"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  resize(kWidth, kHeight);

  auto* outer = new QGridLayout(this);
  outer->setSpacing(10);
  outer->setContentsMargins(40, 60, 40, 40);
  auto* form = new QGridLayout;
  form->setHorizontalSpacing(10);
  form->setVerticalSpacing(10);
  outer->addLayout(form, 0, 0);
  const auto label = [&](const char* name, const QString& text, int row, int column) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QLatin1String(name));
    l->setMinimumHeight(kRowHeight);
    form->addWidget(l, row, column);
    return l;
  };
  const auto sized = [](QWidget* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    w->setFixedSize(kFieldWidth, kRowHeight);
    return w;
  };
  label("labelCfgName", tr("CfgName"), 0, 0);
  m_name = new QLineEdit(this);
  form->addWidget(sized(m_name, "lineEditCfgName"), 0, 1);
  label("labelDevType", tr("DevType"), 1, 0);
  m_deviceType = new QComboBox(this);
  form->addWidget(sized(m_deviceType, "comboBoxDevType"), 1, 1);
  label("labelProtocol", tr("Protocol"), 1, 3);
  m_protocol = new QComboBox(this);
  form->addWidget(sized(m_protocol, "comboBoxProtocol"), 1, 4);
  label("labelRemoteChannel", tr("RemoteChannel"), 2, 0)->setMinimumWidth(80);
  m_remoteChannel = new QLineEdit(this);
  form->addWidget(sized(m_remoteChannel, "lineEditRemoteChannel"), 2, 1);
  m_streamLabel = label("labelStream", tr("Stream"), 2, 3);
  m_stream = new QComboBox(this);
  form->addWidget(sized(m_stream, "comboBoxStream"), 2, 4);
  m_addressLabel = label("labelIPAddress", tr("IPAddress"), 3, 0);
  auto* addressCell = new QHBoxLayout;
  addressCell->setSpacing(0);
  m_address = new CMyIpAddrEdit(this);
  m_address->setObjectName(QStringLiteral("lineEditIPAddress"));
  m_address->setFixedSize(kFieldWidth + 40, kRowHeight);
  m_otherAddress = new QLineEdit(this);
  sized(m_otherAddress, "lineEditOtherAddress")->setFixedWidth(kFieldWidth + 40);
  m_otherAddress->setMaxLength(R::kAddressBytes - 1);
  m_otherAddress->hide();
  addressCell->addWidget(m_address);
  addressCell->addWidget(m_otherAddress);
  // Whichever editor shows starts under the fields above it.
  addressCell->addStretch();
  form->addLayout(addressCell, 3, 1, 1, 2);
  m_netConfig = button("toolButtonNetCommonConfig", tr("NetConfig"));
  m_netConfig->setFixedWidth(kFieldWidth);
  form->addWidget(m_netConfig, 3, 3, 1, 2);
  m_portLabel = label("labelPortNum", tr("PortNum"), 4, 0);
  m_port = new QLineEdit(this);
  form->addWidget(sized(m_port, "lineEditPortNum"), 4, 1);
  label("labelUserName", tr("UserName"), 5, 0);
  m_user = new QLineEdit(this);
  form->addWidget(sized(m_user, "lineEditUserName"), 5, 1);
  label("labelPassword", tr("Password"), 5, 3);
  m_password = new QLineEdit(this);
  m_password->setEchoMode(QLineEdit::Password);
  form->addWidget(sized(m_password, "lineEditPassword"), 5, 4);
  form->setColumnStretch(2, 1);
  // Texts hold what their fields can take with the terminator.
  for (QLineEdit* edit : {m_name, m_user, m_password}) edit->setMaxLength(R::kTextBytes - 1);
  m_remoteChannel->setMaxLength(4);
  m_port->setMaxLength(5);

  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("line"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  outer->addWidget(line, 1, 0);

  auto* searchRow = new QHBoxLayout;
  m_searchLabel = new QLabel(tr("Protocol"), this);
  m_searchLabel->setObjectName(QStringLiteral("labelProtocol1"));
  m_searchProtocol = new QComboBox(this);
  sized(m_searchProtocol, "comboBoxProtocol1");
  m_search = button("toolButtonSearch", tr("Search"));
  m_search->setMinimumSize(90, 30);
  searchRow->addWidget(m_searchLabel);
  searchRow->addWidget(m_searchProtocol);
  searchRow->addStretch();
  searchRow->addWidget(m_search);
  outer->addLayout(searchRow, 2, 0);

  m_table = new CLoadingTableView(this, 0, true);
  m_table->setObjectName(QStringLiteral("tableViewDevice"));
  m_model = new QStandardItemModel(this);
  m_model->setHorizontalHeaderLabels(
      {tr("No."), tr("Device Name"), tr("MAC"), tr("IP Address"), tr("SN"), tr("PortNum")});
  m_table->setModel(m_model);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setSelectionMode(QAbstractItemView::SingleSelection);
  m_table->verticalHeader()->hide();
  m_table->horizontalHeader()->setSectionsClickable(true);
  m_table->horizontalHeader()->setSortIndicatorShown(true);
  const int widths[] = {50, 100, 130, 100, 130, 80};
  for (int c = 0; c < 6; ++c) m_table->setColumnWidth(c, widths[c]);
  nameScrollBars(*m_table);
  outer->addWidget(m_table, 3, 0);
  outer->setRowStretch(3, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QToolButton* ok = button("toolButtonOk", tr("OK"));
  QToolButton* cancel = button("toolButtonCancel", tr("Cancel"));
  for (QToolButton* b : {ok, cancel}) {
    b->setMinimumSize(90, 30);
    buttons->addWidget(b);
  }
  outer->addLayout(buttons, 4, 0);

  m_netDialog = new CRemoteNetSetDlg(this);
  m_streamLabel->hide();
  m_stream->hide();

  connect(m_table, &QAbstractItemView::clicked, this, &CRemoteChannelDlg::onClickedRow);
  connect(cancel, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnCancel);
  connect(ok, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnOK);
  connect(m_netConfig, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnSetNetConfig);
  connect(m_search, &QToolButton::clicked, this, &CRemoteChannelDlg::onbtnSearch);
  connect(this, &CRemoteChannelDlg::searchStateChanged, m_table, &QWidget::setDisabled);
  connect(m_protocol, &QComboBox::currentIndexChanged, this, &CRemoteChannelDlg::onProtocolChanged);
}

CRemoteChannelDlg::~CRemoteChannelDlg() = default;

QToolButton* CRemoteChannelDlg::button(const char* formName, const QString& text) {
  return EditorForm::whiteToolButton(this, QLatin1String(formName), text, QSize(0, 0));
}

void CRemoteChannelDlg::setChannelInfo(const char* entry, int index, int, long deviceId, int channel) {
  m_deviceId = deviceId;
  m_channel = channel;
  if (entry) {
    std::memcpy(m_entry.data(), entry, m_entry.size());
    // A NAT entry is reached through the device port; the page's record
    // keeps its own until the edit is accepted.
    if (wordAt(m_entry.data(), R::kEntryBytes, R::kProtocol) == kNat)
      RecordBytes::writeInt(m_entry.data(), R::kEntryBytes, R::kPort, 4, CMainIni::defaultPort().toInt());
    m_newEntryIndex = -1;
  } else {
    m_entry.fill(0);
    m_address->setText(QString());
    m_newEntryIndex = index;
  }
  m_currentRow = -1;
  m_previousRow = -1;
  m_useDeviceListSearch = false;
  m_localDevices.clear();
  // What an earlier entry of kind 3 locked is usable again.
  for (QWidget* w : {static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_deviceType),
                     static_cast<QWidget*>(m_remoteChannel), static_cast<QWidget*>(m_address),
                     static_cast<QWidget*>(m_protocol)})
    w->setEnabled(true);
  if (DeviceConfigRouter* router = DeviceConfigRouter::current())
    router->requestWholeConfig(m_asker, kTypeRemoteChannel, kInfoBytes);
}

void CRemoteChannelDlg::remoteDeviceEntry(char* out) const {
  if (out) std::memcpy(out, m_entry.data(), m_entry.size());
}

void CRemoteChannelDlg::fillSearchProtocols() {
  m_searchProtocol->clear();
  m_searchProtocol->addItem(QStringLiteral("NETIP"), 0);
  m_searchProtocol->addItem(QStringLiteral("ONVIF"), kSearchOnvif);
  if (offerMac()) m_searchProtocol->addItem(QStringLiteral("MAC"), kSearchMac);
  m_searchProtocol->addItem(tr("All"), kSearchAll);
  m_searchProtocol->setCurrentIndex(0);
  m_searchProtocol->setEnabled(m_info[kEnableProtocolList] != 0 || offerMac());
}

void CRemoteChannelDlg::onUpdateDeviceCofnig(long, int, int, char* record, int) {
  if (record) std::memcpy(m_info.data(), record, m_info.size());
  const char* info = m_info.data();
  m_deviceType->clear();
  m_deviceType->addItems({tr("IPC"), tr("DVR"), tr("HVR")});
  m_protocol->clear();
  const QString model = RecordBytes::readText(info, kInfoBytes, 0, kModelTextBytes);
  const bool tcpOnly = model.contains(QLatin1String("R07")) || model.contains(QLatin1String("R08")) ||
                       model.contains(QLatin1String("R09")) || model.contains(QLatin1String("R10"));
  if (tcpOnly) {
    m_protocol->addItem(QStringLiteral("TCP"), QStringLiteral("TCP"));
    m_protocol->setEnabled(false);
  } else {
    m_protocol->addItem(QStringLiteral("NETIP"), kNetip);
    m_protocol->addItem(QStringLiteral("ONVIF"), kOnvif);
    m_protocol->setEnabled(info[kEnableProtocolList] != 0);
    if (offerMac()) {
      m_protocol->addItem(QStringLiteral("MAC"), kMac);
      m_protocol->setEnabled(true);
    }
    if (offerNat()) {
      m_protocol->addItem(QStringLiteral("NAT"), kNat);
      m_protocol->setEnabled(true);
    }
  }
  m_protocol->setCurrentIndex(0);
  m_stream->clear();
  m_stream->addItems({tr("MainStream"), tr("ExtStream")});
  m_remoteChannel->setText(QStringLiteral("1"));
  if (m_newEntryIndex >= 0) m_name->setText(QStringLiteral("chConfig%1").arg(m_newEntryIndex + 1));
  m_user->setText(CMainIni::defaultUser());
  m_port->setText(CMainIni::defaultPort());
  m_useDeviceListSearch = info[kUseDeviceListSearch] != 0;
  fillSearchProtocols();
  m_netConfig->setEnabled(false);
  m_netConfig->setVisible(info[kOfferNetConfig] != 0);
  m_address->setText(QString());
  m_password->setText(CMainIni::defaultPassword());

  const char* e = m_entry.data();
  if (!R::entryUsed(e)) return;
  const int n = R::kEntryBytes;
  m_name->setText(RecordBytes::readText(e, n, R::kConfigName, R::kTextBytes));
  m_user->setText(RecordBytes::readText(e, n, R::kUserName, R::kTextBytes));
  m_password->setText(RecordBytes::readText(e, n, R::kPassword, R::kTextBytes));
  m_port->setText(QString::number(wordAt(e, n, R::kPort)));
  m_remoteChannel->setText(QString::number(int64_t(wordAt(e, n, R::kRemoteChannel)) + 1));
  const QString address = RecordBytes::readText(e, n, R::kAddress, R::kAddressBytes);
  const int type = wordAt(e, n, R::kDeviceType);
  // A kind the list has no item for shows none and is kept by OK.
  m_deviceType->setCurrentIndex(type >= 0 && type < m_deviceType->count() ? type : -1);
  const int stream = wordAt(e, n, R::kStream);
  m_stream->setCurrentIndex(stream >= 0 && stream < m_stream->count() ? stream : 0);
  const int protocol = wordAt(e, n, R::kProtocol);
  if (protocol == kNat) {
    selectLastByData(m_protocol, kNat);
  } else {
    const int at = m_protocol->findData(protocol);
    if (at >= 0) m_protocol->setCurrentIndex(at);
  }
  // A series ID or a MAC stands where a found device's address does.
  if (takesText(m_protocol->currentData().toInt())) {
    m_otherAddress->setText(address);
  } else {
    m_address->setText(address);
  }
  m_netConfig->setEnabled(false);
  if (type == R::kZoneTimeDeviceType) {
    for (QWidget* w : {static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_deviceType),
                       static_cast<QWidget*>(m_remoteChannel), static_cast<QWidget*>(m_address),
                       static_cast<QWidget*>(m_netConfig), static_cast<QWidget*>(m_protocol)})
      w->setEnabled(false);
  }
  const bool hideStream = m_info[kHideStream] != 0;
  m_streamLabel->setVisible(!hideStream);
  m_stream->setVisible(!hideStream);
}

bool CRemoteChannelDlg::takesText(int protocol) { return protocol == kNat || protocol == kMac; }

void CRemoteChannelDlg::showAddressLayout(int protocol) {
  const bool text = takesText(protocol);
  const bool nat = text && protocol == kNat;
  m_otherAddress->setVisible(text);
  m_address->setVisible(!text);
  m_addressLabel->setText(nat ? tr("SeriesID") : text ? tr("MACAddress") : tr("IPAddress"));
  for (QWidget* w : {static_cast<QWidget*>(m_portLabel), static_cast<QWidget*>(m_port),
                     static_cast<QWidget*>(m_searchLabel), static_cast<QWidget*>(m_searchProtocol),
                     static_cast<QWidget*>(m_search), static_cast<QWidget*>(m_table)})
    w->setVisible(!nat);
}

QString CRemoteChannelDlg::shownAddress() const {
  return takesText(m_protocol->currentData().toInt()) ? m_otherAddress->text().trimmed() : m_address->text();
}

void CRemoteChannelDlg::onProtocolChanged(int index) {
  const int p = index >= 0 ? m_protocol->itemData(index).toInt() : 0;
  showAddressLayout(p);
  if (p == kNat) return;
  if (m_currentRow < 0 || m_currentRow >= int(m_localDevices.size())) return;
  const auto& block = std::next(m_localDevices.begin(), m_currentRow)->second;
  const int kind = wordAt(block.data(), R::kNetBytes, R::kDeviceKind);
  // A device found by its MAC is added by it.
  if (kind == 2 && p == kMac)
    m_otherAddress->setText(RecordBytes::readText(block.data(), R::kNetBytes, R::kMacText, R::kMacBytes));
  if (kind == 2 && p == kNetip) m_address->setText(R::dotted(block.data() + R::kHostAddress));
}

void CRemoteChannelDlg::onbtnOK() {
  char* e = m_entry.data();
  const int n = R::kEntryBytes;
  RecordBytes::writeText(e, n, R::kConfigName, R::kTextBytes, m_name->text());
  RecordBytes::writeInt(e, n, R::kRemoteChannel, 4, int64_t(m_remoteChannel->text().toInt()) - 1);
  RecordBytes::writeInt(e, n, R::kStream, 4, m_stream->currentIndex());
  const int protocol = m_protocol->currentData().toInt();
  // An entry needs its device: a whole address (the editor shows dots when
  // it holds none, which is no address), or the series ID of a NAT entry
  // or the MAC of a MAC entry, which take the address field. Without one
  // the dialog stays open and says why: OK must never end as done with
  // nothing added.
  const QString address = shownAddress();
  if (const QString refused = addressRefusal(protocol, address); !refused.isEmpty()) {
    FancyMessageBox::showMessage(refused);
    (takesText(protocol) ? static_cast<QWidget*>(m_otherAddress) : m_address)->setFocus();
    return;
  }
  RecordBytes::writeInt(e, n, R::kProtocol, 4, protocol);
  RecordBytes::writeText(e, n, R::kAddress, R::kAddressBytes, address);
  RecordBytes::writeInt(e, n, R::kPort, 4, m_port->text().toInt());
  RecordBytes::writeText(e, n, R::kUserName, R::kTextBytes, m_user->text());
  RecordBytes::writeText(e, n, R::kPassword, R::kTextBytes, m_password->text());
  if (m_deviceType->currentIndex() >= 0)
    RecordBytes::writeInt(e, n, R::kDeviceType, 4, m_deviceType->currentIndex());
  clearResults();
  accept();
}

QString CRemoteChannelDlg::addressRefusal(int protocol, const QString& address) const {
  if (takesText(protocol)) {
    if (address.isEmpty()) return protocol == kNat ? tr("Invalid SeriesID!") : tr("Invalid MAC Address!");
    if (address.toUtf8().size() >= R::kAddressBytes) return tr("The address is too long");
    return QString();
  }
  return RecordBytes::parseIpv4(address, nullptr) ? QString() : tr("Invalid IP Address!");
}

void CRemoteChannelDlg::onbtnCancel() {
  clearResults();
  reject();
}

void CRemoteChannelDlg::clearResults() {
  m_localDevices.clear();
  m_model->removeRows(0, m_model->rowCount());
}

void CRemoteChannelDlg::onbtnSearch() {
  DeviceConfigRouter* router = DeviceConfigRouter::current();
  emit searchStateChanged(true);
  m_model->removeRows(0, m_model->rowCount());
  bool sent = false;
  if (!m_useDeviceListSearch) {
    // The local list is the device's whole list: asked for the device.
    sent = router && router->requestWholeConfig(m_asker, kTypeSearch, kLocalBytes, kSearchLocal);
  } else {
    const int v = m_searchProtocol->currentData().toInt();
    const int value = v == 0 ? kSearchNetip : v;
    if (value == kSearchNetip || value == kSearchOnvif || value == kSearchMac || value == kSearchAll)
      sent = router && router->requestWholeConfig(m_asker, kTypeSearch, kDeviceListBytes, value);
  }
  // Nothing asked: nothing will answer.
  if (!sent) emit searchStateChanged(false);
}

void CRemoteChannelDlg::onUpdateSearchDevice(long, int, int, char* record, int result, int search) {
  emit searchStateChanged(false);
  if (!record || result <= 0) {
    FancyMessageBox::showMessage(tr("Search Failed!"));
    return;
  }
  m_model->removeRows(0, m_model->rowCount());
  if (search == kSearchLocal) {
    m_localDevices.clear();
    for (int i = 0; i < kLocalEntries; ++i) {
      const char* entry = record + size_t(i) * R::kNetBytes;
      // The slots after the devices found are empty, not a device at 0.0.0.0.
      if (allZero(entry, R::kNetBytes)) continue;
      std::array<char, 144> block;
      std::memcpy(block.data(), entry, block.size());
      m_localDevices[wordAt(entry, R::kNetBytes, R::kHostAddress)] = block;
    }
    int row = 0;
    for (const auto& [key, block] : m_localDevices) {
      const char* b = block.data();
      m_model->appendRow(
          {LogTableLook::centred(QString::number(row + 1)),
           LogTableLook::centred(RecordBytes::readText(b, R::kNetBytes, R::kHostName, R::kTextBytes)),
           LogTableLook::centred(RecordBytes::readText(b, R::kNetBytes, R::kMacText, R::kMacBytes)),
           LogTableLook::centred(R::dotted(b + R::kHostAddress)), LogTableLook::centred(QString()),
           LogTableLook::centred(QString::number(wordAt(b, R::kNetBytes, R::kTcpPort)))});
      ++row;
    }
    return;
  }
  std::memcpy(m_deviceList.data(), record, m_deviceList.size());
  m_deviceCount = std::clamp(wordAt(m_deviceList.data(), kDeviceListBytes, 0), 0, kFoundEntries);
  for (int i = 0; i < m_deviceCount; ++i) {
    const char* d = m_deviceList.data() + 4 + size_t(i) * kFoundEntryBytes;
    const int n = kFoundEntryBytes;
    m_model->appendRow({LogTableLook::centred(QString::number(i + 1)),
                        LogTableLook::centred(RecordBytes::readText(d, n, R::kHostName, R::kTextBytes)),
                        LogTableLook::centred(RecordBytes::readText(d, n, kFoundMac, kFoundMacBytes)),
                        LogTableLook::centred(R::dotted(d + R::kHostAddress)),
                        LogTableLook::centred(RecordBytes::readText(d, n, kFoundSerial, kFoundSerialBytes)),
                        LogTableLook::centred(QString::number(wordAt(d, n, kFoundWebPort + 4)))});
  }
}

std::array<char, 144> CRemoteChannelDlg::netBlockOf(int row) const {
  std::array<char, 144> block{};
  if (!m_localDevices.empty()) {
    if (row >= 0 && row < int(m_localDevices.size())) block = std::next(m_localDevices.begin(), row)->second;
    return block;
  }
  if (row < 0 || row >= m_deviceCount) return block;
  const char* d = m_deviceList.data() + 4 + size_t(row) * kFoundEntryBytes;
  std::memcpy(block.data(), d, R::kHostName + R::kTextBytes);  // name
  std::memcpy(block.data() + R::kHostAddress, d + R::kHostAddress, 12);
  // webPort .. extraByte: 33 bytes, the same order in both layouts.
  std::memcpy(block.data() + R::kWebPort, d + kFoundWebPort, R::kExtraByte + 1 - R::kWebPort);
  std::memcpy(block.data() + R::kMacText, d + kFoundMac, kFoundMacBytes);
  block[R::kNetBytes - 1] = 0;
  block[R::kHostName + R::kTextBytes - 1] = 0;
  return block;
}

void CRemoteChannelDlg::onClickedRow(const QModelIndex& index) {
  if (!index.isValid()) return;
  const int row = index.row();
  if (!m_localDevices.empty()) {
    if (row >= int(m_localDevices.size())) return;
    m_previousRow = m_currentRow;
    m_currentRow = row;
    const auto& block = std::next(m_localDevices.begin(), row)->second;
    m_address->setText(R::dotted(block.data() + R::kHostAddress));
    m_port->setText(QString::number(wordAt(block.data(), R::kNetBytes, R::kTcpPort)));
    const int kind = wordAt(block.data(), R::kNetBytes, R::kDeviceKind);
    if (kind == 1) m_netConfig->setEnabled(false);
    if (kind == 0 || kind == 2) m_netConfig->setEnabled(true);
    return;
  }
  if (row >= m_deviceCount) return;
  m_previousRow = m_currentRow;
  m_currentRow = row;
  const char* d = m_deviceList.data() + 4 + size_t(row) * kFoundEntryBytes;
  m_address->setText(R::dotted(d + R::kHostAddress));
  m_port->setText(QString::number(wordAt(d, kFoundEntryBytes, kFoundWebPort + 4)));
  const int kind = wordAt(d, kFoundEntryBytes, kFoundWebPort + 20);
  int protocol = -1;
  bool netConfig = false;
  switch (kind) {
    case 0: protocol = kNetip, netConfig = true; break;
    case 1: protocol = kOnvif; break;
    case 2: protocol = kMac, netConfig = true; break;
    case kKindOnvifOther: protocol = kOnvif; break;
    default: break;
  }
  if (protocol >= 0) {
    selectLastByData(m_protocol, offerNat() ? kNat : protocol);
    m_netConfig->setEnabled(netConfig);
  }
  // Found by its MAC: the entry names it by that, in the text editor that
  // the protocol's layout shows.
  if (m_protocol->currentData().toInt() == kMac)
    m_otherAddress->setText(RecordBytes::readText(d, kFoundEntryBytes, kFoundMac, kFoundMacBytes));
}

void CRemoteChannelDlg::onbtnSetNetConfig() {
  const QString typed = shownAddress();
  const QString entryAddress =
      RecordBytes::readText(m_entry.data(), R::kEntryBytes, R::kAddress, R::kAddressBytes);
  const char* info = m_info.data();
  const bool rowClicked = m_currentRow >= 0 && m_currentRow < m_model->rowCount();
  CRemoteNetSetDlg* net = m_netDialog;
  if (!entryAddress.isEmpty()) {
    net->entryAddress = entryAddress;
    net->referenceNetMask = octetsAt(info, kRecorderMask);
    net->referenceGateway = octetsAt(info, kRecorderGateway);
    net->fromSearch = false;
    net->netDeviceType = 3;
    if (typed != entryAddress) {
      // A found device was clicked: its block, or the one the last change handed back.
      if (!rowClicked) return;
      if (m_previousRow == m_currentRow) {
        net->netBlock = m_lastNetBlock;
      } else {
        net->netBlock = netBlockOf(m_currentRow);
      }
      net->netDeviceType = m_deviceType->currentIndex();
      net->fromSearch = true;
    }
  } else {
    // A new entry changes the device a click chose, never another.
    if (!rowClicked) return;
    net->netBlock = m_previousRow == m_currentRow ? m_lastNetBlock : netBlockOf(m_currentRow);
    net->fromSearch = true;
    net->netDeviceType = m_deviceType->currentIndex();
  }
  net->recorderAddress = octetsAt(info, kRecorderAddress);
  net->recorderNetMask = octetsAt(info, kRecorderMask);
  net->recorderGateway = octetsAt(info, kRecorderGateway);
  net->netChannel = m_channel;
  if (net->exec() != QDialog::Accepted) return;
  m_ipSet = net->ipSet();
  if (DeviceConfigRouter* router = DeviceConfigRouter::current())
    router->saveConfigTo(m_asker, kTypeModifyIp, m_channel, m_ipSet.data(), int(m_ipSet.size()));
}

void CRemoteChannelDlg::onUpdateModifyDeviceIP(long, int, int, int result) {
  constexpr int kNetAddress = CRemoteNetSetDlg::kIpsNet + R::kHostAddress;
  if (result > 0) {
    FancyMessageBox::showMessage(tr("Modify Device IP Success!"));
    m_netDialog->entryAddress = R::dotted(m_ipSet.data() + kNetAddress);
    if (m_currentRow >= 0 && m_currentRow < m_model->rowCount()) {
      m_modifiedAddress = m_netDialog->entryAddress;
      m_model->setItem(m_currentRow, 3, LogTableLook::centred(m_modifiedAddress));
      m_address->setText(m_modifiedAddress);
      if (!m_localDevices.empty()) {
        if (m_currentRow < int(m_localDevices.size()))
          std::memcpy(std::next(m_localDevices.begin(), m_currentRow)->second.data() + R::kHostAddress,
                      m_ipSet.data() + kNetAddress, 4);
      } else if (m_currentRow < m_deviceCount) {
        std::memcpy(m_deviceList.data() + 4 + size_t(m_currentRow) * kFoundEntryBytes + R::kHostAddress,
                    m_ipSet.data() + kNetAddress, 4);
      }
    }
  } else {
    FancyMessageBox::showMessage(tr("Modify Device IP failed!"));
  }
  std::memcpy(m_ipSet.data() + CRemoteNetSetDlg::kIpsNet, m_netDialog->netBlock.data(), R::kNetBytes);
  m_lastNetBlock = m_netDialog->netBlock;
}
