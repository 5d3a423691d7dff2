/*
 * Runs a device's traffic report stream and shows its latest rates. A report enters through
 * onReport, is parsed, stored under m_mutex and announced with updateTableData; onUpdateTableData
 * then refreshes the texts and the table row and adds a sample to the graph. Two flags guard this
 * path: m_accepting stops reports on the stream's side, m_running stops updates on the GUI side.
 * startNetFlow and stopNetFlow are the places that change them.
 */
#include "CNetTrafficDetection.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <limits>

#include "CGlobalLogic.h"
#include "CNetTrafficDataWidget.h"
#include "ReportTable.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kTrafficStreamType = 363;
constexpr char kTrafficStreamName[] = "netflow";
constexpr qint64 kKbit = 1024;
constexpr qint64 kMbit = 1024 * 1024;

// A rate in bytes per second as bits per second; nothing when it is not a
// whole, non-negative JSON number that fits.
std::optional<qint64> bitsOf(const QJsonValue& v) {
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  if (d < 0 || d != double(qint64(d)) || d > double(std::numeric_limits<qint64>::max() / 8))
    return std::nullopt;
  // Turns bytes into bits: 125000 bytes per second become 1000000 bits per second, which
  // formatRate shows as 976 Kbits/s.
  return qint64(d) * 8;
}

// The frame has no parent yet; the layout it is added to gives it one.
QFrame* colourKey(const char* name, const QString& style) {
  auto* line = new QFrame;
  line->setObjectName(name);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setLineWidth(1);
  line->setStyleSheet(style);
  return line;
}

}  // namespace

// The limits themselves still take the smaller unit: 1048576 gives "1024 Kbits/s" and 1024 gives
// "1024 bit/s". Kbits are cut to whole numbers, while 1572864 gives "1.50 Mb/s".
QString CNetTrafficDetection::formatRate(qint64 bps) {
  if (bps > kMbit) return QStringLiteral("%1 Mb/s").arg(double(bps) / 1024 / 1024, 0, 'f', 2);
  if (bps > kKbit) return QStringLiteral("%1 Kbits/s").arg(bps / kKbit);
  return QStringLiteral("%1 bit/s").arg(bps);
}

CNetTrafficDetection::CNetTrafficDetection(QWidget* parent)
    : CNetDetectBaseWidget(parent),
      m_stream(kTrafficStreamName, kTrafficStreamType,
               [this](const QByteArray& report) { onReport(report); }) {
  buildForm();
  // The signal is emitted on another thread than the one this page lives on, so the automatic
  // connection queues the call and the slot may touch widgets.
  connect(this, &CNetTrafficDetection::updateTableData, this, &CNetTrafficDetection::onUpdateTableData);
  connect(CGlobalLogic::Instance(), qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CNetTrafficDetection::onDeviceConfigSaved);
}

CNetTrafficDetection::~CNetTrafficDetection() {
  if (m_running) stopNetFlow();
}

void CNetTrafficDetection::buildForm() {
  setObjectName("CNetTrafficDetection");
  resize(614, 473);
  auto* grid = new QGridLayout(this);
  grid->setObjectName("gridLayout");
  grid->setSpacing(6);
  grid->setContentsMargins(40, 10, 40, 30);

  auto* dataWidget = new QWidget;
  dataWidget->setObjectName("dataWidget");
  dataWidget->setMinimumSize(520, 300);
  auto* host = new QHBoxLayout(dataWidget);
  host->setContentsMargins(0, 0, 0, 0);
  m_graph = new CNetTrafficDataWidget(dataWidget);
  host->addWidget(m_graph);
  grid->addWidget(dataWidget, 0, 0);

  auto* rates = new QHBoxLayout;
  rates->setObjectName("horizontalLayout");
  rates->setSpacing(6);
  rates->setContentsMargins(40, -1, 40, 20);
  rates->addWidget(new QLabel(QStringLiteral("LAN1")));
  rates->addStretch();
  rates->addWidget(new QLabel(tr("Trans Rate:")));
  m_sendRate = new QLabel(QStringLiteral("0"));
  m_sendRate->setObjectName("labelSendRate");
  rates->addWidget(m_sendRate);
  rates->addWidget(colourKey("lineSend", "color: rgb(0, 255, 0);\nbackground-color: rgb(0, 255, 0);"));
  rates->addStretch();
  rates->addWidget(new QLabel(tr("Receive Rate:")));
  m_recvRate = new QLabel(QStringLiteral("0"));
  m_recvRate->setObjectName("labelRecvRate");
  rates->addWidget(m_recvRate);
  rates->addWidget(colourKey("lineRecv", "background-color: rgb(255, 153, 0);"));
  grid->addLayout(rates, 1, 0);

  m_model = new QStandardItemModel(1, 3, this);
  m_model->setHorizontalHeaderLabels({tr("Network Port"), tr("Trans Rate"), tr("Receive Rate")});
  auto* port = new QStandardItem(QStringLiteral("LAN1"));
  port->setTextAlignment(Qt::AlignCenter);
  // This item is set once; showRates replaces just the two rate cells beside it.
  m_model->setItem(0, PortColumn, port);
  m_table = makeReportTable(m_model, this);
  m_table->setFixedHeight(80);
  grid->addWidget(m_table, 2, 0);
}

