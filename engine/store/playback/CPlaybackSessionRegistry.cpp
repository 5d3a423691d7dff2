#include "store/playback/CPlaybackSessionRegistry.h"

#include <limits>

namespace {
constexpr int kDone = 0;
constexpr int kUnknown = -1;

template <typename Map, typename Key>
int eraseFrom(std::mutex& mutex, Map& map, Key key) {
  std::lock_guard lock(mutex);
  return map.erase(key) ? kDone : kUnknown;
}
}  // namespace

CPlaybackSessionRegistry* CPlaybackSessionRegistry::Instance() {
  // Never deleted: module threads and the facade may still reach it while the
  // process ends, and it owns no thread or outside resource.
  static CPlaybackSessionRegistry* const registry = new CPlaybackSessionRegistry();
  return registry;
}

int32_t CPlaybackSessionRegistry::newHandle() {
  for (;;) {
    int32_t handle = m_nextHandle.fetch_add(1);
    if (handle < kFirstHandle || handle == std::numeric_limits<int32_t>::max()) {
      // Wrapped around: start the range again (another thread may do the same;
      // both then go on from kFirstHandle).
      m_nextHandle.store(kFirstHandle + 1);
      handle = kFirstHandle;
    }
    bool inUse = false;
    {
      std::lock_guard lock(m_fileMutex);
      inUse = m_files.count(handle) != 0;
    }
    if (!inUse) {
      std::lock_guard lock(m_timeMutex);
      inUse = m_times.count(handle) != 0;
    }
    if (!inUse) return handle;
  }
}

void CPlaybackSessionRegistry::addFileSession(const PlaybackFileRequest& request) {
  std::lock_guard lock(m_fileMutex);
  m_files[request.key] = request;
}

std::optional<PlaybackFileRequest> CPlaybackSessionRegistry::fileSession(int32_t key) const {
  std::lock_guard lock(m_fileMutex);
  const auto it = m_files.find(key);
  if (it == m_files.end()) return std::nullopt;
  return it->second;
}

bool CPlaybackSessionRegistry::updateFileSession(int32_t key,
                                                 const std::function<void(PlaybackFileRequest&)>& change) {
  std::lock_guard lock(m_fileMutex);
  const auto it = m_files.find(key);
  if (it == m_files.end()) return false;
  if (change) change(it->second);
  // The key is the table's: a change cannot move the record.
  it->second.key = key;
  return true;
}

int CPlaybackSessionRegistry::removeFileSession(int32_t key) { return eraseFrom(m_fileMutex, m_files, key); }

void CPlaybackSessionRegistry::addTimeDownload(const TimeRangeRequest& request) {
  std::lock_guard lock(m_timeMutex);
  m_times[request.handle] = request;
}

std::optional<TimeRangeRequest> CPlaybackSessionRegistry::timeDownload(int32_t handle) const {
  std::lock_guard lock(m_timeMutex);
  const auto it = m_times.find(handle);
  if (it == m_times.end()) return std::nullopt;
  return it->second;
}

int CPlaybackSessionRegistry::removeTimeDownload(int32_t handle) {
  return eraseFrom(m_timeMutex, m_times, handle);
}

int CPlaybackSessionRegistry::addSearchResult(SearchResultPage page) {
  std::lock_guard lock(m_searchMutex);
  int index = 0;
  // The map is ordered: the first gap in 0, 1, 2, ... is the free index.
  for (const auto& entry : m_searches) {
    if (entry.first != index) break;
    ++index;
  }
  m_searches.emplace(index, std::move(page));
  return index;
}

std::optional<SearchResultPage> CPlaybackSessionRegistry::searchResult(int index) const {
  std::lock_guard lock(m_searchMutex);
  const auto it = m_searches.find(index);
  if (it == m_searches.end()) return std::nullopt;
  return it->second;
}

int CPlaybackSessionRegistry::removeSearchResult(int index) {
  return eraseFrom(m_searchMutex, m_searches, index);
}

int CPlaybackSessionRegistry::removeSearchResultsInOrder() {
  std::lock_guard lock(m_searchMutex);
  int removed = 0;
  while (m_searches.erase(removed)) ++removed;
  return removed;
}

void CPlaybackSessionRegistry::addRecordQuery(int id, const RecordQueryContext& context) {
  std::lock_guard lock(m_queryMutex);
  m_queries[id] = context;
}

int CPlaybackSessionRegistry::recordQuery(int id, RecordQueryContext* out) const {
  if (!out) return kUnknown;
  std::lock_guard lock(m_queryMutex);
  const auto it = m_queries.find(id);
  if (it == m_queries.end()) return kUnknown;
  *out = it->second;
  return kDone;
}

int CPlaybackSessionRegistry::removeRecordQuery(int id) { return eraseFrom(m_queryMutex, m_queries, id); }

void CPlaybackSessionRegistry::clear() {
  {
    std::lock_guard lock(m_fileMutex);
    m_files.clear();
  }
  {
    std::lock_guard lock(m_timeMutex);
    m_times.clear();
  }
  {
    std::lock_guard lock(m_searchMutex);
    m_searches.clear();
  }
  std::lock_guard lock(m_queryMutex);
  m_queries.clear();
}
