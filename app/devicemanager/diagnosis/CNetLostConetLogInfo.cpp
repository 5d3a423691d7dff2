/*
 * Shows a device's disconnection log as one row per channel and writes changes back through
 * CGlobalLogic. startDetect clears the page and asks for the log; onGetDevConfig checks the answer
 * and copies it into m_record, and fillRows builds the rows from that copy. Answers to writes
 * arrive in onDeviceConfigSaved, which reads the log again or empties the table. Row number,
 * channel index and detail button id are the same number, and the reset and detail slots rely on
 * that.
 */
#include "CNetLostConetLogInfo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstring>

#include "CGlobalLogic.h"
#include "CNetLostConetLogDetail.h"
#include "DropLogView.h"
#include "ReadScratch.h"
#include "ReportTable.h"
#include "devicetree/CModelManager.h"
#include "widgets/messages/CMessageDlg.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CItemOperationWidget.h"

namespace {

constexpr int kDropLogType = 359;
constexpr int kDropLogResetType = 360;
constexpr int kCheckColumnWidth = 25;
// Thirtieths of the remaining width, "Channel" to "Detail".
constexpr int kColumnShares[] = {3, 6, 4, 9, 3, 5};

// The caller owns the returned item until a model takes it; fillRows hands it over with appendRow.
QStandardItem* centred(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  return item;
}

}  // namespace

CNetLostConetLogInfo::CNetLostConetLogInfo(QWidget* parent)
    : CNetDetectBaseWidget(parent), m_record(std::make_unique<IpcLostLogRecord>()) {
  std::memset(m_record.get(), 0, sizeof *m_record);
  buildForm();
  m_reset->setObjectName("WhiteToolButton");
  connect(m_details, &QButtonGroup::idClicked, this, &CNetLostConetLogInfo::onDetailfo);
  connect(m_selectAll, &QCheckBox::stateChanged, this, &CNetLostConetLogInfo::onSelectAllChannel);
  CGlobalLogic* logic = CGlobalLogic::Instance();
  connect(logic, qOverload<int, int, int, int>(&CGlobalLogic::deviceConfigSaved), this,
          &CNetLostConetLogInfo::onDeviceConfigSaved);
  connect(logic, &CGlobalLogic::deviceConfigUpdated, this, &CNetLostConetLogInfo::onGetDevConfig);
  connect(m_enable, &QCheckBox::clicked, this, &CNetLostConetLogInfo::onEnableClicked);
  connect(m_reset, &QToolButton::clicked, this, &CNetLostConetLogInfo::on_btnReset_clicked);
}

CNetLostConetLogInfo::~CNetLostConetLogInfo() = default;

void CNetLostConetLogInfo::buildForm() {
  setObjectName("CNetLostConetLogInfo");
  resize(668, 463);
  auto* grid = new QGridLayout(this);
  grid->setObjectName("gridLayout");
  grid->setSpacing(6);
  grid->setContentsMargins(20, 20, 20, 40);

  m_model = new QStandardItemModel(0, ColumnCount, this);
  m_model->setHorizontalHeaderLabels({QString(), tr("Channel"), tr("IP Address"), tr("LostTime"),
                                      tr("Last Lost Time"), tr("Status"), tr("Detail")});
  m_table = makeReportTable(m_model, this);
  m_table->setColumnWidth(CheckColumn, kCheckColumnWidth);
  grid->addWidget(m_table, 0, 0, 1, 3);

  // The select-all box sits over the check column's header.
  auto* corner = new CItemOperationWidget(m_table);
  corner->setFixedSize(25, 25);
  corner->setContentsMargins(3, 5, 5, 5);
  m_selectAll = new QCheckBox;
  m_selectAll->setObjectName("checkBoxSelectAll");
  m_selectAll->setFixedSize(20, 20);
  m_selectAll->setToolTip(tr("Select All"));
  corner->addWidget(m_selectAll);
  // Placed by hand: the box is a child of the table and not of the grid layout, so it stays in the
  // corner when the columns are resized.
  corner->move(2, 2);

  m_enable = new QCheckBox(tr("Enable"));
  m_enable->setObjectName("checkBox");
  grid->addWidget(m_enable, 1, 0);
  grid->addItem(new QSpacerItem(474, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
  m_reset = new QToolButton;
  m_reset->setText(tr("Reset Log"));
  m_reset->setAccessibleName("btnReset");
  m_reset->setMinimumSize(80, 25);
  grid->addWidget(m_reset, 1, 2);
  // Buttons join in fillRows with their channel index as id, so one idClicked connection serves
  // the whole table.
  m_details = new QButtonGroup(this);
}

// Refits the columns when the table is resized and still passes the event on, so the base class
// sees it too.
bool CNetLostConetLogInfo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_table && event->type() == QEvent::Resize) fitColumns();
  return CNetDetectBaseWidget::eventFilter(watched, event);
}

