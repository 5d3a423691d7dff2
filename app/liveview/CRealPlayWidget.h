// A live-view page (page ids 2-5): the live device tree on the left, the
// display host's grid of 64 windows on the right over the live tool bar. The
// page owns the engine windows first .. first + 63 (first = (id - 2) x 64)
// and turns what the operator does in the three into facade calls: opening
// channels, devices and groups within the memory budget, drags and swaps,
// the tool bar's functions (maximize, close, close all, digital zoom, tour)
// and calling a saved view. The shell calls setWindowMode, getWindowMode and
// onTriggerFunction by name.
//
// The live tools (device, talk and PTZ actions, the save-view dialog) are not
// the page's: it hands them window-menu codes 7-14 through
// windowMenuCommand, function 1 through saveViewRequested, and exposes its
// tree panel, current play window and PTZ speed; a saved view's name comes
// back through onViewSaved.
//
// Threads: GUI thread only; the facade's signals arrive queued.
#pragma once

#include <QByteArray>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

#include "widgets/frames/CDropWidget.h"

class CDeviceTreeWidget;
class CDisplayWidget;
class CSystemState;
class CVToolBtnPanel;
class QMimeData;
class QTimer;
class QToolButton;

class CRealPlayWidget : public CDropWidget {
  Q_OBJECT

 public:
  // Windows of a page.
  static constexpr int kWindows = 64;
  static constexpr int kInitialSplit = 16;
  static constexpr int kPtzSpeed = 5;
  // Devices of a group open this far apart, so their logins' streams do not
  // all start at once.
  static constexpr int kGroupOpenSpacingMs = 100;
  // The engine answers a request at most this long after it; an unanswered
  // request is forgotten only after it.
  static constexpr int kRequestBufferLifetimeMs = 60000;

  CRealPlayWidget(QWidget* parent, int firstWndNo);
  ~CRealPlayWidget() override;

  Q_INVOKABLE int getWindowMode() const;
  Q_INVOKABLE void setWindowMode(int n);

  int firstWndNo() const { return m_firstWnd; }
  int pageIndex() const { return m_pageIndex; }
  int currentPlayWnd() const { return m_currentPlayWnd; }
  // The current play window; a window outside the page makes the first
  // current without touching the grid.
  void setCurrentPlayWnd(int wndNo);
  int ptzSpeed() const { return m_ptzSpeed; }
  void setPtzSpeed(int speed) { m_ptzSpeed = speed; }
  CDeviceTreeWidget* deviceTreeWidget() const { return m_deviceTree; }
  CDisplayWidget* displayWidget() const { return m_display; }
  CVToolBtnPanel* toolBar() const { return m_toolBar; }
  CSystemState* systemState() const { return m_systemState; }
  // Engine windows 0-63 that play (the automatic open's count).
  int getPlayWndNo() const;
  // Motion-record requests still waiting for their answer.
  int pendingMotionRequests() const;
  // Devices of a group open still waiting for their turn.
  int pendingGroupOpens() const { return int(m_groupQueue.size()); }

  // How a finished recording's folder is shown ("Browse"); the desktop's
  // file manager unless a test puts its own.
  static void setFolderOpener(std::function<void(const QString& folder)> opener);
  // How a drag starts (QDrag with the move action); tests take the data
  // instead, since a drag runs a loop of its own. The starter owns data.
  static void setDragStarter(std::function<void(QWidget* source, QMimeData* data)> starter);

 signals:
  void emitChangeWindowMode(int mode);
  void emitMaximizeWindow(bool on);
  void emitUpdateTourStatus(bool touring);
  void emitUpdateRangeStatus(bool on);
  void emitSelectDeviceChannel(int deviceId, int channel);
  void emitGotoFunctionWidget(int pageId);
  void emitUpdateRecordStatus(bool recording);
  void UpdateTalkStatus(long deviceId, int channel);
  void emitHideFunctionTool(bool hide);
  void emitUpdateAlarmStatus(bool on);
  void emitUpdateTourTaskList();
  // Hooks of the live tools: the tool bar's "save view" and the window
  // menu's device entries (codes 7-14).
  void saveViewRequested();
  void windowMenuCommand(int nType, long deviceId, int channel, int nCommand);

