#include "CPlaybackRecordList.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <cstring>

#include "DownloadMerger.h"
#include "PlaybackLog.h"
#include "RecordItemRole.h"
#include "RecordTexts.h"
#include "core/facade/CGlobalLogic.h"
#include "devicetree/CModelManager.h"
#include "widgets/Skin.h"
#include "widgets/buttons/CIconBackgroundButton.h"
#include "widgets/messages/FancyMessageBox.h"
#include "widgets/tables/CItemOperationWidget.h"
#include "widgets/tables/CItemProcessbarDelegate.h"
#include "widgets/tables/CLoadingTableView.h"
#include "widgets/tables/RowsOnScreen.h"

namespace {

constexpr int kNameColumn = 0;
constexpr int kLengthColumn = 5;
constexpr int kOperationColumn = 6;
constexpr int kColumnWidths[CPlaybackRecordList::kColumns] = {120, 120, 120, 150, 150, 120, 25};
// Column widths in 32nds of the table's width.
constexpr int kRemoteFractions[CPlaybackRecordList::kColumns] = {4, 3, 3, 5, 5, 4, 7};
constexpr int kLocalFractions[CPlaybackRecordList::kColumns] = {4, 4, 4, 5, 5, 4, 3};
constexpr int kFractionBase = 32;
constexpr int kPageSizes[] = {10, 20, 30, 50, 100};
constexpr int kInitialPageSizeItem = 1;
constexpr int kTypeAlarm = 2;
// Search answers: the channel's end, "cannot search" and "nothing found".
constexpr int kSearchEnd = -2;
constexpr int kNoSearch = -25;
constexpr int kNoRecord = -1;
// The vendor whose devices cannot search records at all.
constexpr int kVendorWithoutSearch = 2;
constexpr int kTreeModel = 1;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 16;
const char* const kTimeFormat = "yyyy-MM-dd,hh:mm:ss";

QString skinFile(const char* path) { return skinPath() + QLatin1String(path); }

}  // namespace

