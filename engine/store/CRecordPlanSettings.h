// The record settings: the client's local recording settings (kept in the
// user's config.ini under [Record]), the record-plan service's settings
// ([RecordPlan] of data/users/<user>/config.ini), the disk check's state
// (a record disk is ready, the folder scheduled records go into), the window
// record plans of the client, and the test of a week plan against the clock.
//
//   [Record]     IsCover (false), LeaveSpace (MB, 5000), PackageTime (min, 30),
//                Disks (a list, see IniTextList)
//   [RecordPlan] DiskReserveSpace (GB, 5), FilePacketTime (min, 60),
//                OverWrite (true), AlarmRecordDelayTime (s, 10),
//                DiskNo (comma-separated)
// A missing or malformed value gives its default. A missing LeaveSpace keeps
// 5000 MB free: nothing may let recording fill a disk to the last byte.
//
// One process-wide object (Instance(), never released; the data centre's
// construction resets it). Threads: any. One mutex (the plan mutex) guards
// the values and the window-plan map; every method takes it for itself and
// hands out copies, so callers hold nothing while they call. Each window
// plan has its own mutex as well (WindowRecordPlanEntry).
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "KelmRecords.h"
#include "store/WindowRecordPlanEntry.h"

class IRecordingControl;

class CRecordPlanSettings {
 public:
  static constexpr int kDefaultLeaveSpaceMb = 5000;
  static constexpr int kDefaultPackageMinutes = 30;
  // A week plan period records when its type has this bit.
  static constexpr int kScheduledRecordBit = 4;

  struct ServiceSettings {
    int diskReserveSpace = 5;       // units of 1024 MB kept free on a record disk
    int filePacketTime = 60;        // minutes per record file
    bool overWrite = true;          // overwrite the oldest records when the disks are full
    int alarmRecordDelayTime = 10;  // seconds an alarm record runs on
    QStringList disks;
  };

  static CRecordPlanSettings* Instance();

  // Back to the values at creation; the window plans are dropped.
  void reset();

  // ---- Local recording settings
  // Reads [Record] of the file.
  void loadLocal(const QString& iniPath);
  // Stores the settings (disks beyond DiskCount ignored, each text up to its
  // zero) and writes them to [Record] of the file; false when the file could
  // not be written (memory holds the new values then).
  bool saveLocal(const QString& iniPath, const LocalRecordSettings& settings);
  LocalRecordSettings localSettings() const;
  // The record disks of the local settings (mount points or folders).
  QStringList localDisks() const;
  // Disk names longer than a record's field are left out of the record.
  static LocalRecordSettings toRecord(int leaveSpace, int packageTime, bool isCover,
                                      const QStringList& disks);

  // ---- Record-plan service settings
  // Reads [RecordPlan] of the file.
  void loadService(const QString& iniPath);
  ServiceSettings serviceSettings() const;

  // ---- The disk check's state
  bool diskReady() const;
  void setDiskReady(bool ready);
  QString recordFolder() const;
  void setRecordFolder(const QString& folder);

  // Starts the recording of the plan's device and channel into the record
  // folder when a period of today's block (Sunday is day 0) has the
  // scheduled-record bit and StartTime <= now < EndTime; stops it otherwise.
  // True when started.
  bool checkPlanTime(const Kelm_RecordPlanTime& plan, const QDateTime& now, IRecordingControl& control) const;

  // ---- Window plans
  // The plan of a window, or null.
  std::shared_ptr<WindowRecordPlanEntry> windowPlan(int window) const;
  // The plan of plan.Wnd: the existing one, or a new one holding plan.
  std::shared_ptr<WindowRecordPlanEntry> addWindowPlan(const WindowRecordPlan& plan);
  void clearWindowPlans();
  // Applies every window plan to now, only while a record disk is ready; the
  // number of windows started.
  int applyWindowPlans(const QDateTime& now, IRecordingControl& control) const;

 private:
  CRecordPlanSettings() = default;

  mutable std::mutex m_mutex;  // the plan mutex
  int m_leaveSpace = kDefaultLeaveSpaceMb;
  int m_packageTime = 0;
  bool m_isCover = false;
  QStringList m_disks;
  bool m_diskReady = false;
  QString m_recordFolder;
  ServiceSettings m_service;
  std::map<int, std::shared_ptr<WindowRecordPlanEntry>> m_windowPlans;
};
