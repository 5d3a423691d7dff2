// The record plan's channel picker: the device tree in its record-plan
// picking usage (every device and channel with check boxes) with "Save" and
// "Cancel". A click flips a channel's check box when the channel is online;
// a click on a device checks it with its online channels only. "Save" hands
// each picked channel to the plan list, at most 36 at once.
// Threads: GUI thread only.
#pragma once

#include <QString>
#include <QWidget>

class CDeviceTreeWidget;

class CRecordPlanDeviceSetWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CRecordPlanDeviceSetWidget(QWidget* parent = nullptr);

  CDeviceTreeWidget* tree() const { return m_tree; }

 signals:
  void addDeviceToRecordPlan(int deviceId, int channel, QString name);
  void emitAddDeviceToRecordPlan();
  void emitHideSubWidget();

 public slots:
  void onBtnSave();
  void onCurChannelChanged(int deviceId, int channel);

 private:
  CDeviceTreeWidget* m_tree;
};
