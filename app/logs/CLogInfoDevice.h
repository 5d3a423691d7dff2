// The "Device" tab of the log page: the log a device keeps itself.
//
// The operator picks a logged-in device (the page fills the selector), a
// time range and a log type; the engine reads the device's pages and sends
// the entries back one by one as queued facade signals, with the paging
// directions that are open. The tab also exports a whole range to CSV
// (DeviceLogExport, written on an engine thread), clears the device's log
// and edits where the device keeps it (CLogStorage), which the device's
// capability record allows or not.
//
// The engine addresses device logs by name, and names need not be unique:
// every request first checks that the selected device is the only one of
// the engine's list with that name, and is refused with a notice otherwise,
// so one device's log is never shown, exported or cleared for another.
// Configuration answers count only for the device the tab asked about.
//
// GUI thread only, except exportLogResult (emitted on an engine thread).
#pragma once

#include <QDateTime>
#include <QWidget>
#include <array>
#include <cstdint>

#include "KelmRecords.h"

class CLogStorage;
class QComboBox;
class QDateTimeEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class CLogInfoDevice : public QWidget {
  Q_OBJECT

 public:
  // The capability record (configuration 0) and the byte that allows the
  // log storage settings.
  static constexpr int kCapabilityType = 0;
  static constexpr int kCapabilitySize = 229;
  static constexpr int kLogStorageByte = 199;

  explicit CLogInfoDevice(QWidget* parent = nullptr);
  ~CLogInfoDevice() override;

  QComboBox* deviceSelector() const { return m_devices; }
  QTableView* table() const { return m_table; }
  QStandardItemModel* model() const { return m_model; }
  CLogStorage* storageDialog() const { return m_storage; }
  int rememberedDevice() const { return m_deviceId; }

 signals:
  // An export's end (DeviceLogExport's end values) and its file.
  void exportLogResult(int result, QString path);

 public slots:
  void onSearchDeviceLogInfo();
  void onExportDeiceLogInfo();
  void onDeviceLogInfoSearch(Kelm_LogInfo entry, int count);
  void onSetBtnState(int device, int previous, int next);
  void onCurrenIndexDeviceName(int index);
  void onCurrenIndexType(int index);
  void onDateTimeChangedEnd(const QDateTime& time);
  void onDateTimeChangedBegin(const QDateTime& time);
  void onSearchPreviousLogInfo();
  void onSearchNextLogInfo();
  void onUpdateDevicesInfo(int phase);
  void onClearDevLog();
  void onGetDevLogFunction();
  void onGetDevLogConfig();
  void onDeviceConfigUpdate(int device, int channel, int type, const QByteArray& record, int size,
                            int result);
  void onDeviceConfigSaved(int device, int channel, int type, int result);
  void onExportResult(int result, const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Reads the device's whole record of the type into a scratch buffer that
  // outlives the tab.
  void readWholeRecord(int type, int size);
  struct Criteria {
    QDateTime begin;
    QDateTime end;
    int type = 0;
    int device = 0;
    bool operator==(const Criteria&) const = default;
  };

  void buildWidgets();
  Criteria currentCriteria() const;
  void watchCriteria(const Criteria& now);
  void setPageButtons(bool previous, bool next);
  void clearRows();
  // The selected device's id when it is the only device of the engine's
  // list with its name; otherwise a notice and 0 (also for an empty
  // selector).
  int checkedDevice();
  void page(int step);

  QDateTimeEdit* m_begin;
  QDateTimeEdit* m_end;
  QComboBox* m_type;
  QComboBox* m_devices;
  QPushButton* m_search;
  QPushButton* m_clear;
  QPushButton* m_set;
  QPushButton* m_export;
  QPushButton* m_previous;
  QPushButton* m_next;
  QTableView* m_table;
  QStandardItemModel* m_model;
  CLogStorage* m_storage;

  Criteria m_last;
  bool m_previousState = false;
  bool m_nextState = false;
  // The storage record last answered, for the dialog; the engine is never
  // handed the tab's memory (readWholeRecord).
  std::array<uint8_t, 2> m_storageRecord{};
  int m_deviceId = -1;
  bool m_tracking = true;
};