CPlaybackRecordList::CPlaybackRecordList(int firstWnd, int source, QWidget* parent)
    : CPlaybackRecordBase(firstWnd, parent), m_sourceFlag(source < 1 ? 1 : 0) {
  setObjectName(QStringLiteral("PlaybackRecordList"));
  m_typeNames = {
      tr("All"),        tr("IOAlarm"),       tr("MotionAlarm"), tr("Regular"),    tr("Manual"),
      tr("Key"),        tr("Video Analyse"), tr("AllPic"),      tr("IOAlarmPic"), tr("MotionAlarmPic"),
      tr("RegularPic"), tr("ManualPic"),     tr("IdximgPic"),   tr("CarNoPic"),   tr("VideoAnalysePic")};
  if (m_sourceFlag == 0) m_typeNames[kTypeAlarm] = tr("Smart alert");

  m_model.setColumnCount(kColumns);
  m_model.setHorizontalHeaderLabels({tr("Device Name"), tr("Channel Name"), tr("Record Type"),
                                     tr("Begin Time"), tr("End Time"), tr("Record Length"), tr("Operation")});
  m_view = new CLoadingTableView(this);
  m_view->setObjectName(QStringLiteral("PlaybackRecordTable"));
  m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  m_view->setModel(&m_model);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->verticalHeader()->hide();
  m_view->setShowGrid(false);
  m_view->horizontalHeader()->setStretchLastSection(true);
  m_view->horizontalHeader()->setSectionsClickable(true);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->verticalScrollBar()->setObjectName(QStringLiteral("VerticalScrollBar"));
  m_view->horizontalScrollBar()->setObjectName(QStringLiteral("HorizontalScrollBar"));
  for (int c = 0; c < kColumns; ++c) m_view->setColumnWidth(c, kColumnWidths[c]);
  m_view->setItemDelegateForColumn(kLengthColumn, new CItemProcessbarDelegate(m_view));

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(m_view, 0, 0);
  grid->addWidget(buildPagingBar(), 1, 0);

  m_fileButtons = new QButtonGroup(this);
  m_timeButtons = new QButtonGroup(this);
  m_merger = new DownloadMerger(this);

  connect(m_view, &QAbstractItemView::doubleClicked, this, &CPlaybackRecordList::onDoubleClickedRow);
  // A row's buttons are made when it comes on screen (or is asked for):
  // hundreds of button widgets per page made paging slow.
  m_rowsOnScreen = std::make_unique<RowsOnScreen>(m_view, [this](int row) { makeOperations(row); });
  connect(m_fileButtons, &QButtonGroup::idClicked, this, &CPlaybackRecordList::onOpenFile);
  connect(m_timeButtons, &QButtonGroup::idClicked, this, &CPlaybackRecordList::onTimeDownloadBtnClicked);
  connect(m_pageSizeBox, &QComboBox::currentIndexChanged, this,
          &CPlaybackRecordList::onRecordListPageChanged);
  connect(m_next, &QToolButton::clicked, this, &CPlaybackRecordList::onBtnNextClicked);
  connect(m_previous, &QToolButton::clicked, this, &CPlaybackRecordList::onBtnPreviousClicked);
  connect(m_go, &QToolButton::clicked, this, &CPlaybackRecordList::onBtnGotoClicked);
  connect(this, &CPlaybackRecordList::searchStateChanged, m_view, &QWidget::setDisabled);
  connect(this, &CPlaybackRecordList::searchStateChanged, m_pagingBar, &QWidget::setDisabled);
  connect(m_merger, &DownloadMerger::rowMerged, this, &CPlaybackRecordList::onRowMerged);
  connect(m_merger, &DownloadMerger::mergeFinished, this, &CPlaybackRecordList::onMergeFileFinish);
  if (m_sourceFlag == 1) {
    CGlobalLogic* logic = CGlobalLogic::Instance();
    connect(logic, &CGlobalLogic::updateDownloadFilesPos, this,
            &CPlaybackRecordList::onUpdateDownloadFilesPos);
    connect(logic, &CGlobalLogic::updateDownloadFileState, this,
            &CPlaybackRecordList::onUpdateDownloadFileState);
    connect(logic, &CGlobalLogic::downloadByTimePosChanged, this,
            &CPlaybackRecordList::onDownloadByTimePosChanged);
    connect(logic, &CGlobalLogic::downloadByTimeState, this, &CPlaybackRecordList::onDownloadByTimeState);
  }
  updatePageInfo();
}

// The merger's destructor waits for a running worker before the rows go.
CPlaybackRecordList::~CPlaybackRecordList() { delete m_merger; }

QFrame* CPlaybackRecordList::buildPagingBar() {
  m_pagingBar = new QFrame(this);
  m_pagingBar->setObjectName(QStringLiteral("PlaybackPagingBar"));
  auto* row = new QHBoxLayout(m_pagingBar);
  row->setContentsMargins(0, 5, 0, 0);
  m_totalLabel = new QLabel(m_pagingBar);
  m_totalLabel->setObjectName(QStringLiteral("PlaybackTotalLabel"));
  m_pageSizeBox = new QComboBox(m_pagingBar);
  m_pageSizeBox->setObjectName(QStringLiteral("PlaybackPageSize"));
  for (int size : kPageSizes) m_pageSizeBox->addItem(QString::number(size), size);
  m_pageSizeBox->setCurrentIndex(kInitialPageSizeItem);
  m_pageLabel = new QLabel(m_pagingBar);
  m_pageLabel->setObjectName(QStringLiteral("PlaybackPageLabel"));
  m_pageLabel->setAlignment(Qt::AlignCenter);
  auto button = [this](const QString& text) {
    auto* b = new QToolButton(m_pagingBar);
    b->setObjectName(QStringLiteral("WhiteToolButton"));
    b->setText(text);
    return b;
  };
  m_previous = button(tr("Previous"));
  m_next = button(tr("Next"));
  m_go = button(tr("Go"));
  m_pageEdit = new QLineEdit(m_pagingBar);
  m_pageEdit->setObjectName(QStringLiteral("PlaybackPageEdit"));
  m_pageEdit->setFixedSize(60, 22);
  row->addStretch();
  row->addWidget(m_totalLabel);
  row->addWidget(new QLabel(tr("Per Page "), m_pagingBar));
  row->addWidget(m_pageSizeBox);
  row->addWidget(new QLabel(tr("Records"), m_pagingBar));
  row->addWidget(m_pageLabel);
  row->addWidget(m_previous);
  row->addWidget(m_next);
  row->addSpacing(20);
  row->addWidget(m_pageEdit);
  row->addWidget(new QLabel(tr("Page"), m_pagingBar));
  row->addWidget(m_go);
  return m_pagingBar;
}

