// The record plan's channel list: the device tree in its record-plan list
// usage (the model manager's plan list) with "Add Device", "SelectAll" and
// "Del Device". It adds picked channels to the plan (one 464-byte record
// each, built from the device's record), keeps a copy of the plan's records
// for the page and reloads the list from the engine's store.
// Threads: GUI thread only.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>
#include <vector>

#include "KelmRecords.h"

class CDeviceTreeWidget;

class CRecordPlanDevListWidget : public QWidget {
  Q_OBJECT

 public:
  // Recorded for every channel added: file length and alarm recording
  // length of the service's records.
  static constexpr int kRecordLen = 10;
  static constexpr int kAlarmRecordLen = 60;
  using Channel = QPair<int, int>;

  explicit CRecordPlanDevListWidget(QWidget* parent = nullptr);

  CDeviceTreeWidget* tree() const { return m_tree; }
  // The checked rows of the list as (device id, channel).
  QList<Channel> checkedChannels() const;
  // The plan's record of a channel from the copy; false when it has none.
  bool findPlanDevice(Kelm_RecordPlanDevice* record, int deviceId, int channel) const;
  // Reads the plan's records again; rebuild also rebuilds the list and makes
  // its first row current. The count read (0 after a rebuild that found some).
  int reloadPlanDevices(bool rebuild);

 signals:
  void selectChannel(int deviceId, int channel);
  void emitSelectDeviceChannel(int deviceId, int channel);
  void emitShowSubWidget();
  void emitDelDeviceFromRecordPlan();

 public slots:
  void onAddDeviceToRecordPlan(int deviceId, int channel, QString name);
  void onDeviceRemoved(Kelm_DeviceInfo device);

 private:
  // 1 stored, -1 refused by the store, 0 no such device.
  int addPlanChannel(int deviceId, int channel, const QString& channelName, Kelm_RecordPlanDevice* record);

  CDeviceTreeWidget* m_tree;
  std::vector<Kelm_RecordPlanDevice> m_plan;
};
