// The table of prepared playbacks and downloads that the playback facade and
// the playback module share: file sessions (record-file playbacks and
// downloads) by key, time-range sessions by handle, the pages of the device
// record searches by index, and the record-query contexts by id.
//
// Threads: any. Each table has its own mutex, held only while a record is
// copied in or out or changed in place, and never two at once; no pointer
// into a table is ever handed out, so a reader can never see a record that
// another thread is erasing or changing.
//
// Lifetime: one for the process, created on first use and never deleted
// (it holds plain values only); the engine's stop sequence empties it.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "store/playback/PlaybackRequests.h"

class CPlaybackSessionRegistry {
 public:
  // Size of a record-query context.
  static constexpr size_t kRecordQuerySize = 300;
  using RecordQueryContext = std::array<uint8_t, kRecordQuerySize>;

  // Download and time-range handles start here: a file playback's key is its
  // window's id, and every window that can play has a decode channel, whose
  // index is below the pool's size (a few hundred); a handle from here on can
  // never be taken for a playback's key.
  static constexpr int32_t kFirstHandle = 0x10000;

  static CPlaybackSessionRegistry* Instance();

  // A new handle for a download or time-range session: never in use by a
  // file or time session, never below kFirstHandle; after the largest int it
  // starts again at kFirstHandle.
  int32_t newHandle();

  // ---- File sessions (key: window id or download handle) -----------------
  // Stores a copy under request.key, replacing any earlier request.
  void addFileSession(const PlaybackFileRequest& request);
  // A copy of the stored request; empty for an unknown key.
  std::optional<PlaybackFileRequest> fileSession(int32_t key) const;
  // Runs change on the stored request under the table's lock (change must
  // not call the registry); false for an unknown key.
  bool updateFileSession(int32_t key, const std::function<void(PlaybackFileRequest&)>& change);
  // 0 removed, -1 unknown key.
  int removeFileSession(int32_t key);

  // ---- Time-range sessions (key: handle) ---------------------------------
  void addTimeDownload(const TimeRangeRequest& request);
  std::optional<TimeRangeRequest> timeDownload(int32_t handle) const;
  int removeTimeDownload(int32_t handle);

  // ---- Record search pages -----------------------------------------------
  // Stores the page under the first free index (from 0) and returns it.
  int addSearchResult(SearchResultPage page);
  std::optional<SearchResultPage> searchResult(int index) const;
  // 0 removed, -1 unknown index.
  int removeSearchResult(int index);
  // Removes the pages from index 0 on up to the first missing one (the walk
  // of a new search owner); the number removed.
  int removeSearchResultsInOrder();

  // ---- Record-query contexts ---------------------------------------------
  void addRecordQuery(int id, const RecordQueryContext& context);
  // 0 and the context copied out; -1 for an unknown id or a null out.
  int recordQuery(int id, RecordQueryContext* out) const;
  int removeRecordQuery(int id);

  // Empties every table (the engine's stop sequence; tests).
  void clear();

 private:
  CPlaybackSessionRegistry() = default;

  mutable std::mutex m_fileMutex;
  std::map<int32_t, PlaybackFileRequest> m_files;
  mutable std::mutex m_timeMutex;
  std::map<int32_t, TimeRangeRequest> m_times;
  mutable std::mutex m_searchMutex;
  std::map<int, SearchResultPage> m_searches;
  mutable std::mutex m_queryMutex;
  std::map<int, RecordQueryContext> m_queries;

  std::atomic<int32_t> m_nextHandle{kFirstHandle};
};
