// The logged-in user's local record index and window record plans, kept in
// storage.db of the user's folder.
//
//   ManualRecord  one row per finished record file written on this PC:
//                 window, device, channel, local start date, start and end
//                 (seconds since 1970), record type, size (KiB), the record
//                 disk it lies on (FileDriver), path, provider
//   Plan          one row per window that has a record plan
//
// The index answers the search for local recordings by channel and time
// range (an index on device, channel and start keeps it fast), gives local
// playback a file's time span, and names the oldest files of the record
// disks to recycle when they run short of space. The normal client recycles
// only manual recordings (type 4), the record-plan service every other type,
// so the two never delete each other's files.
//
// A record disk is a mount point or folder of the record settings; a file's
// disk is the longest of those folders that holds it, else the mount point
// of its volume.
//
// The window plans themselves live in CRecordPlanSettings; this store reads
// them at the start-up load and writes each change (an upsert by window, so
// every field of every plan is kept, whatever its first state was).
//
// One process-wide object (Instance/UnInstance through an explicit
// singleton; lease() for callers on engine threads that may run while the
// data centre shuts down). openFor() points it at a user's folder. Threads:
// any; statements go through the store base, which serialises writes.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <vector>

#include "KelmRecords.h"
#include "kelmbase/ExplicitSingleton.h"
#include "store/IWindowPlanStore.h"
#include "store/SqliteStore.h"

class CStorageManager : public SqliteStore, public IWindowPlanStore {
 public:
  using Lease = kelmbase::ExplicitSingleton<CStorageManager>::Lease;
  // Record type of a manual recording: the normal client recycles these.
  static constexpr int kManualRecordType = 4;
  // At most this many files are recycled per round.
  static constexpr int kRecycleBatch = 10;

  static CStorageManager* Instance();
  static CStorageManager* current();
  static Lease lease();
  static void UnInstance();

  // Points the store at storage.db in the folder (none for an empty folder)
  // and checks or creates its tables. clientType decides what recycling
  // deletes (1: the record-plan service).
  void openFor(const QString& userDataPath, int clientType);

  // ---- Record index
  // Indexes a finished file (device, channel, window, start, end, type,
  // size, path and provider of the entry). False when the row was not
  // written.
  bool insertRecordFile(const LocalRecordFileEntry& entry);
  // The files of a channel whose span touches [begin, end] (ends included),
  // of one record type (0: any), by start time; only files that still exist.
  // The number found.
  int queryRecordsByChannel(int deviceId, int channel, int64_t begin, int64_t end,
                            std::vector<LocalRecordFileEntry>& out, int recordType = 0);
  // The span of the channel's file that starts at start; false when none.
  bool findRecordEndTime(int deviceId, int channel, int64_t start, int64_t* startOut, int64_t* endOut);
  // The earliest indexed files on the disks, of the caller's types, at most
  // kRecycleBatch, whether their files exist or not. The number chosen.
  int selectOldestFiles(std::vector<LocalRecordFileEntry>& out, const QStringList& disks);
  // Forgets the rows of a path. False when the statement failed.
  bool deleteRecordFile(const QString& path);
  // One round of recycling on the record disks of the settings (the
  // service's disks for the record-plan service): deletes the chosen files
  // and their rows; a file that cannot be deleted keeps its row. The number
  // of rows removed.
  int removeOldestFiles();
  // The record disk a path lies on among disks, else its volume's root.
  static QString diskOf(const QString& path, const QStringList& disks);

  // ---- Window plans
  // Inserts or replaces the plan's row.
  bool updateWindowPlan(const WindowRecordPlan& plan) override;
  // Fills the record settings' window plans from the file; false when the
  // table could not be read.
  bool loadWindowPlans();

 private:
  friend class kelmbase::ExplicitSingleton<CStorageManager>;
  CStorageManager();
  ~CStorageManager() override = default;

  int typeRule() const;
  QStringList recordDisks() const;

  std::atomic<int> m_clientType{0};
};