QString CPlaybackRecordList::deviceName(int deviceId, int* vendor) const {
  Kelm_DeviceInfo info{};
  if (CGlobalLogic::Instance()->getDeviceInfo(deviceId, &info) <= 0) return {};
  if (vendor) *vendor = info.Vendor;
  return QString::fromLocal8Bit(info.Name, qsizetype(strnlen(info.Name, sizeof info.Name)));
}

bool CPlaybackRecordList::isPictureMode() const { return m_recordType >= RecordTexts::kFirstPictureType; }

void CPlaybackRecordList::onGetRecordSource(int source) {
  if (source < 0) return;
  m_sourceFlag = source == 0 ? 1 : 0;
}

void CPlaybackRecordList::onRecordSearched(int deviceId, int channel, Kelm_RecordInfo record, int result) {
  if (result == kSearchEnd) return;
  if (result < 0) {
    int vendor = -1;
    const QString name = deviceName(deviceId, &vendor);
    QString text;
    if (result == kNoSearch) {
      text = tr("Function does not support");
    } else if (result == kNoRecord) {
      text = name + tr("channel:") + QString::number(channel + 1) +
             (isPictureMode() ? tr("no record picture") : tr("no record file"));
    }
    if (vendor == kVendorWithoutSearch) text = tr("Function does not support");
    FancyMessageBox::showMessage(text);
    return;
  }
  if (record.Origin != m_sourceFlag) return;
  m_store.push_back(record);
  ++m_totalCount;
  m_pageCount = (int(m_store.size()) - 1) / m_pageSize + 1;
}

void CPlaybackRecordList::onSearchStateChanged(bool searching) {
  emit searchStateChanged(searching);
  if (!searching) showPage(m_currentPage);
}

void CPlaybackRecordList::onClearRecordList() {
  m_queue.clear();
  m_model.removeRows(0, m_model.rowCount());
  m_store.clear();
  m_currentPage = m_pageCount = m_totalCount = 0;
  updatePageInfo();
}

void CPlaybackRecordList::showPage(int page) {
  updatePageInfo();
  if (page < 0 || page >= m_pageCount) return;
  m_queue.clear();
  m_cancelPending.clear();
  m_timeComplete.clear();
  // One layout and paint for the whole page, not one per row.
  m_view->setUpdatesEnabled(false);
  // The old rows' buttons are deleted later: they must not answer for the
  // new rows' numbers meanwhile.
  for (QButtonGroup* group : {m_fileButtons, m_timeButtons})
    for (QAbstractButton* b : group->buttons()) group->removeButton(b);
  m_model.removeRows(0, m_model.rowCount());
  for (int i = 0; i < m_pageSize; ++i) {
    const size_t index = size_t(page) * size_t(m_pageSize) + size_t(i);
    if (index >= m_store.size()) break;
    appendRow(m_store[index], i);
  }
  m_view->setUpdatesEnabled(true);
  m_rowsOnScreen->makeOnScreen();
}

