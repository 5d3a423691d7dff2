// Rows handed from the thread that reads them to the thread that writes
// them, in batches: a large export reads and writes at once, each on its
// own core, instead of one after the other. At most kBatchesInFlight full
// batches wait, so a slow disk holds the reader back rather than letting
// a million rows pile up in memory. Batches are reused, not reallocated.
//
// Threads: one reader (push, finish) and one writer (take). The writer
// takes until take() says the end: the reader never waits on a writer
// that has gone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

#include "KelmRecords.h"

class LogRowPipe {
 public:
  // A batch is large enough that the hand-over costs nothing per row and
  // small enough (about 190 KiB) to stay in the cache between the threads.
  static constexpr size_t kBatchRows = 512;
  static constexpr size_t kBatchesInFlight = 4;

  LogRowPipe();

  // Reader: one row; hands the batch over when it is full, waiting while
  // kBatchesInFlight batches are waiting already.
  void push(const Kelm_LogInfo& row);
  // Reader: hands over what is left; the writer's take() ends after it.
  void finish();

  // Writer: the next batch (replacing `batch`, whose room is given back);
  // false once the reader finished and every row was taken.
  bool take(std::vector<Kelm_LogInfo>& batch);

 private:
  void handOver();

  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<std::vector<Kelm_LogInfo>> m_full;   // under m_mutex
  std::vector<std::vector<Kelm_LogInfo>> m_free;  // under m_mutex
  bool m_finished = false;                        // under m_mutex
  std::vector<Kelm_LogInfo> m_filling;            // the reader's own
};
