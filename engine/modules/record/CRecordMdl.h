// The record module: the engine's scheduled local recording, run by three
// workers and no bus thread (the bus base only posts its notification).
//
//   disk check (loop, about once a second)
//     record disks of the client's settings --free space--> RecordDiskChoice
//     --> CRecordPlanSettings: record folder and recording-allowed flag
//     no room anywhere: the monitor facade stops the recordings (request 161)
//       and notification 12 tells the program that no disk has room
//     starts the plan scheduler (first folder set) and wakes the recycler (a
//       disk nearly full with overwriting on)
//   plan scheduler (a pass every 500 ms, work every fourth pass = 2 s)
//     while recording is allowed: the record-plan service's week plans of
//     its plan channels (checkPlanTime) or the client's window plans
//     (applyWindowPlans) against now --> the monitor facade's start and stop
//     of plan recordings (bus messages to the monitor module)
//   recycler (one long-lived worker, started at its first need, one round
//     per wake-up): the local record index deletes the oldest files of the
//     record disks. One thread for every round: its store connection is
//     opened once, not once per round
//
// The client type (Part of the data centre) decides which settings count:
// the client's [Record] settings with a reserve in MB and folder
// "Records/Local Records", or the record-plan service's [RecordPlan]
// settings (reloaded each check) with a reserve in GB and folder
// "Records/Record Plan".
//
// Ownership: the router creates and deletes the module. Threads:
// startRecordThread comes from the data centre's load thread,
// stopRecordThread and the destructor from the router's stop; the workers
// run on their own threads. Every wait ends at once when the module stops.
#pragma once

#include <QDateTime>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "KelmRecordFolders.h"
#include "KelmRecords.h"
#include "core/CMyThread.h"
#include "core/CProcessBase.h"
#include "core/IRecordModule.h"
#include "modules/record/RecordDiskChoice.h"

class IRecordingControl;

class CRecordMdl : public CProcessBase, public IRecordModule {
 public:
  // The pause after each disk check, and after one that found no disk
  // configured (nothing changes there until someone edits the settings).
  static constexpr std::chrono::milliseconds kDiskCheckPause{1000};
  static constexpr std::chrono::milliseconds kNoDiskPause{5000};
  // The plan scheduler looks at its stop flag every pass and works every
  // fourth pass: plans are minute-grained, 2 s is prompt enough.
  static constexpr std::chrono::milliseconds kSchedulerPass{500};
  static constexpr int kPassesPerRound = 4;
  static constexpr int kServiceClient = 1;
  static constexpr int kMbPerGb = 1024;
  static constexpr const char* kLocalFolderName = KELM_LOCAL_RECORD_FOLDER;
  static constexpr const char* kServiceFolderName = KELM_SERVICE_RECORD_FOLDER;

  // What the module reads and calls beside the record settings; each empty
  // function takes the engine's own (data centre, stores, system clock and
  // file systems). Tests put in their own and short intervals.
  struct Services {
    // The monitor facade, which starts and stops recordings.
    std::function<IRecordingControl*()> monitor;
    std::function<int()> clientType;
    // Rereads the record-plan service's settings (client type 1 only).
    std::function<void()> reloadServiceSettings;
    RecordDiskChoice::FreeSpace freeMb;
    // Local time for the plans.
    std::function<QDateTime()> now;
    // One recycling round; the number of files removed.
    std::function<int()> recycle;
    // The week plans of the record-plan service's plan channels.
    std::function<std::vector<Kelm_RecordPlanTime>()> servicePlans;
    std::chrono::milliseconds diskCheckPause = kDiskCheckPause;
    std::chrono::milliseconds noDiskPause = kNoDiskPause;
    std::chrono::milliseconds schedulerPass = kSchedulerPass;
  };

  explicit CRecordMdl(CProcessBase* router);
  CRecordMdl(CProcessBase* router, Services services);
  ~CRecordMdl() override;
  CRecordMdl(const CRecordMdl&) = delete;
  CRecordMdl& operator=(const CRecordMdl&) = delete;

  // IRecordModule: starts the disk check (once; later calls while it runs
  // change nothing); stops every worker and waits for the disk check.
  void startRecordThread() override;
  void stopRecordThread() override;

  bool schedulerRunning() const { return m_planWorker.isRunning(); }
  bool recyclerRunning() const { return m_recycleWorker.isRunning(); }

 private:
  static void diskCheckEntry(void* self) { static_cast<CRecordMdl*>(self)->CheckDiskProcess(); }
  static void planEntry(void* self) { static_cast<CRecordMdl*>(self)->RecordPlanProcess(); }
  static void recycleEntry(void* self) { static_cast<CRecordMdl*>(self)->RecycleProcess(); }

  void CheckDiskProcess();
  // One check; the pause that follows it.
  std::chrono::milliseconds checkDisksOnce(bool* sawDisks);
  void RecordPlanProcess();
  void RecycleProcess();
  void postDiskFull();
  void stopAllRecordings();
  bool isService() const;
  // Waits for the interval; false when the module is stopping.
  bool pause(std::chrono::milliseconds interval);
  // Asks the recycler for a round (started on first need); a round asked
  // while one runs follows it.
  void wakeRecycler();

  Services m_services;
  std::atomic<bool> m_stop{false};
  std::mutex m_wakeMutex;
  std::condition_variable m_wake;
  bool m_recycleWanted = false;  // guarded by m_wakeMutex
  CMyThread m_planWorker;
  CMyThread m_diskWorker;
  CMyThread m_recycleWorker;
};
