#include "CNetLostConetLogDetail.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstring>

#include "CGlobalLogic.h"
#include "CNetworkToolsDlg.h"
#include "DropLogView.h"
#include "ReportTable.h"
#include "devicetree/CModelManager.h"
#include "kelmconf/PathSanitizer.h"
#include "widgets/messages/FancyMessageBox.h"

namespace {

constexpr int kNumberColumnWidth = 40;
const QColor kOrange(255, 153, 0);
const QColor kGreen(0, 255, 0);

QToolButton* whiteButton(const QString& text, const char* formName, QSize size) {
  auto* button = new QToolButton;
  button->setText(text);
  button->setAccessibleName(formName);
  button->setObjectName("WhiteToolButton");
  // The width is a least: translated texts may need more.
  button->setMinimumWidth(size.width());
  button->setFixedHeight(size.height());
  return button;
}

// A style sheet, not a palette: the skin's style sheet would win over a palette.
void paintLabel(QLabel* label, const QColor& text) {
  label->setStyleSheet(QStringLiteral("QLabel { background-color: black; color: %1; }").arg(text.name()));
}

}  // namespace

CNetLostConetLogDetail::FolderChooser& CNetLostConetLogDetail::folderChooser() {
  static FolderChooser chooser = [](QWidget* parent) {
    return QFileDialog::getExistingDirectory(parent, tr("Export Log File"), QStringLiteral("/"),
                                             QFileDialog::ShowDirsOnly);
  };
  return chooser;
}

CNetLostConetLogDetail::CNetLostConetLogDetail(QWidget* parent)
    : CDialogWidget(parent, tr("Lost Info Detail")), m_record(std::make_unique<IpcLostLogRecord>()) {
  std::memset(m_record.get(), 0, sizeof *m_record);
  setObjectName("BoxDialog_CNetLostConetLogDetail");
  setFixedSize(500, 500);
  buildForm();
}

CNetLostConetLogDetail::~CNetLostConetLogDetail() = default;

void CNetLostConetLogDetail::buildForm() {
  auto* frame = new QFrame;
  frame->setObjectName("MainFrame");
  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->setContentsMargins(0, 0, 0, 0);
  auto* form = new QWidget;
  form->setObjectName("CNetLostConetLogDetail");
  frameLayout->addWidget(form);
  auto* grid = new QGridLayout(form);
  grid->setObjectName("gridLayout_3");
  grid->setSpacing(6);
  grid->setContentsMargins(11, 11, 11, 11);

  auto* channelRow = new QHBoxLayout;
  channelRow->setSpacing(6);
  channelRow->addStretch();
  channelRow->addWidget(new QLabel(tr("Channel")));
  channelRow->addSpacing(80);
  m_channel = new QComboBox;
  m_channel->setObjectName("comboBox");
  m_channel->setFixedSize(80, 25);
  channelRow->addWidget(m_channel);
  channelRow->addStretch();
  grid->addLayout(channelRow, 0, 0);

  auto* week = new QGroupBox(tr("Device dropped in the past week"));
  week->setObjectName("groupBox");
  week->setMinimumHeight(200);
  auto* weekLayout = new QVBoxLayout(week);
  m_detail = new QLabel;
  m_detail->setObjectName("labelDetail");
  m_detail->setAutoFillBackground(true);
  weekLayout->addWidget(m_detail);
  m_model = new QStandardItemModel(0, 2, this);
  m_model->setHorizontalHeaderLabels({tr("No"), tr("LostTime")});
  m_table = makeReportTable(m_model, this);
  m_table->setFixedSize(420, 150);
  m_table->hide();
  weekLayout->addWidget(m_table, 0, Qt::AlignHCenter);
  grid->addWidget(week, 1, 0);

  auto* buttons = new QHBoxLayout;
  QToolButton* detail = whiteButton(tr("Detail"), "btnDetail", {80, 25});
  QToolButton* exportButton = whiteButton(tr("Export"), "btnExport", {80, 25});
  buttons->addWidget(detail);
  buttons->addWidget(exportButton);
  buttons->addStretch();
  grid->addLayout(buttons, 2, 0);

  auto* now = new QGroupBox(tr("Real-time diagnosis"));
  now->setObjectName("groupBox_2");
  now->setMinimumHeight(100);
  auto* nowLayout = new QVBoxLayout(now);
  m_state = new QLabel;
  m_state->setObjectName("labelState");
  m_state->setAutoFillBackground(true);
  nowLayout->addWidget(m_state);
  grid->addWidget(now, 3, 0);

  m_networkTools = whiteButton(tr("Network tools"), "btnNetworkTools", {90, 25});
  grid->addWidget(m_networkTools, 4, 0, Qt::AlignHCenter);
  addContentWidget(frame);

  connect(m_channel, &QComboBox::currentIndexChanged, this, &CNetLostConetLogDetail::onCurrentIndexChanged);
  connect(exportButton, &QToolButton::clicked, this, &CNetLostConetLogDetail::onExport);
  connect(detail, &QToolButton::clicked, this, &CNetLostConetLogDetail::onDetail);
  connect(m_networkTools, &QToolButton::clicked, this, &CNetLostConetLogDetail::onNetworkTools);
}