bool CNetTrafficDetection::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_table && event->type() == QEvent::Resize) fitColumns();
  return CNetDetectBaseWidget::eventFilter(watched, event);
}

// The port column gives up 2 pixels so that the three stay within the table: 534 pixels split into
// 176, 178 and 178.
void CNetTrafficDetection::fitColumns() {
  const int third = m_table->contentsRect().width() / 3;
  m_table->setColumnWidth(PortColumn, third - 2);
  m_table->setColumnWidth(TransColumn, third);
  m_table->setColumnWidth(ReceiveColumn, third);
}

// Called while the stream runs, it empties the graph and leaves the stream alone.
void CNetTrafficDetection::startDetect() {
  m_graph->clearSamples();
  if (!m_running) startNetFlow();
}

// Zeroes the rates shown but keeps the graph's samples. The lock ends before showRates, which
// takes m_mutex itself.
void CNetTrafficDetection::resetDetect() {
  {
    QMutexLocker lock(&m_mutex);
    m_transBps = 0;
    m_recvBps = 0;
  }
  showRates();
}

void CNetTrafficDetection::stopDetect() {
  if (m_running) stopNetFlow();
}

// Showing the page again does not restart the stream; that takes another startDetect.
void CNetTrafficDetection::hideEvent(QHideEvent* event) {
  if (m_running) stopNetFlow();
  CNetDetectBaseWidget::hideEvent(event);
}

// The order matters: the rates are zeroed before reports are let in, so a fresh one is not
// overwritten, and m_accepting is set before the stream starts, so the first report is not
// dropped.
void CNetTrafficDetection::startNetFlow() {
  m_running = true;
  resetDetect();
  m_accepting = true;
  m_stream.start(m_lDeviceID);
}

// Both flags fall before the stream is stopped, so a report that arrives during the stop is
// dropped and an update already queued is ignored.
void CNetTrafficDetection::stopNetFlow() {
  m_accepting = false;
  m_running = false;
  m_stream.stop(m_lDeviceID);
}

void CNetTrafficDetection::onDeviceConfigSaved(int deviceId, int, int configType, int result) {
  // A stop is answered whether or not the page is still on screen.
  if (deviceId == m_lDeviceID && configType == kTrafficStreamType && result <= 0)
    FancyMessageBox::showMessage(tr("Stop Net Traffic Data Failed"));
}

// A report counts as a whole or not at all. A missing key gives an undefined value, which fails
// the number check like a wrong type. With Ret 1, RecvRate 1000 and TransRate 250 the result is
// 8000 and 2000.
std::optional<CNetTrafficDetection::Rates> CNetTrafficDetection::parseReport(const QByteArray& json) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
  const QJsonObject o = doc.object();
  const QJsonValue ret = o.value("Ret");
  if (!ret.isDouble() || ret.toDouble() < 1) return std::nullopt;
  const auto recv = bitsOf(o.value("RecvRate"));
  const auto trans = bitsOf(o.value("TransRate"));
  if (!recv || !trans) return std::nullopt;
  return Rates{*recv, *trans};
}

// The first check saves parsing once the page has stopped; the second catches a stop that came
// during parsing. Both rates are stored under one lock, so a reader gets a pair from the same
// report.
void CNetTrafficDetection::onReport(const QByteArray& json) {
  if (closed() || !m_accepting) return;
  const auto rates = parseReport(json);
  if (!rates) return;
  QMutexLocker lock(&m_mutex);
  if (closed() || !m_accepting) return;
  m_recvBps = rates->receiveBps;
  m_transBps = rates->transmitBps;
  emit updateTableData(0);
}

// A queued call can arrive after the stream has stopped, hence the check. The call carries no
// rates: if two reports come in before the GUI thread gets here, both calls read the newer pair
// and add it twice.
void CNetTrafficDetection::onUpdateTableData(int row) {
  if (!m_running) return;
  showRates();
  qint64 recv, trans;
  {
    QMutexLocker lock(&m_mutex);
    recv = m_recvBps;
    trans = m_transBps;
  }
  m_graph->addSample(recv, trans);
  (void)row;  // one port, one row
}

// Copies the pair under the lock and formats it afterwards, so the report thread does not wait for
// GUI work.
void CNetTrafficDetection::showRates() {
  qint64 recv, trans;
  {
    QMutexLocker lock(&m_mutex);
    recv = m_recvBps;
    trans = m_transBps;
  }
  for (const auto& [column, bps] :
       {std::pair{int(TransColumn), trans}, std::pair{int(ReceiveColumn), recv}}) {
    auto* item = new QStandardItem(formatRate(bps));
    item->setTextAlignment(Qt::AlignCenter);
    // The model owns the new item and deletes the one it replaces.
    m_model->setItem(0, column, item);
  }
  m_sendRate->setText(formatRate(trans));
  m_recvRate->setText(formatRate(recv));
}
