// Record search over the device SDK.
//
// FindRecordFile hands each search to a pool of at most 64 worker threads and
// returns at once; a search that finds every worker busy waits in the pool's
// queue instead of being dropped. A worker asks the SDK page by page (the SDK
// returns at most 64 files per call; the next call continues after the 64th
// file's end) and hands each page to the search's own callback on the
// worker's thread. The pages come from the device, so the search goes on only
// while the next page's begin moves forward and does not pass the asked end,
// and for at most kMaxSearchPages pages: a device whose page ends repeat,
// alternate or run on for ever cannot keep a worker busy. Callbacks:
//   count > 0  one page of items (more may follow)
//   0          nothing found (last call)
//   -1         the search failed (last call; earlier pages may have come)
//   -2         the end of a search that delivered pages
// stop() ends queued and running searches at their next page (each still gets
// its last call) and waits for the workers; the owner calls it before the
// SDK's clean-up.
#pragma once

#include <atomic>
#include <functional>

#include "device/DeviceConnectionTypes.h"
#include "device/connection/BoundedWorkerPool.h"
#include "vornet/KestoRecords.h"

class JorixRecordSearch {
 public:
  static constexpr int kMaxRunningSearches = 64;
  static constexpr int kSdkPageFiles = 64;
  static constexpr int kPageTimeoutMs = 5000;
  // A month of one-minute files of one channel is about 700 pages; a search
  // that needs more than this is a device that does not stop, and it ends
  // with the pages it has delivered.
  static constexpr int kMaxSearchPages = 1024;
  // Bounds of the caller's page capacity (entries per SDK call).
  static constexpr int kMinPageCapacity = kSdkPageFiles;
  static constexpr int kMaxPageCapacity = 4096;

  // Record types searched as intelligent-analysis files.
  static constexpr int kIntelligentType = 6;
  static constexpr int kIntelligentPictureType = 14;
  static constexpr int kIntelligentFileType = 18;
  static constexpr int kPictureFileTypeOffset = 3;

  JorixRecordSearch();
  ~JorixRecordSearch();

  // Starts a search; 0. The callback is called at least once.
  int start(const RecordQuery& query, RecordSearchCallback callback, void* user);
  void stop();

  // The SDK search condition of a query.
  static SdkFindCondition condition(const RecordQuery& query);
  // The record type of a found file: by the first tag in its name, else the query's type.
  static int recordTypeOf(const char* fileName, size_t size, bool picture, int queryType);
  static void toItem(const SdkFileRecord& file, int recordType, RecordFileItem& out);
  // Seconds since 1970 as local date and time, and back into the SDK's words.
  static void toLocalWords(int32_t seconds, int32_t (&words)[6]);

  // One page as the SDK gives it: fills at most capacity files and their
  // count; the SDK's result (<= 0 failed).
  using PageSource =
      std::function<int(const SdkFindCondition& condition, SdkFileRecord* files, int capacity, int* count)>;

  // One whole search on the calling thread (what a worker runs), from the
  // SDK or from the given page source (tests).
  static void run(const RecordQuery& query, RecordSearchCallback callback, void* user,
                  const std::atomic<bool>& stopping);
  static void run(const RecordQuery& query, RecordSearchCallback callback, void* user,
                  const std::atomic<bool>& stopping, const PageSource& pages);
  // After a full page: moves the condition's begin to the page's last end
  // and tells whether another page is wanted (the begin moved forward and
  // has not passed the asked end).
  static bool advance(SdkFindCondition& condition, const SdkDateTime& lastEnd);

 private:
  BoundedWorkerPool m_pool{kMaxRunningSearches};
  std::atomic<bool> m_stopping{false};
};