void CPlaybackRecordList::appendRow(const Kelm_RecordInfo& record, int row) {
  auto centred = [](const QString& text) {
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setEditable(false);
    return item;
  };
  const QString fileName =
      QString::fromLocal8Bit(record.FileName, qsizetype(strnlen(record.FileName, sizeof record.FileName)));
  const bool video = record.RecordType < RecordTexts::kFirstPictureType;
  QString length = RecordTexts::sizeText(record.FileSize);
  if (video) {
    const auto seconds = int64_t(uint64_t(record.EndTime - record.StartTime));
    length = RecordTexts::durationText(seconds < 0 ? 0 : seconds) + QLatin1Char(' ') + length;
  }
  QList<QStandardItem*> items;
  items << centred(deviceName(record.DeviceID));
  items[kNameColumn]->setCheckable(true);
  items[kNameColumn]->setCheckState(Qt::Unchecked);
  CModelManager* models = CModelManager::current();
  items << centred(models ? models->channelName(record.DeviceID, record.Channel, kTreeModel)
                          : tr("Channel") + QString::number(record.Channel + 1));
  items << centred(m_typeNames.value(RecordTexts::typeIndex(record.RecordType)));
  items << centred(RecordTexts::recordTime(record.StartTime).toString(QLatin1String(kTimeFormat)));
  items << centred(RecordTexts::recordTime(record.EndTime).toString(QLatin1String(kTimeFormat)));
  items << centred(length);
  items[kLengthColumn]->setData(0, RoleProgress);
  items[kLengthColumn]->setData(0, Qt::UserRole);
  items << centred(QString());
  QStandardItem* first = items[kNameColumn];
  first->setData(record.DeviceID, RoleDeviceId);
  first->setData(record.Channel, RoleChannel);
  first->setData(record.RecordType, RoleRecordType);
  first->setData(qint64(record.StartTime), RoleBeginTime);
  first->setData(qint64(record.EndTime), RoleEndTime);
  first->setData(record.FileSize, RoleFileSize);
  first->setData(m_sourceFlag, RoleOrigin);
  first->setData(record.Window, RoleWindow);
  first->setData(row, RoleRowIndex);
  first->setData(fileName, RoleFileName);
  first->setData(record.Provider, RoleProvider);
  first->setData(int(FileIdle), RoleFileState);
  first->setData(0, RoleProgress);
  m_model.appendRow(items);
  m_view->setRowHeight(row, kRowHeight);
}

void CPlaybackRecordList::makeOperations(int row) {
  const QModelIndex cell = m_model.index(row, kOperationColumn);
  if (!cell.isValid() || m_view->indexWidget(cell)) return;
  const QStandardItem* item = rowItem(row);
  const int deviceId = item->data(RoleDeviceId).toInt();
  const int channel = item->data(RoleChannel).toInt();
  const int type = item->data(RoleRecordType).toInt();
  const QString fileName = item->data(RoleFileName).toString();
  auto* operations = new CItemOperationWidget;
  auto addButton = [&](QButtonGroup* group, const QString& text, const char* normal, const char* hover) {
    auto* b = new CIconBackgroundButton;
    b->setFixedSize(kButtonWidth, kButtonHeight);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setText(text);
    b->setToolTip(text);
    b->setBackgroundImages(skinFile(normal), skinFile(hover));
    b->setButtonData(deviceId, channel, fileName);
    group->addButton(b, row);
    operations->addWidget(b);
  };
  if (m_sourceFlag != 0) {
    addButton(m_fileButtons, tr("Download"), "/icons/Download.png", "/icons/Download_hover.png");
    if (item->data(RoleFileSize).toInt() != 0 && type < RecordTexts::kFirstPictureType)
      addButton(m_timeButtons, tr("Time Download"), "/icons/TimeDownload.png",
                "/icons/TimeDownload_hover.png");
  } else if (type != kTypeAlarm) {
    addButton(m_fileButtons, tr("Go to File"), "/icons/TimeDownload.png", "/icons/TimeDownload_hover.png");
  }
  m_view->setIndexWidget(cell, operations);
}

