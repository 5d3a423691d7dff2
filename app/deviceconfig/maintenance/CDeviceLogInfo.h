// The device configuration page that searches, exports and clears the log
// the bound device keeps (function "Log").
//
// A search asks the engine for the first page (at most 128 entries) of a
// time range and a log type; the entries come back one by one as queued
// facade signals and the engine says which paging directions are open. The
// export writes the same rows to a GBK CSV file on an engine thread, through
// a DeviceLogExport of its own (its path, line counter and texts), so two
// exports never share a line and a page that goes away first hears nothing.
// Clear asks first, then empties the table and the device's log.
//
// The engine finds device logs by name: every request is refused with a
// notice when another device of the list has the bound device's name, so
// one device's log is never shown, exported or cleared for another; entries
// and paging answers of another device's query are not this page's.
//
// The log itself is no record: the page reads the device's log storage
// setting (type 340) on every show only to learn that the device answers,
// and keeps its controls grey until that answer (or its failure, which
// shows no notice) comes; "OK" stays usable. Each show and each answer
// empty the table and close both paging directions. GUI thread only, except
// exportLogResult (emitted on an engine thread).
#pragma once

#include <QDateTime>

#include "KelmRecords.h"
#include "framework/CConfigPageBase.h"

class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class CDeviceLogInfo : public CConfigPageBase {
  Q_OBJECT

 public:
  // The device's log storage setting: the framework's show cycle only.
  static constexpr int kType = 340;
  static constexpr int kSize = 2;
  // The translation context of the page and of its log texts.
  static constexpr const char* kContext = "CDeviceLogInfo";

  explicit CDeviceLogInfo(QWidget* parent = nullptr);
  ~CDeviceLogInfo() override;

  QStandardItemModel* model() const { return m_model; }
  // The storage setting was answered since the page was shown.
  bool answered() const { return m_answered; }

 signals:
  // An export's end (DeviceLogExport's end values) and its file.
  void exportLogResult(int result, QString path);

 public slots:
  void onSearchDeviceLogInfo();
  void onExportDeiceLogInfo();
  void onDeviceLogInfoSearch(Kelm_LogInfo entry, int count);
  void onSetBtnState(int device, int previous, int next);
  void onCurrenIndexType(int index);
  void onSearchPreviousLogInfo();
  void onSearchNextLogInfo();
  void onClearDevLog();
  void onExportResult(int result, const QString& path);
  void onUpdateConfig(int nType, long lDeviceID, int nChannel, char* pConfig, int nResult) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Query {
    QDateTime begin;
    QDateTime end;
    int type = -1;
    bool operator==(const Query&) const = default;
  };

  void buildForm();
  Query currentQuery() const;
  void setPageButtons(bool previous, bool next);
  void clearLogTable();
  // The bound device's name when no other device has it; else a notice and
  // an empty name.
  QString checkedDeviceName();
  void page(int step);
  // The query controls, which wait for the storage setting's answer.
  void setQueryEnabled(bool on);

  QDateTimeEdit* m_begin;
  QDateTimeEdit* m_end;
  QComboBox* m_type;
  QPushButton* m_search;
  QPushButton* m_clear;
  QPushButton* m_export;
  QPushButton* m_previous;
  QPushButton* m_next;
  QPushButton* m_ok;
  QTableView* m_table;
  QStandardItemModel* m_model;

  Query m_last;
  bool m_previousState = false;
  bool m_nextState = false;
  bool m_answered = false;
  char* m_record = nullptr;
};
