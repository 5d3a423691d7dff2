// The "Client" tab of the log page: the program's own operation log, a page
// of at most 128 rows at a time for a time range and an operation type, and
// its export to CSV in the log export folder.
//
// Pages come from CSqlLogManager, whose query runs on the tab's query
// thread: a filter that few rows match makes a page scan much of the table,
// which the GUI must not wait for. The rows and the page's end arrive queued;
// a query that takes longer than a frame shows the busy overlay, and no
// second query starts before the first has ended. The export runs its scan
// on a worker of its own (ClientLogExport) and reports its outcome when the
// worker ends. GUI thread only.
#pragma once

#include <QDateTime>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "KelmRecords.h"

class ClientLogExport;
class LoadingOverlay;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QThread;

class CLogInfoClient : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 128;
  // A page count of kPageSize + 1: more rows follow the page.
  static constexpr int kMoreRows = kPageSize + 1;

  explicit CLogInfoClient(QWidget* parent = nullptr);
  ~CLogInfoClient() override;

  QTableView* table() const { return m_table; }
  QStandardItemModel* model() const { return m_model; }
  // Whether an export's scan is still running.
  bool exporting() const;
  // Whether a page query is still running.
  bool querying() const { return m_querying; }

 signals:
  void deleteLogIndoModel();

 public slots:
  void onExportClientLogInfo();
  void onChangeSubTypeItem(int index);
  void onBeginDateTimeChanged(const QDateTime& time);
  void onEndDateTimeChanged(const QDateTime& time);
  void onChangeTypeItem(int index);
  void onQueryLogInfoResult(Kelm_LogInfo record);
  void onSearchLogInfo();
  void onClearLogInfo();
  void onSearchPreviousLogInfo();
  void onSearchNextLogInfo();
  void ongetQueryLogInfoNumResult(int pageIndex, int rows, int firstId, int lastId);
  void onBtnBackup();
  void onBackupFinish();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildWidgets();
  void query(int step);
  int subType() const;
  void hideBackupRow();

  QTableView* m_table;
  QDateTimeEdit* m_begin;
  QDateTimeEdit* m_end;
  QComboBox* m_type;
  QComboBox* m_subType;
  QPushButton* m_search;
  QPushButton* m_export;
  QStandardItemModel* m_model;
  QLineEdit* m_keyWords;
  QPushButton* m_previous;
  QPushButton* m_next;
  QPushButton* m_backup;
  QWidget* m_backupSpacer;

  // The query thread and the object through which queries run on it.
  QThread m_queryThread;
  QObject* m_queryContext;
  bool m_querying = false;
  LoadingOverlay* m_overlay;
  QTimer m_overlayDelay;

  // The running export and its worker.
  std::unique_ptr<ClientLogExport> m_exportJob;
  QThread* m_exportThread = nullptr;
};