 public slots:
  Q_INVOKABLE void onTriggerFunction(int code);
  void onToggleDeviceTree();
  void onMaximizeWindow();
  void onNormalWindow();
  void onActiveWnd(int index);
  void onSelectChannel(long deviceId, int channel);
  void closeAllVideo(int firstWnd);
  void onChangeWndMode(int n);
  void onChangeFishMode(int wndNo, int mode);
  void onViewSaved(const QString& name);
  void onPlayView(int viewId);
  void onDragStart(long deviceId, int channel, int usage);
  void onFrameDragStart(int wndNo);
  void onDealWithMenuFromWnd(int nType, long deviceId, int channel, int nCommand);
  void onShowFishEyeEnable(int wndNo, long deviceId, int channel);

  // Preview control.
  void onRealPlay(long deviceId, int channel, int stream, int nSource);
  void onStopRealPlay(long deviceId, int channel);
  void onStopVideo(int wndNo);
  void onPlayDevice(long deviceId, int stream, int Type);
  void onPlayDevice(long deviceId, int stream) { onPlayDevice(deviceId, stream, 0); }
  void onStopDevice(long deviceId);
  void onAutoRealPlayByGroup(long groupId, int stream);
  void onAutoRealPlayDevice();
  void onAutoRealPlayDevice(long deviceId);
  void onOpenVideoByDrag(long deviceId, int channel, int wndNo);
  void onChangeWindow(int srcWndNo, int dstWndNo);
  void onCapture(int index);
  void onStartRecord(int index);
  void onStopRecord(int index);
  void onOpenSound(int index);
  void onCloseSound(int index);
  void onGetDevConfig(int deviceId, int channel, int type, const QByteArray& record, int size, int result);
  void onUpdateRecordStatus(long deviceId, int channel, int wndNo, bool recording);
  void onShowRecordFilePath(long deviceId, int channel, int wndNo, const QString& path);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // Windows from `from` on that channels of the device fill when the windows
  // playing other devices are passed over.
  int windowsSpanned(long deviceId, int from, int channels) const;
  // One motion-record request: the window whose outline it is for. The
  // engine's buffer is a scratch one (ReadScratch), never the page's: the
  // engine may write it back after the page is gone; the answer comes as the
  // facade's copy.
  struct MotionRequest {
    int wndNo = 0;
    qint64 sentMs = 0;
  };
  using MotionKey = std::tuple<int, int>;  // device, channel
  struct GroupOpen {
    long deviceId = 0;
    int stream = 0;
  };

  void buildLayout();
  void connectChildren();
  void connectFacade();
  void startTour();
  void stopTour();
  void startDrag(const char* format, const QByteArray& text);
  int chooseStream(int stream, int nSource) const;
  int workingSetMb() const;
  void requestMotionOutline(long deviceId, int channel, int wndNo);
  void dropStaleMotionRequests();
  void openNextGroupDevice();
  int motionRequestType() const;
  // Whether this page opens a device that logged in: the first live view
  // that exists (the lowest windows), never two pages.
  bool answersAutomaticOpen() const;

  int m_currentPlayWnd;
  const int m_firstWnd;
  int m_ptzSpeed = kPtzSpeed;
  const int m_pageIndex;
  CSystemState* m_systemState = nullptr;
  CDeviceTreeWidget* m_deviceTree = nullptr;
  CDisplayWidget* m_display = nullptr;
  CVToolBtnPanel* m_toolBar = nullptr;
  QToolButton* m_toggle = nullptr;
  std::map<MotionKey, std::deque<MotionRequest>> m_motionRequests;
  // A group open in progress: its devices still to open, one per tick.
  std::deque<GroupOpen> m_groupQueue;
  QTimer* m_groupTimer = nullptr;
};
