/*
 * Runs a ping on the device and shows its answers as log lines and running figures. A button click
 * writes the address to the device; the answer to that write, taken in onDeviceConfigSaved, starts
 * the report stream. Each report is parsed and counted in m_stats under m_mutex on the stream's
 * callback thread, then its log line goes by signal to the GUI thread, which refreshes the figures
 * from a copy. m_accepting gates the reports, while m_running and m_sending decide what the two
 * buttons allow.
 */
#include "CNetworkTools.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QSpacerItem>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <cstring>

#include "CGlobalLogic.h"
#include "core/settings/CMainIni.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kPingAddressType = 361;
constexpr int kPingStreamType = 362;
constexpr char kPingStreamName[] = "ping";
constexpr char kPingAddressKey[] = "Local/PingAddress";
constexpr char kPingAddressDefault[] = "www.example.com";

// The UTF-8 text cut to at most max bytes without splitting a character.
QByteArray cutUtf8(const QString& text, int max) {
  // The limit counts bytes, so the cut may fall inside a character. With max 127 and a three-byte
  // character at bytes 126 to 128, byte 127 is a continuation byte, end steps back to 126 and 126
  // bytes remain.
  QByteArray bytes = text.toUtf8();
  if (bytes.size() <= max) return bytes;
  int end = max;
  while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80) --end;
  return bytes.left(end);
}

QLabel* valueLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  return label;
}

}  // namespace

// The file is read on each call. Trimming comes before the empty test, so a setting of blanks
// alone also gives the built-in default.
QString CNetworkTools::defaultAddress() {
  const QSettings ini(CMainIni::globalFilePath(), QSettings::IniFormat);
  const QString address = ini.value(kPingAddressKey).toString().trimmed();
  return address.isEmpty() ? QString::fromLatin1(kPingAddressDefault) : address;
}

CNetworkTools::CNetworkTools(QWidget* parent)
    : CNetDetectBaseWidget(parent),
      m_stream(kPingStreamName, kPingStreamType, [this](const QByteArray& report) { onReport(report); }) {
  // The form comes first, because resetDetect clears m_log and writes to the figure labels it
  // creates.
  buildForm();
  resetDetect();
  m_address->setText(defaultAddress());
  m_start->setObjectName("NormalToolButton");
  m_pingGateway->setObjectName("WhiteToolButton");
  // The signal is emitted on the callback thread and this page lives on the GUI thread, so Qt's
  // automatic connection queues the call; widgets are touched by the GUI thread alone.
  connect(this, &CNetworkTools::updateTextLogSignal, this, &CNetworkTools::updateTextLog);
  connect(CGlobalLogic::Instance(), qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CNetworkTools::onDeviceConfigSaved);
}

CNetworkTools::~CNetworkTools() {
  if (m_running) stopPing();
}

