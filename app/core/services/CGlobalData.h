// The program's run-time facts shared by the pages and the facade: which
// device channel plays in which live window, which previews to reopen when
// their device connects (from preview.xml), which to reconnect after a drop,
// the per-device talk state, the open live pages with their window counts,
// and the folder of the alarm sounds.
//
// Threads: GUI thread only (pages, the shell and the facade's slots, which
// receive engine events as queued signals). Records are held and returned by
// value. One instance per process (Instance/UnInstance).
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <map>
#include <optional>
#include <vector>

#include "core/services/WindowPlayInfo.h"

class IDeviceDirectory;
class ILivePages;

class CGlobalData : public QObject {
  Q_OBJECT

 public:
  static CGlobalData* Instance();
  static void UnInstance();

  CGlobalData() = default;

  QString soundPath() const { return m_soundPath; }
  void setSoundPath(const QString& path) { m_soundPath = path; }
  bool isResumePreview() const { return m_resumePreview; }
  void setResumePreview(bool on) { m_resumePreview = on; }
  // Monitor pages 0-3 (page ids 2-5); other indexes read false / 0 and are
  // ignored by the setters.
  bool isPageOpened(int page) const;
  void setPageOpened(int page, bool open);
  int pageWndCount(int page) const;
  void setPageWndCount(int page, int count);
  int talkDevice() const { return m_talkDevice; }
  void setTalkDevice(int device) { m_talkDevice = device; }
  int talkChannel() const { return m_talkChannel; }
  void setTalkChannel(int channel) { m_talkChannel = channel; }

  // Play list (no duplicate check: the facade first removes the window's
  // old entry).
  void addPlayInfo(int device, int channel, int window, int stream, bool record, bool audio);
  std::optional<WindowPlayInfo> playInfoByChannel(int device, int channel) const;
  std::optional<WindowPlayInfo> playInfoByWnd(int window) const;
  void removePlayInfoByWnd(int window);
  void removePlayInfoByChannel(int device, int channel);
  void removePlayInfoByDevice(int device);
  std::vector<WindowPlayInfo> playInfoList() const { return m_playList; }

  // Resume list: takeResumeInfo removes and returns the first entry of the
  // device and channel.
  void addResumeInfo(int device, int channel, int window, int stream, bool record, bool audio);
  std::optional<ResumeInfo> takeResumeInfo(int device, int channel);
  std::vector<ResumeInfo> resumeInfoList() const { return m_resumeList; }

  // Reconnect list: findReconnectInfo leaves the entry in place.
  void addReconnectInfo(const ReconnectInfo& info);
  std::optional<ReconnectInfo> findReconnectInfo(int device, int channel) const;
  void removeReconnectInfo(int device, int channel);

  // Talk states: a device keeps its first state.
  void addDeviceTalkState(const DeviceTalkState& state);
  // Removes the device's talk state and every play-list entry of it.
  void removeDevice(int device);
  DeviceTalkState* deviceTalkState(int device);
  // Device ids with a talk state, ascending (the devices the program knows).
  std::vector<int> knownDevices() const;

  // Writes the device list of every known device, ascending by id, to path
  // (DeviceListExport); false when the file could not be written.
  bool exportDeviceXml(const QString& path, IDeviceDirectory& directory) const;

  // Writes preview.xml into the user's folder (open pages, their counts and
  // playing windows). False when it could not be written.
  bool savePreview(const QString& userFolder) const;
  // Reads preview.xml of the user's folder: selects each saved page, sets its
  // window count and registers its windows as resume entries. A malformed
  // file or element is reported (logged) and skipped. Returns the number of
  // resume entries added.
  int loadPreview(const QString& userFolder, ILivePages& pages);
  // The start-up tour on monitor page 1.
  static void startAutoTour(ILivePages& pages);
  // The start-up pages, monitor page 1 last so it ends current.
  static void createFunctionPages(ILivePages& pages);

 private:
  static bool validPage(int page) { return page >= 0 && page < kMonitorPageCount; }

  QString m_soundPath;
  bool m_resumePreview = false;
  std::array<bool, kMonitorPageCount> m_pageOpen{};
  std::array<int, kMonitorPageCount> m_pageWndCount{};
  int m_talkDevice = -1;
  int m_talkChannel = -1;
  std::vector<WindowPlayInfo> m_playList;
  std::vector<ResumeInfo> m_resumeList;
  std::vector<ReconnectInfo> m_reconnectList;
  std::map<int, DeviceTalkState> m_talkStates;
};
