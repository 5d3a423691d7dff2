// The alarm linkage editor: a device tree beside one form per alarm type.
// A click on a channel loads that channel's linkage record (3352 bytes, one
// entry per alarm type) into every form; Apply in a form writes the record
// back with that form's entry. The facade answers both from the engine's
// local store without asking the device, so the calls are made directly.
// GUI thread only.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "KelmRecords.h"

class CAlarmLinkWidget;
class CDeviceTreeWidget;
class CTabWidget;
class QFrame;

class CALarmSetWidget : public QWidget {
  Q_OBJECT

 public:
  explicit CALarmSetWidget(QWidget* parent = nullptr);
  ~CALarmSetWidget() override;

  CTabWidget* tabWidget() const { return m_tabs; }
  CAlarmLinkWidget* form(int alarmType) const;
  // Vendors whose devices keep linkage records.
  static bool supportsLinkage(int vendor) { return vendor == 0 || vendor == 8 || vendor == 9; }

 public slots:
  void onClickedDeviceChannel(int deviceId, int channel);
  void onSaveAlarmUnit(int alarmType);

 private:
  CDeviceTreeWidget* m_tree = nullptr;
  CTabWidget* m_tabs = nullptr;
  QFrame* m_frame = nullptr;
  std::array<CAlarmLinkWidget*, KELM_ALARM_TYPE_COUNT> m_forms{};
  std::unique_ptr<ChannelAlarmSettings> m_settings;
  int m_deviceId = 0;
  int m_channel = -1;
};
