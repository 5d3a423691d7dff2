// The file-mode record panel of a playback page: it stores every answer of
// a record search (owned copies), shows them a page at a time (10 to 100
// rows) in a seven-column table, plays the chosen row through the page,
// steps through pictures, and on the remote page downloads files (one at a
// time plus a queue, by file or by time range) and hands finished ones to
// the merger.
//
// Threads: GUI thread. The merger's worker never touches the model: its
// row updates and its end arrive as queued signals.
#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QStandardItemModel>
#include <functional>
#include <memory>
#include <vector>

#include "CPlaybackRecordBase.h"
#include "core/facade/FacadeTypes.h"

class CLoadingTableView;
class DownloadMerger;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class RowsOnScreen;
class CIconBackgroundButton;

class CPlaybackRecordList : public CPlaybackRecordBase {
  Q_OBJECT

 public:
  // Asked before a running download is cancelled: true to go on.
  using Confirm = std::function<bool(const QString& title, const QString& text)>;
  // Shows a file in the desktop's file manager.
  using Reveal = std::function<void(const QString& path)>;
  // Runs the by-time dialog for a record: true with the chosen range.
  using AskRange = std::function<bool(const Kelm_RecordInfo& record, QDateTime* begin, QDateTime* end)>;
  // Runs the finished by-time dialog: 0 closed, 1 open, 2 continue, 3 cancel.
  using AskFinished = std::function<int()>;

  static constexpr int kColumns = 7;
  static constexpr int kRowHeight = 20;
  // A by-time file is renamed a moment after its last report, once the
  // engine has closed it.
  static constexpr int kRenameDelayMs = 100;

  CPlaybackRecordList(int firstWnd, int source, QWidget* parent);
  ~CPlaybackRecordList() override;

  QStandardItemModel* model() { return &m_model; }
  CLoadingTableView* view() const { return m_view; }
  int pageCount() const { return m_pageCount; }
  int currentPage() const { return m_currentPage; }
  int pageSize() const { return m_pageSize; }
  int storedCount() const { return int(m_store.size()); }
  bool isBusy() const { return m_busy; }
  QList<int> waitingRows() const { return m_queue; }
  QList<int> mergeRows() const { return m_mergeRows; }
  DownloadMerger* merger() const { return m_merger; }
  void setConfirm(Confirm confirm) { m_confirm = std::move(confirm); }
  void setReveal(Reveal reveal) { m_reveal = std::move(reveal); }
  void setAskRange(AskRange ask) { m_askRange = std::move(ask); }
  void setAskFinished(AskFinished ask) { m_askFinished = std::move(ask); }

  // The rebuilt record of a row (64-bit times kept whole).
  Kelm_RecordInfo recordFromItem(int row) const;
  // The row of (device, channel, file name), or -1.
  int findRecordRow(int deviceId, int channel, const QString& fileName) const;
  void showPage(int page);
  void updatePageInfo();
  // The file button and by-time button of a row (null when it has none),
  // made now if the row has not been on screen yet.
  CIconBackgroundButton* fileButton(int row);
  CIconBackgroundButton* timeButton(int row);

 signals:
  void playAlarmRecord(Kelm_RecordInfo record);
  void playRecords(QList<Kelm_RecordInfo> records);
  void playbackStoped(bool on);
  void playbackPaused(bool on);
  void playPicture(QString path);
  void searchStateChanged(bool searching);

 public slots:
  void onRecordSearched(int deviceId, int channel, Kelm_RecordInfo record, int result);
  void onClearRecordList();
  void onIsDownloading(bool& downloading);
  void onDoubleClickedRow(const QModelIndex& index);
  void onRecordTypeSearch(int type) { m_recordType = type; }
  void onGetRecordSource(int source);
  void onOpenFile(int id);
  void onTimeDownloadBtnClicked(int id);
  void onUpdateDownloadFilesPos(int deviceId, int channel, int handle, QString fileName, QString savedPath,
                                int position);
  void onUpdateDownloadFileState(int deviceId, int channel, QString fileName, int state);
  void onDownloadByTimePosChanged(int deviceId, int channel, int handle, QString savedName, QString fileName,
                                  int position);
  void onDownloadByTimeState(int deviceId, int channel, QString fileName, int state);
  void onMergeFileFinish(int merged, int failed, QString failedPath);
  void onDownloadBySelect();
  void onSelectAllChanged(int state);
  void onCheckMergeStateChanged(int state) { m_mergeEnabled = state != 0; }
  void onBtnNextClicked();
  void onBtnPreviousClicked();
  void onBtnGotoClicked();
  void onSearchStateChanged(bool searching);
  void onRecordListPageChanged(int index);