// Gives the check column its fixed width and splits the rest by kColumnShares, which add up to 30.
// A table 625 pixels wide leaves 600: 60, 120, 80, 180, 60 and 100. Integer division rounds down,
// so a few pixels may stay unused at the right.
void CNetLostConetLogInfo::fitColumns() {
  const int rest = m_table->contentsRect().width() - kCheckColumnWidth;
  m_table->setColumnWidth(CheckColumn, kCheckColumnWidth);
  int column = ChannelColumn;
  for (int share : kColumnShares) m_table->setColumnWidth(column++, rest * share / 30);
}

// Empties the table first, so an old log is not on view while the request is out.
void CNetLostConetLogInfo::startDetect() {
  stopDetect();
  std::memset(m_record.get(), 0, sizeof *m_record);
  // The answer comes as the facade's copy (onGetDevConfig); the engine writes
  // it back into the buffer it is handed too, maybe after the page is gone,
  // so that buffer is a scratch one and never the page's record.
  CGlobalLogic::Instance()->getDeviceConfig(int(m_lDeviceID), -1, kDropLogType,
                                            readscratch::fresh(int(sizeof *m_record)), sizeof *m_record, -1);
}

void CNetLostConetLogInfo::resetDetect() { stopDetect(); }

void CNetLostConetLogInfo::stopDetect() {
  // The rows go with their device even when none had a detail button.
  for (QAbstractButton* button : m_details->buttons()) {
    m_details->removeButton(button);
    // Deletion waits until control is back in the event loop, since this can run while a button's
    // own click is still being handled: onDetailfo runs a modal dialog.
    button->deleteLater();
  }
  m_model->removeRows(0, m_model->rowCount());
  std::memset(m_record.get(), 0, sizeof *m_record);
}

void CNetLostConetLogInfo::onGetDevConfig(int deviceId, int, int configType, QByteArray config, int,
                                          int result) {
  m_selectAll->setChecked(false);
  if (configType != kDropLogType || deviceId != m_lDeviceID) return;
  // Results below 1 are errors; the record and the rows are then left as they are.
  if (result < 1) {
    FancyMessageBox::showMessage(tr("Get Lost Connect Info ") + CGlobalLogic::errorString(result));
    return;
  }
  // The size must match exactly: a shorter answer would make the memcpy below read past its end.
  if (config.size() != int(sizeof(IpcLostLogRecord))) {
    FancyMessageBox::showMessage(tr("Get Lost Connect Info ") + CGlobalLogic::errorString(-1));
    return;
  }
  std::memcpy(m_record.get(), config.constData(), sizeof *m_record);
  fillRows();
}

// Rebuilds the table from m_record. It clears old rows and buttons itself, because an answer can
// come without a startDetect just before it; otherwise rows would double and button ids would
// repeat.
void CNetLostConetLogInfo::fillRows() {
  for (QAbstractButton* button : m_details->buttons()) {
    m_details->removeButton(button);
    button->deleteLater();
  }
  m_model->removeRows(0, m_model->rowCount());
  const DropLogView log(*m_record);
  // setChecked does not emit clicked, so showing the stored state does not run onEnableClicked and
  // write it back.
  m_enable->setChecked(log.enabled());
  const QString none = QString::fromLatin1(DropLogView::kNone);
  for (int i = 0; i < log.channelCount(); ++i) {
    auto* check = new QStandardItem;
    check->setCheckable(true);
    QList<QStandardItem*> row{check, centred(QString::number(i + 1))};
    const QString address = log.address(i);
    // A channel without an address still gets a row, with kNone in its address, count, status and
    // detail cells, so that row numbers keep matching channel indexes.
    const bool camera = !address.isEmpty();
    const bool online = camera && CModelManager::Instance()->isChannelOnline(int(m_lDeviceID), i);
    row << centred(camera ? address : none);
    row << centred(camera ? QString::number(log.dropCount(i)) : none);
    row << centred(log.lastDropTime(i));
    row << centred(camera ? (online ? tr("On Line") : tr("Off Line")) : none);
    row << centred(camera ? QString() : none);
    m_model->appendRow(row);
    if (!camera) continue;
    auto* cell = new CItemOperationWidget;
    auto* detail = new QToolButton;
    detail->setObjectName("DetailButton");
    detail->setFixedSize(18, 18);
    detail->setToolTip(tr("Detail Info"));
    cell->addWidget(detail);
    // The row must be in the model by now, because index() gives an invalid index for a missing
    // row and the button would have no cell.
    m_table->setIndexWidget(m_model->index(i, DetailColumn), cell);
    m_details->addButton(detail, i);
  }
}

