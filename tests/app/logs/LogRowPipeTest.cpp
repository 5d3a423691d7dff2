// Rows through the pipe between the reading and the writing thread: every
// row arrives once and in order, whether none, part of a batch, exactly a
// batch or many more than the pipe holds at once.
#include <thread>
#include <vector>

#include "LogRowPipe.h"
#include "gtest/gtest.h"

namespace {

TEST(LogRowPipe, EveryRowArrivesOnceInOrderWhateverTheCount) {
  const size_t counts[] = {0, 1, LogRowPipe::kBatchRows - 1, LogRowPipe::kBatchRows,
                           LogRowPipe::kBatchRows * LogRowPipe::kBatchesInFlight * 3 + 7};
  for (const size_t count : counts) {
    SCOPED_TRACE(count);
    LogRowPipe pipe;
    std::thread reader([&] {
      for (size_t i = 0; i < count; ++i) {
        Kelm_LogInfo row{};
        row.RowID = int(i);
        pipe.push(row);
      }
      pipe.finish();
    });
    std::vector<int> ids;
    std::vector<Kelm_LogInfo> batch;
    size_t batches = 0;
    while (pipe.take(batch)) {
      ++batches;
      EXPECT_LE(batch.size(), LogRowPipe::kBatchRows);
      EXPECT_FALSE(batch.empty());
      for (const Kelm_LogInfo& row : batch) ids.push_back(row.RowID);
    }
    reader.join();
    ASSERT_EQ(ids.size(), count);
    for (size_t i = 0; i < count; ++i) ASSERT_EQ(ids[i], int(i));
    EXPECT_EQ(batches, (count + LogRowPipe::kBatchRows - 1) / LogRowPipe::kBatchRows);
    EXPECT_FALSE(pipe.take(batch)) << "the end stays the end";
  }
}

}  // namespace