void CPlaybackRecordList::updatePageInfo() {
  m_totalLabel->setText(QStringLiteral("%1%2%3").arg(tr("Total ")).arg(m_totalCount).arg(tr("Records")));
  m_pageLabel->setText(
      QStringLiteral("%1/%2").arg(m_pageCount == 0 ? 0 : m_currentPage + 1).arg(m_pageCount));
  const bool many = m_pageCount > 1;
  m_next->setEnabled(many && m_currentPage < m_pageCount - 1);
  m_previous->setEnabled(many && m_currentPage > 0);
}

bool CPlaybackRecordList::refusedWhileBusy() {
  if (!m_busy) return false;
  FancyMessageBox::showMessage(tr("the record is downloading, please wait a moment"));
  return true;
}

void CPlaybackRecordList::onBtnNextClicked() {
  if (refusedWhileBusy()) return;
  showPage(++m_currentPage);
}

void CPlaybackRecordList::onBtnPreviousClicked() {
  if (refusedWhileBusy()) return;
  showPage(--m_currentPage);
}

void CPlaybackRecordList::onBtnGotoClicked() {
  if (refusedWhileBusy()) return;
  bool ok = false;
  const int n = m_pageEdit->text().toInt(&ok);
  m_currentPage = ok && n > 0 ? (n < m_pageCount ? n - 1 : m_pageCount - 1) : 0;
  if (m_currentPage < 0) m_currentPage = 0;
  showPage(m_currentPage);
  m_pageEdit->clear();
}

void CPlaybackRecordList::onRecordListPageChanged(int index) {
  if (index < 0) return;
  if (m_busy) {
    FancyMessageBox::showMessage(tr("the record is downloading, please wait a moment"));
    const QSignalBlocker block(m_pageSizeBox);
    m_pageSizeBox->setCurrentIndex(m_pageSizeBox->findData(m_pageSize));
    return;
  }
  m_pageSize = m_pageSizeBox->itemData(index).toInt();
  m_pageCount = (int(m_store.size()) - 1) / m_pageSize + 1;
  m_currentPage = 0;
  showPage(0);
}

QStandardItem* CPlaybackRecordList::rowItem(int row) const {
  return row >= 0 && row < m_model.rowCount() ? m_model.item(row, kNameColumn) : nullptr;
}

Kelm_RecordInfo CPlaybackRecordList::recordFromItem(int row) const {
  Kelm_RecordInfo record{};
  const QStandardItem* item = rowItem(row);
  if (!item) return record;
  record.DeviceID = item->data(RoleDeviceId).toInt();
  record.Channel = item->data(RoleChannel).toInt();
  record.Window = item->data(RoleWindow).toInt();
  record.Origin = item->data(RoleOrigin).toInt();
  record.RecordType = item->data(RoleRecordType).toInt();
  record.FileSize = item->data(RoleFileSize).toInt();
  record.Provider = item->data(RoleProvider).toInt();
  record.StartTime = item->data(RoleBeginTime).toLongLong();
  record.EndTime = item->data(RoleEndTime).toLongLong();
  const QByteArray name = item->data(RoleFileName).toString().toLocal8Bit();
  std::memcpy(record.FileName, name.constData(),
              std::min<size_t>(size_t(name.size()), sizeof record.FileName - 1));
  return record;
}

int CPlaybackRecordList::findRecordRow(int deviceId, int channel, const QString& fileName) const {
  for (int row = 0; row < m_model.rowCount(); ++row) {
    const QStandardItem* item = rowItem(row);
    if (item->data(RoleDeviceId).toInt() == deviceId && item->data(RoleChannel).toInt() == channel &&
        item->data(RoleFileName).toString() == fileName)
      return row;
  }
  return -1;
}

