// The device's log of camera disconnections per IP channel (configuration
// type 359): switching the logging on and off, one row per channel with
// address, drop count, last drop and online state, a detail dialog per
// camera (CNetLostConetLogDetail) and clearing the log of checked cameras
// (type 360, one write per camera, the log read again once after the last
// answer).
//
// Page 0 ("Local Net Detect") of the network diagnosis dialog; it reads the
// log each time it becomes the current page. The log shown is the copy the
// engine's answer carries (deviceConfigUpdated), never memory the engine
// writes. GUI thread only.
#pragma once

#include <memory>

#include "CNetDetectBaseWidget.h"
#include "KelmRecords.h"

class QButtonGroup;
class QCheckBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CNetLostConetLogInfo : public CNetDetectBaseWidget {
  Q_OBJECT

 public:
  enum Column {
    CheckColumn = 0,
    ChannelColumn,
    AddressColumn,
    LostTimeColumn,
    LastLostColumn,
    StatusColumn,
    DetailColumn,
    ColumnCount
  };

  explicit CNetLostConetLogInfo(QWidget* parent = nullptr);
  ~CNetLostConetLogInfo() override;

  void startDetect() override;
  void resetDetect() override;
  void stopDetect() override;

  const IpcLostLogRecord& record() const { return *m_record; }
  QStandardItemModel* model() const { return m_model; }

 public slots:
  void onGetDevConfig(int deviceId, int channel, int configType, QByteArray config, int size, int result);
  void onDeviceConfigSaved(int deviceId, int channel, int configType, int result);
  void onEnableClicked();
  void on_btnReset_clicked();
  void onSelectAllChannel(int state);
  void onDetailfo(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildForm();
  void fitColumns();
  void fillRows();

  std::unique_ptr<IpcLostLogRecord> m_record;
  QTableView* m_table = nullptr;
  QStandardItemModel* m_model = nullptr;
  QButtonGroup* m_details = nullptr;
  QCheckBox* m_selectAll = nullptr;
  QCheckBox* m_enable = nullptr;
  QToolButton* m_reset = nullptr;
  int m_pendingResets = 0;
};
