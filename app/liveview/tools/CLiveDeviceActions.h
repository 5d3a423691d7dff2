// The device commands of a live page: what the operator picks in the live
// device tree's menu and in a video window's menu (reboot, restore defaults,
// time synchronisation, alarm output, talk, removal, login and logout,
// network diagnosis, the configuration page, channel rename, the device's
// picture settings) and the tool bar's volume save. Confirmations are modal
// prompts, results are toasts.
//
// Answers of the configuration requests made here (restore defaults, channel
// names, volume) are taken only when this object asked for them.
//
// Ownership: a child of its page; dialogs are made on first use with the
// page as parent (the rename dialog without one, as it is modal on its own).
// Threads: GUI thread only.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <functional>

#include "DeviceConfigRequests.h"
#include "LiveWindowSource.h"

class CChannelNameEditDlg;
class CVideoColorDlg;
class QWidget;

class CLiveDeviceActions : public QObject {
  Q_OBJECT

 public:
  static constexpr int kResetType = 40;
  static constexpr int kResetChannel = -100;
  static constexpr int kResetBytes = 14;
  static constexpr int kChannelNamesType = 358;
  static constexpr int kChannelNamesBytes = 4096;
  static constexpr int kChannelNameBytes = 64;
  static constexpr int kVolumeTypeBase = 504;
  static constexpr int kVolumeBytes = 2564;
  // The device answered restore defaults by dropping the connection.
  static constexpr int kResetDroppedResult = -4;

  // page: parent of the dialogs; firstWindow: the page's first engine window.
  CLiveDeviceActions(QWidget* page, int firstWindow);
  ~CLiveDeviceActions() override;

  void setWindowSource(LiveWindowSource source) { m_window = std::move(source); }
  // The tool bar's volume record (kVolumeBytes), read when it is saved.
  void setVolumeSource(std::function<QByteArray()> source) { m_volume = std::move(source); }

  int pageIndex() const { return m_firstWindow / 64; }
  int volumeType() const { return kVolumeTypeBase + pageIndex(); }
  CChannelNameEditDlg* channelNameDialog() const { return m_nameDialog; }
  CVideoColorDlg* pictureDialog() const { return m_pictureDialog; }

 public slots:
  void onRebootDevice(int deviceId);
  void onResetConfig(int deviceId);
  void onSynDeviceTime(int deviceId);
  void onSyncDeviceTimeByGroup(int groupId);
  void onDevAlarmOut(int deviceId, int channel);
  void onTalk(int deviceId, int channel);
  void onRemoveDevice(int deviceId);
  void onRemoveGroup(int groupId);
  void onLoginDevice(int deviceId);
  void onLogoutDevice(int deviceId);
  void onNetDetect(int deviceId);
  void onConfig(int deviceId);
  void onEditChannelName(int deviceId, int channel);
  void onSaveValumeData();
  void onDealWithMenuFromWnd(int nType, int deviceId, int channel, int nCommand);
  void onPictureSettings(int deviceId, int channel);

  void onGetDevConfig(int deviceId, int channel, int type, const QByteArray& record, int size, int result);
  void onDeviceConfigSaved(int deviceId, int channel, int type, int result);

 private:
  bool confirm(const QString& title, const QString& text);
  bool deviceKnown(int deviceId);
  void renameAnswered(int deviceId, int channel, const QByteArray& record, int result);

  QPointer<QWidget> m_page;
  int m_firstWindow;
  LiveWindowSource m_window;
  std::function<QByteArray()> m_volume;
  DeviceConfigRequests m_requests;
  CChannelNameEditDlg* m_nameDialog = nullptr;
  CVideoColorDlg* m_pictureDialog = nullptr;
};