void CNetworkTools::buildForm() {
  setObjectName("CNetworkTools");
  resize(672, 504);
  auto* grid = new QGridLayout(this);
  grid->setObjectName("gridLayout_2");
  grid->setSpacing(6);
  grid->setVerticalSpacing(10);
  grid->setContentsMargins(60, 10, 60, 30);
  m_log = new QTextEdit;
  m_log->setObjectName("textEdit");
  m_log->setReadOnly(true);
  grid->addWidget(m_log, 0, 0);

  // This layout has no parent yet: its labels become children of the page when addLayout joins it
  // to grid below.
  auto* figures = new QGridLayout;
  figures->setObjectName("gridLayout");
  figures->setHorizontalSpacing(15);
  figures->setVerticalSpacing(30);
  figures->setContentsMargins(60, 0, 60, 0);
  m_packetRecv = valueLabel("labelPacketRecv");
  m_packetLoss = valueLabel("labelPacketLoss");
  m_lossRate = valueLabel("labelPacketLossRate");
  m_minResponse = valueLabel("labelMinResponse");
  m_averageResponse = valueLabel("labelAverageResponse");
  m_maxResponse = valueLabel("labelMaxResponse");
  const struct {
    QString left;
    QLabel* leftValue;
    QString right;
    QLabel* rightValue;
  } rows[] = {{tr("Packets Recv"), m_packetRecv, tr("Minimum response time"), m_minResponse},
              {tr("Packets Loss"), m_packetLoss, tr("Average response time"), m_averageResponse},
              {tr("Packet loss rate"), m_lossRate, tr("Maximum response time"), m_maxResponse}};
  int row = 0;
  for (const auto& r : rows) {
    figures->addWidget(new QLabel(r.left), row, 0);
    figures->addWidget(r.leftValue, row, 1);
    figures->addWidget(new QLabel(r.right), row, 3);
    figures->addWidget(r.rightValue, row, 4);
    ++row;
  }
  // The stretching spacer in column 2 keeps the left pairs (columns 0 and 1) apart from the right
  // pairs (columns 3 and 4) as the page widens.
  figures->addItem(new QSpacerItem(221, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
  grid->addLayout(figures, 1, 0);

  auto* bar = new QHBoxLayout;
  bar->setObjectName("horizontalLayout");
  bar->setSpacing(6);
  bar->setContentsMargins(40, 0, 40, 0);
  bar->addWidget(new QLabel(tr("Ping")));
  m_address = new QLineEdit;
  m_address->setObjectName("lineEdit");
  bar->addWidget(m_address);
  m_start = new QToolButton;
  m_start->setText(tr("Start"));
  m_start->setAccessibleName("btnStart");
  m_start->setMinimumWidth(80);
  bar->addWidget(m_start);
  m_pingGateway = new QToolButton;
  m_pingGateway->setText(tr("Ping Gateway"));
  m_pingGateway->setAccessibleName("btnPingGateway");
  m_pingGateway->setMinimumWidth(80);
  bar->addWidget(m_pingGateway);
  grid->addLayout(bar, 2, 0);
  connect(m_start, &QToolButton::clicked, this, &CNetworkTools::on_btnStart_clicked);
  connect(m_pingGateway, &QToolButton::clicked, this, &CNetworkTools::on_btnPingGateway_clicked);
}

void CNetworkTools::startDetect() {}

void CNetworkTools::resetDetect() {
  {
    // The lock ends with this block, because updateStatistics below takes m_mutex again through
    // statistics() and QMutex is not recursive by default.
    QMutexLocker lock(&m_mutex);
    m_stats.reset();
  }
  m_log->clear();
  updateStatistics();
}

void CNetworkTools::stopDetect() {
  if (m_running) stopPing();
}

// Stores the addresses without sending anything; a ping still needs a click on one of the buttons.
void CNetworkTools::setAddresses(const QString& address, const QString& gateway) {
  m_target = address;
  m_address->setText(address);
  m_gateway = gateway;
}

PingStatistics CNetworkTools::statistics() const {
  // Returns a copy, so the caller formats its texts without holding up the callback thread.
  QMutexLocker lock(&m_mutex);
  return m_stats;
}

void CNetworkTools::on_btnStart_clicked() {
  // One button both starts and stops; while a ping runs, the address field is not read.
  if (m_running) {
    stopPing();
    return;
  }
  m_target = m_address->text();
  setPingAddress(m_target);
}

void CNetworkTools::on_btnPingGateway_clicked() { setPingAddress(m_gateway); }

void CNetworkTools::setPingAddress(const QString& address) {
  // Clearing the whole buffer first leaves a zero after the text, since at most kMaxAddressBytes
  // are copied over it. The buffer is a member because the answer slot reads the sent address back
  // from it.
  std::memset(&m_addressBuffer, 0, sizeof m_addressBuffer);
  const QByteArray bytes = cutUtf8(address, kMaxAddressBytes);
  std::memcpy(m_addressBuffer.address, bytes.constData(), size_t(bytes.size()));
  // Both buttons wait for the answer: a second send would start a second stream.
  m_sending = true;
  m_start->setEnabled(false);
  m_pingGateway->setEnabled(false);
  CGlobalLogic::Instance()->setDeviceConfig(int(m_lDeviceID), -1, kPingAddressType, &m_addressBuffer,
                                            sizeof m_addressBuffer);
}

void CNetworkTools::onDeviceConfigSaved(int deviceId, int, int configType, int result) {
  // The signal comes from the shared CGlobalLogic instance, so answers for other devices have to
  // be passed over.
  if (deviceId != m_lDeviceID) return;
  // The buttons are released before the visibility test below; otherwise an answer reaching a
  // hidden page would leave them disabled.
  if (configType == kPingAddressType && m_sending) {
    m_sending = false;
    m_start->setEnabled(true);
    m_pingGateway->setEnabled(!m_running);
  }
  if (!isVisible()) return;
  if (configType == kPingAddressType) {
    if (result > 0) {
      // The target is taken from the sent buffer, not from the field: it may have been shortened
      // to fit, or be the gateway, which the field does not show. strnlen keeps the read within
      // the array.
      m_target = QString::fromUtf8(m_addressBuffer.address,
                                   int(strnlen(m_addressBuffer.address, sizeof m_addressBuffer.address)));
      startPing();
    } else {
      FancyMessageBox::showMessage(tr("Set Ping Address Failed"));
    }
  } else if (configType == kPingStreamType && result < 0) {
    FancyMessageBox::showMessage(tr("Stop Ping Address Failed"));
  }
}

void CNetworkTools::startPing() {
  m_start->setText(tr("Stop"));
  m_pingGateway->setEnabled(false);
  m_running = true;
  // The figures are zeroed while m_accepting is still false, so late reports of an earlier ping
  // are not counted in the new run.
  resetDetect();
  m_log->clear();
  if (!m_target.isEmpty()) m_log->append(tr("ping [%1] 56 bytes data in ICMP packets.").arg(m_target));
  // Set before the stream starts, or the first report could be dropped.
  m_accepting = true;
  m_stream.start(m_lDeviceID);
}

void CNetworkTools::stopPing() {
  // Closed first, since reports may keep arriving until the stream has really stopped.
  m_accepting = false;
  m_running = false;
  m_start->setText(tr("Start"));
  m_pingGateway->setEnabled(!m_sending);
  m_stream.stop(m_lDeviceID);
}

void CNetworkTools::onReport(const QByteArray& json) {
  if (closed() || !m_accepting) return;
  const auto report = PingStatistics::parse(json);
  if (!report) return;
  QMutexLocker lock(&m_mutex);
  // Tested again because a stop may have come during the parsing or the wait for the lock. The
  // lock is still held at the emit, so the slot must run queued: called directly, it would lock
  // m_mutex a second time.
  if (closed() || !m_accepting) return;
  emit updateTextLogSignal(m_stats.add(*report));
}

void CNetworkTools::updateTextLog(QString line) {
  updateStatistics();
  m_log->append(line);
  m_log->moveCursor(QTextCursor::End);
}

void CNetworkTools::updateStatistics() {
  const PingStatistics s = statistics();
  m_packetRecv->setText(QString::number(s.received()));
  m_packetLoss->setText(QString::number(s.lost()));
  m_lossRate->setText(s.lossRateText());
  m_averageResponse->setText(s.averageText());
  m_maxResponse->setText(tr("%1 ms").arg(s.maximum()));
  m_minResponse->setText(tr("%1 ms").arg(s.minimum()));
}
