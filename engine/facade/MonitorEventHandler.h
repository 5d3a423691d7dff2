// The live-view facade's side of the delivery thread: the replies to its
// requests (152-154, 157, 158, 166, 170, 202, 286, 352, 353) and the
// monitor-related notifications (1, 3, 4, 6, 10, 11, 12, 35). Each updates
// the engine's window records and the data centre's channel tables and
// reports the program's events (category, event, words) in a fixed order.
//
// Threads: the delivery thread only. The events are valid during the call.
#pragma once

#include "KelmClient.h"
#include "core/ProcessMessage.h"
#include "facade/RecordFileIndexer.h"

class CMonitorHandle;
class IRecordPlanSlots;
class IRecordFileIndex;
class PlayWindowInfo;

class MonitorEventHandler {
 public:
  // The login state of a device that the user logged out (login module).
  static constexpr int kLoggedOutByUser = 4;
  // a5 of event (1, 4) for a device the user logged out.
  static constexpr int kUserLogoutMark = -10086;
  // Windows from here on are the monitor module's hidden windows: closing
  // them tells the program nothing, except for those from kFirstReportedHidden
  // and the TV wall's, whose display box repaints a window when its video closes.
  static constexpr int kFirstHiddenWindow = KELM_WND_TVWALL_FIRST;
  static constexpr int kFirstReportedHidden = KELM_WND_ALARM_PREVIEW_FIRST;
  static constexpr bool reportsClose(int window) {
    return window >= kFirstReportedHidden ||
           (window >= KELM_WND_TVWALL_FIRST && window <= KELM_WND_TVWALL_LAST);
  }
  // The client type of the record-plan service.
  static constexpr int kRecordPlanClient = 1;

  MonitorEventHandler(CMonitorHandle& facade, IRecordFileIndex* index, IRecordPlanSlots* planSlots);

  void onReply(const ClientEvent& request, const ClientEvent& reply);
  void onNotify(const ClientEvent& event);

 private:
  void windowClosed(const ClientEvent& request);
  void channelClosed(const ClientEvent& request);
  void deviceVideosClosed(const ClientEvent& request);
  void manualRecordChanged(const ClientEvent& request);
  void snapshotTaken(const ClientEvent& request, const ClientEvent& reply);

  void deviceStatus(const ClientEvent& event);
  void startPlanPreviews(int device);
  void connectionLost(int device, int lostHandle);
  void openResult(const ClientEvent& event);
  void recordFile(const ClientEvent& event);

  CMonitorHandle& m_facade;
  IRecordPlanSlots* m_planSlots;
  RecordFileIndexer m_indexer;
};