bool CNetLostConetLogDetail::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_table && event->type() == QEvent::Resize) {
    m_table->setColumnWidth(0, kNumberColumnWidth);
    m_table->setColumnWidth(1, m_table->contentsRect().width() - kNumberColumnWidth);
  }
  return CDialogWidget::eventFilter(watched, event);
}

bool CNetLostConetLogDetail::setDropLog(const IpcLostLogRecord* record, int channelIndex, long deviceId) {
  if (!record) return false;
  std::memcpy(m_record.get(), record, sizeof *m_record);
  m_deviceId = deviceId;
  const DropLogView log(*m_record);
  const QSignalBlocker quiet(m_channel);
  m_channel->clear();
  for (int i = 1; i <= log.channelCount(); ++i) m_channel->addItem(QString::number(i));
  m_channel->setCurrentIndex(channelIndex);
  onCurrentIndexChanged(m_channel->currentIndex());
  return true;
}

void CNetLostConetLogDetail::onCurrentIndexChanged(int index) {
  if (index < 0 || m_channel->count() == 0) return;
  const DropLogView log(*m_record);
  m_model->removeRows(0, m_model->rowCount());
  if (!log.address(index).isEmpty()) {
    const QStringList times = log.dropTimes(index);
    m_detail->setText(QStringLiteral("%1 %2").arg(log.dropCount(index)).arg(tr("Times")));
    int i = 0;
    for (const QString& time : times) {
      auto* number = new QStandardItem(QString::number(++i));
      number->setTextAlignment(Qt::AlignCenter);
      auto* at = new QStandardItem(time);
      at->setTextAlignment(Qt::AlignCenter);
      m_model->appendRow({number, at});
    }
    m_model->setHeaderData(0, Qt::Horizontal, QString::number(log.dropCount(index)));
    m_networkTools->setEnabled(true);
  } else {
    m_detail->setText(tr("Device not connected"));
    m_networkTools->setEnabled(false);
  }
  paintLabel(m_detail, kOrange);
  const bool online = CModelManager::Instance()->isChannelOnline(int(m_deviceId), index);
  m_state->setText(online ? tr("Device connected") : tr("Device not connected"));
  paintLabel(m_state, online ? kGreen : kOrange);
}

void CNetLostConetLogDetail::onDetail() {
  const bool showTable = m_table->isHidden();
  m_table->setVisible(showTable);
  m_detail->setVisible(!showTable);
}

void CNetLostConetLogDetail::onNetworkTools() {
  const int channel = m_channel->currentIndex();
  const DropLogView log(*m_record);
  if (!m_ping) m_ping = std::make_unique<CNetworkToolsDlg>();
  m_ping->initDlg(m_deviceId, log.address(channel), log.gateway(channel));
  m_ping->exec();
  m_ping->clearData();
}

bool CNetLostConetLogDetail::writeDropFile(const QString& path, int channelIndex) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray text = DropLogView(*m_record).exportText(channelIndex);
  // Long logs are written on the GUI thread: keep the dialog answering.
  QApplication::processEvents();
  return file.write(text) == text.size() && file.commit();
}

void CNetLostConetLogDetail::onExport() {
  const QString chosen = folderChooser()(this);
  if (chosen.isEmpty()) return;
  Kelm_DeviceInfo device{};
  if (CGlobalLogic::Instance()->getDeviceInfo(int(m_deviceId), &device) <= 0) {
    FancyMessageBox::showMessage(tr("Export Failed"));
    return;
  }
  const QString name = QString::fromUtf8(device.Name, int(strnlen(device.Name, sizeof device.Name)));
  // The device's name comes from outside: it must stay one folder inside the chosen one.
  const QString folder = chosen + "/" + PathSanitizer::safeComponent(name, QStringLiteral("Device"));
  const DropLogView log(*m_record);
  int wanted = 0, written = 0;
  if (QDir().mkpath(folder)) {
    for (int i = 0; i < log.channelCount(); ++i) {
      if (log.address(i).isEmpty()) continue;
      ++wanted;
      written += writeDropFile(QStringLiteral("%1/DropInfo_%2.txt").arg(folder).arg(i + 1), i) ? 1 : 0;
    }
  }
  if (written == wanted && QFileInfo(folder).isDir())
    FancyMessageBox::showMessage(tr("Export Success"));
  else
    FancyMessageBox::showMessage(tr("Export Failed: %1 of %2 files written").arg(written).arg(wanted));
}
