// The load thread on its own: steps in order under the load lock, one more
// pass for a start during a pass, no step after the engine began to stop.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <string>
#include <vector>

#include "WaitFor.h"
#include "store/StartupLoader.h"

namespace {
// What the steps did, in order.
class Journal {
 public:
  void add(const std::string& entry) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(entry);
  }
  std::vector<std::string> entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_entries;
};

constexpr int kWaitMs = 20000;
}  // namespace

TEST(StartupLoaderTest, StepsRunInOrderUnderTheLoadLockThenTheFinish) {
  Journal journal;
  StartupLoader* self = nullptr;
  std::atomic<bool> lockHeld{true};
  StartupLoader loader(
      {[&] { journal.add("groups"); },
       [&] {
         journal.add("devices");
         // The load lock is held: nobody else can take it now.
         lockHeld = lockHeld && !self->loadLock().try_lock();
       }},
      [] { return true; }, [&] { journal.add("finished"); });
  self = &loader;
  loader.start();
  ASSERT_TRUE(loader.waitIdle(kWaitMs));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"groups", "devices", "finished"}));
  EXPECT_TRUE(lockHeld);
  std::unique_lock free(loader.loadLock(), std::try_to_lock);
  EXPECT_TRUE(free.owns_lock()) << "released after the pass";
}

// A start while a pass runs (a user switch during a load) gives exactly one
// more pass, however many starts came.
TEST(StartupLoaderTest, StartsDuringAPassGiveOneMorePass) {
  Journal journal;
  std::latch inFirstPass(1), released(1);
  std::atomic<int> passes{0};
  StartupLoader loader(
      {[&] {
        if (passes.fetch_add(1) == 0) {
          inFirstPass.count_down();
          released.wait();
        }
      }},
      [] { return true; }, [&] { journal.add("finished"); });
  loader.start();
  inFirstPass.wait();
  loader.start();
  loader.start();
  released.count_down();
  ASSERT_TRUE(kelmtest::waitFor([&] { return journal.entries().size() >= 2; }));
  ASSERT_TRUE(loader.waitIdle(kWaitMs));
  EXPECT_EQ(passes.load(), 2);
  EXPECT_EQ(journal.entries().size(), 2u);
}

// A pass that may not go on (a stopping engine) runs no further step, and
// still tells the program it has finished.
TEST(StartupLoaderTest, AStoppingEngineEndsThePass) {
  Journal journal;
  std::atomic<bool> running{true};
  StartupLoader loader(
      {[&] {
         journal.add("first");
         running = false;
       },
       [&] { journal.add("second"); }},
      [&] { return running.load(); }, [&] { journal.add("finished"); });
  loader.start();
  ASSERT_TRUE(loader.waitIdle(kWaitMs));
  EXPECT_EQ(journal.entries(), (std::vector<std::string>{"first", "finished"}));
}