// clicked arrives after the box has changed, so isChecked is the state asked for. Switching off is
// confirmed first; switching on is written at once.
void CNetLostConetLogInfo::onEnableClicked() {
  if (!m_enable->isChecked()) {
    CMessageDlg ask(this, tr("Reset Data"),
                    tr("Turning off this function will clear the data, whether to continue?"), true,
                    CMessageDlg::tr("OK"), CMessageDlg::tr("Cancel"));
    if (ask.exec() != QDialog::Accepted) return;
  }
  // The record goes out whole, as last read, with just this flag changed. onDeviceConfigSaved
  // later reads the same flag to choose between reloading and clearing.
  m_record->enabled = m_enable->isChecked() ? 1 : 0;
  CGlobalLogic::Instance()->setDeviceConfig(int(m_lDeviceID), -1, kDropLogType, m_record.get(),
                                            sizeof *m_record);
}

// Sends one write per checked row that has a MAC address and counts them in m_pendingResets. With
// nothing to send the count stays 0 and the log is not read again.
void CNetLostConetLogInfo::on_btnReset_clicked() {
  m_pendingResets = 0;
  const DropLogView log(*m_record);
  for (int row = 0; row < m_model->rowCount() && row < log.channelCount(); ++row) {
    const QStandardItem* check = m_model->item(row, CheckColumn);
    if (!check || check->checkState() != Qt::Checked || log.mac(row).isEmpty()) continue;
    ++m_pendingResets;
    // The engine copies the entry it sends.
    CGlobalLogic::Instance()->setDeviceConfig(int(m_lDeviceID), row, kDropLogResetType,
                                              &m_record->channels[row], sizeof(IpcLostLogChannel));
  }
}

void CNetLostConetLogInfo::onDeviceConfigSaved(int deviceId, int, int configType, int result) {
  if (deviceId != m_lDeviceID) return;
  if (configType == kDropLogType) {
    if (result > 0) {
      FancyMessageBox::showMessage(tr("Set Local Network Detection Success"));
      if (m_record->enabled)
        startDetect();
      else
        stopDetect();
    } else {
      FancyMessageBox::showMessage(tr("Set Local Network Detection ") + CGlobalLogic::errorString(result));
    }
  } else if (configType == kDropLogResetType && m_pendingResets > 0) {
    // Three writes count down from 3 to 0, and the reload comes at 0. A failed reset is counted
    // too; otherwise the count would not reach 0 and the table would keep the old log.
    --m_pendingResets;
    if (result < 1) FancyMessageBox::showMessage(tr("Reset Data ") + CGlobalLogic::errorString(result));
    if (m_pendingResets == 0) startDetect();
  }
}

// The box has two states, 0 and 2, which are the values of Qt::Unchecked and Qt::Checked, so the
// cast holds. Rows without a camera are ticked too; the reset passes over entries without a MAC
// address.
void CNetLostConetLogInfo::onSelectAllChannel(int state) {
  for (int row = 0; row < m_model->rowCount(); ++row)
    if (QStandardItem* check = m_model->item(row, CheckColumn)) check->setCheckState(Qt::CheckState(state));
}

// The row is the clicked button's id and so the channel index. The dialog lives on the stack until
// exec returns, and a reload of the table meanwhile does not change what it shows.
void CNetLostConetLogInfo::onDetailfo(int row) {
  CNetLostConetLogDetail detail(nullptr);
  if (!detail.setDropLog(m_record.get(), row, m_lDeviceID)) return;
  detail.exec();
}