void CPlaybackRecordList::onDoubleClickedRow(const QModelIndex& index) {
  if (!index.isValid()) return;
  const Kelm_RecordInfo record = recordFromItem(index.row());
  qCDebug(lcPlayback) << "begin:" << record.StartTime << "end:" << record.EndTime;
  if (record.RecordType == kTypeAlarm) {
    emit playAlarmRecord(record);
  } else if (record.RecordType < RecordTexts::kFirstPictureType) {
    emit playRecords({record});
  } else if (!m_busy) {
    m_pictureRequest = true;
    // Fetched only to be shown, as the folder's "Temp.jpg": the window owns
    // (and deletes) the file it shows, so it must never be a download of the operator's.
    Kelm_RecordInfo shown = record;
    shown.TempPicture = 1;
    if (CGlobalLogic::Instance()->startDownloadRecordFile(&shown) > 0) {
      m_busy = true;
    } else {
      // Nothing comes back for a download that never started: say so, and
      // let the next double click or file download start afresh.
      m_pictureRequest = false;
      FancyMessageBox::showMessage(tr("Download Failed"));
    }
  }
}

void CPlaybackRecordList::onPlayRecord(int) {
  const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
  if (isPictureMode()) {
    for (const QModelIndex& index : selected) onDoubleClickedRow(index);
    return;
  }
  if (selected.isEmpty()) {
    FancyMessageBox::showMessage(tr("Please select a record file!"));
    emit playbackStoped(true);
    emit playbackPaused(true);
    return;
  }
  emit playRecords({recordFromItem(selected.last().row())});
}

void CPlaybackRecordList::onPlayOrPause(int row) {
  CGlobalLogic::Instance()->pasuePlayback(firstWndNo() + row);
}
void CPlaybackRecordList::StopPlayback(int wndNo) { CGlobalLogic::Instance()->stopPlayback(wndNo); }
void CPlaybackRecordList::onPreFrame(int wndNo) { CGlobalLogic::Instance()->playbackPreFrame(wndNo); }
void CPlaybackRecordList::onPlaybackFasted(int row) {
  CGlobalLogic::Instance()->fastPlayback(firstWndNo() + row);
}
void CPlaybackRecordList::onPlaybackSlowed(int row) {
  CGlobalLogic::Instance()->slowPlayback(firstWndNo() + row);
}

void CPlaybackRecordList::onNextFrame(int wndNo) {
  if (!isPictureMode()) {
    CGlobalLogic::Instance()->playbackNextFrame(wndNo);
    return;
  }
  const QModelIndexList selected = m_view->selectionModel()->selectedRows();
  if (selected.isEmpty()) return;
  const int next = selected.last().row() + 1;
  if (next >= m_model.rowCount()) return;
  const QModelIndex index = m_model.index(next, kNameColumn);
  m_view->setCurrentIndex(index);
  onDoubleClickedRow(index);
}

void CPlaybackRecordList::onIsDownloading(bool& downloading) {
  downloading = false;
  for (int row = m_model.rowCount() - 1; row >= 0; --row) {
    const QStandardItem* item = rowItem(row);
    if (item->data(RoleFileState).toInt() == FileRunning ||
        item->data(RoleTimeState).toInt() == TimeRunning) {
      downloading = true;
      return;
    }
  }
}

void CPlaybackRecordList::onSelectAllChanged(int state) {
  for (int row = 0; row < m_model.rowCount(); ++row)
    rowItem(row)->setCheckState(state != 0 ? Qt::Checked : Qt::Unchecked);
}

void CPlaybackRecordList::resizeEvent(QResizeEvent* event) {
  CPlaybackRecordBase::resizeEvent(event);
  const int width = m_view->width();
  const int* fractions = m_sourceFlag != 0 ? kRemoteFractions : kLocalFractions;
  for (int c = 0; c < kColumns; ++c) m_view->setColumnWidth(c, width * fractions[c] / kFractionBase);
}