  void onPlayOrPause(int row) override;
  void StopPlayback(int wndNo) override;
  void onPreFrame(int wndNo) override;
  void onNextFrame(int wndNo) override;
  void onPlayRecord(int row) override;
  void onPlaybackFasted(int row) override;
  void onPlaybackSlowed(int row) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  enum FileState { FileIdle = -1, FileFinished = 0, FileRunning = 1 };
  enum TimeState { TimeIdle = 0, TimeRunning = 1, TimeFinished = 2 };
  enum ButtonLook { LookIdle, LookRunning, LookFinished };

  QFrame* buildPagingBar();
  void appendRow(const Kelm_RecordInfo& record, int row);
  // Makes the operation buttons of one row; a row that has them keeps them.
  void makeOperations(int row);
  bool refusedWhileBusy();
  bool isPictureMode() const;
  QString deviceName(int deviceId, int* vendor = nullptr) const;
  QStandardItem* rowItem(int row) const;
  int rowOfButton(QButtonGroup* group, int id) const;
  void setFileLook(int row, ButtonLook look);
  void setProgress(int row, int position);
  // What the row's length cell draws as its bar: a by-time download's share
  // too, which is not the row's file download's state.
  void showProgress(int row, int position);
  // Starts a row's download; true when the engine took it.
  bool startFile(int row);
  void enqueue(int row);
  void startNextWaiting();
  // A path of its own in folder for a file this list is about to have made
  // (a download's stream file, a conversion's AVI): numbered while a file
  // or a row's file holds the name, since a conversion writes its file
  // only later.
  QString freshPath(const QString& folder, const QString& stem, const QString& ending) const;
  void finishFile(int row, const QString& savedPath, int deviceId, int channel);
  void runTimeDownload(int row);
  void finishTimeDownload(int row, QString savedName);
  void reveal(const QString& path);
  bool confirmCancel();
  void collectForMerge(int row, int deviceId, int channel, const QString& savedPath);
  void onRowMerged(int row, QString source, QString output);

  int m_recordType = 0;
  int m_sourceFlag = 1;
  std::vector<Kelm_RecordInfo> m_store;
  int m_currentPage = 0;
  int m_pageCount = 0;
  int m_totalCount = 0;
  int m_pageSize = 20;
  QStringList m_typeNames;
  QStandardItemModel m_model;
  CLoadingTableView* m_view = nullptr;
  // A row's buttons are made when it comes on screen (or is asked for):
  // hundreds of button widgets per page made paging slow.
  std::unique_ptr<RowsOnScreen> m_rowsOnScreen;
  QFrame* m_pagingBar = nullptr;
  QLabel* m_totalLabel = nullptr;
  QLabel* m_pageLabel = nullptr;
  QComboBox* m_pageSizeBox = nullptr;
  QToolButton* m_previous = nullptr;
  QToolButton* m_next = nullptr;
  QToolButton* m_go = nullptr;
  QLineEdit* m_pageEdit = nullptr;
  QButtonGroup* m_fileButtons = nullptr;
  QButtonGroup* m_timeButtons = nullptr;

  // Downloads: one runs at a time, the rest wait in request order.
  bool m_busy = false;
  bool m_pictureRequest = false;
  int64_t m_fullSpan = 1000;
  int64_t m_chosenSpan = 1000;
  QList<int> m_queue;
  // Rows whose cancel was confirmed before the engine named their handle.
  QSet<int> m_cancelPending;
  // Rows whose by-time download reached its end and waits for the rename.
  QSet<int> m_timeComplete;
  bool m_mergeEnabled = false;
  QList<int> m_mergeRows;
  DownloadMerger* m_merger = nullptr;
  Confirm m_confirm;
  Reveal m_reveal;
  AskRange m_askRange;
  AskFinished m_askFinished;
};
