// The device tree panel that pages embed: one CDeviceTree and, by usage, the
// record-plan buttons (9, 10) or the live view's "PTZ" button with its PTZ
// panel (0). It relays the tree's and the PTZ panel's signals as its own, so
// a page connects only to the panel, and it hands the page the channels the
// operator checked, as a list or as a stream of signals.
// GUI thread only.
#pragma once

#include <QFrame>
#include <QList>
#include <QPair>
#include <functional>

class CDeviceTree;
class CPtzCtrlPanel;
class QStandardItem;
class QToolButton;

class CDeviceTreeWidget : public QFrame {
  Q_OBJECT

 public:
  // A checked channel: (device id, channel).
  using Channel = QPair<int, int>;

  CDeviceTreeWidget(QWidget* parent, int treeUsage);

  CDeviceTree* tree() const { return m_tree; }
  CPtzCtrlPanel* ptzPanel() const { return m_ptz; }
  bool isPtzShown() const { return m_ptzShown; }

  // The checked channels in model order (rules in the source).
  QList<Channel> selectedChannels() const;
  bool isRecordPlanChannel(int deviceId, int channel) const;
  int recordPlanChannelCount() const;
  void selectDevice(int deviceId);

 public slots:
  void onGetSelectedChannels();
  void onGetSelectedChannels(bool& bSelectedChannel, QStandardItem* itemChild);
  void onChangeDeviceTreeStatue(int);
  void onSelectDeviceChannel(int deviceId, int channel);
  void onShowPtzWidget();
  void onSelectAllChannel();

 signals:
  void realPlay(int deviceId, int channel, int stream, int source);
  void stopRealPlay(int deviceId, int channel);
  void playDevice(int deviceId, int stream);
  void editChannelName(int deviceId, int channel);
  void stopDevice(int deviceId);
  void rebootDevice(int deviceId);
  void resetConfig(int deviceId);
  void synDeviceTime(int deviceId);
  void devAlarmOut(int deviceId, int channel);
  void syncDeviceTimeByGroup(int groupId);
  void talk(int deviceId, int channel);
  void removeGroup(int groupId);
  void channelSelected(int deviceId, int channel);
  void noticeHasSelectedChannels(bool has);
  void channelClicked(int deviceId, int channel);
  void dragStart(int deviceId, int channel, int usage);
  void autoRealPlayByGroup(int groupId, int stream);
  void loginDevice(int deviceId);
  void logoutDevice(int deviceId);
  void netDetect(int deviceId);
  void emitShowSubWidget();
  void emitDelDeviceFromRecordPlan();
  void emitAddDeviceToRecordPlan();
  void emitHideSubWidget();
  void ptzControl(int code, int value);
  void showPresetEditWidget();
  void showTourEditWidget();
  void startTour(bool start);
  // Declared for pages that connect to them; never emitted.
  void doubleClickedView(int);
  void addDeviceToRecordPlan(int deviceId, int channel, QString name);
  void cruiseControl(int code, int a, int b, int c);

 private:
  // Visits the checked channels below a group item (sub-groups included).
  void walkGroup(QStandardItem* group, const std::function<void(int, int)>& visit) const;
  void walkDevice(QStandardItem* device, const std::function<void(int, int)>& visit) const;
  int checkTreeType() const;
  void connectTree();

  CDeviceTree* m_tree;
  int m_usage;
  CPtzCtrlPanel* m_ptz = nullptr;
  bool m_ptzShown = false;
  QToolButton* m_titleButton;
};
