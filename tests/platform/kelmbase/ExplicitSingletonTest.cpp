/*
 * Checks the life of an object kept by an ExplicitSingleton: instance() creates it through a
 * factory on first use, release() deletes it, and a later instance() creates a new one. A lease
 * keeps the object alive for its holder, so release() on another thread waits for it, while
 * release() on the holding thread is refused. Tracked objects log their creation and deletion in a
 * journal, from which the tests read what happened and in which order.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "WaitFor.h"
#include "kelmbase/ExplicitSingleton.h"

using kelmbase::ExplicitSingleton;
using namespace std::chrono_literals;

namespace {

// Writes its creation and deletion into a shared journal.
struct Tracked {
  // Keeps a reference, so the journal must outlive the object; the tests declare it before the
  // holder for that reason. The journal has no lock.
  Tracked(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {
    m_journal.push_back("create " + m_name);
  }
  ~Tracked() {
    m_alive = false;
    m_journal.push_back("delete " + m_name);
  }
  bool alive() const { return m_alive; }

  std::vector<std::string>& m_journal;
  std::string m_name;
  // Atomic because lease holders read it on other threads than the one that deletes the object.
  std::atomic<bool> m_alive{true};
};

}  // namespace

TEST(ExplicitSingleton, CreatesOnceAndAgainAfterRelease) {
  std::vector<std::string> journal;
  ExplicitSingleton<Tracked> holder;
  EXPECT_EQ(holder.current(), nullptr);
  EXPECT_FALSE(holder.lease());
  Tracked* first = holder.instance([&] { return new Tracked(journal, "a"); });
  // The factory for "b" must not run while "a" exists; the journal compared at the end has no
  // entry for it.
  EXPECT_EQ(holder.instance([&] { return new Tracked(journal, "b"); }), first);
  EXPECT_EQ(holder.current(), first);
  EXPECT_EQ(holder.lease().get(), first);
  EXPECT_TRUE(holder.release());
  EXPECT_EQ(holder.current(), nullptr);
  EXPECT_TRUE(holder.release()) << "releasing nothing is harmless";
  holder.instance([&] { return new Tracked(journal, "c"); });
  EXPECT_TRUE(holder.release());
  EXPECT_EQ(journal, (std::vector<std::string>{"create a", "delete a", "create c", "delete c"}));
}

TEST(ExplicitSingleton, ObjectsGoInTheOrderOfTheReleaseCallsNotOfCreation) {
  std::vector<std::string> journal;
  ExplicitSingleton<Tracked> core, store, writer;
  core.instance([&] { return new Tracked(journal, "core"); });
  store.instance([&] { return new Tracked(journal, "store"); });
  writer.instance([&] { return new Tracked(journal, "writer"); });
  // Drops the three creation entries, so that only the order of deletion is compared.
  journal.clear();
  store.release();
  core.release();
  writer.release();
  EXPECT_EQ(journal, (std::vector<std::string>{"delete store", "delete core", "delete writer"}));
}

TEST(ExplicitSingleton, ReleaseWaitsForALeaseAndNewLeasesSeeNothing) {
  std::vector<std::string> journal;
  ExplicitSingleton<Tracked> holder;
  Tracked* object = holder.instance([&] { return new Tracked(journal, "a"); });
  std::promise<void> leased, done;
  std::atomic<bool> aliveAtEnd{false};
  std::thread user([&] {
    auto lease = holder.lease();
    // The two promises fix the order: release() is not called before the lease exists, and the
    // lease is not given up before the checks below are made.
    leased.set_value();
    done.get_future().wait();
    aliveAtEnd = lease->alive();
  });
  leased.get_future().wait();
  auto released = std::async(std::launch::async, [&] { return holder.release(); });
  // A null current() shows that the release has begun. Without this wait the next check could run
  // before it and still obtain a lease.
  ASSERT_TRUE(kelmtest::waitFor([&] { return holder.current() == nullptr; }));
  EXPECT_FALSE(holder.lease()) << "a release in progress hands out nothing";
  EXPECT_EQ(released.wait_for(20ms), std::future_status::timeout) << "the lease keeps the object";
  // The raw pointer may be used here only because the other thread still holds its lease.
  EXPECT_TRUE(object->alive());
  done.set_value();
  EXPECT_TRUE(released.get());
  user.join();
  EXPECT_TRUE(aliveAtEnd.load());
}

TEST(ExplicitSingleton, AThreadHoldingALeaseCannotReleaseUnderItself) {
  std::vector<std::string> journal;
  ExplicitSingleton<Tracked> holder;
  holder.instance([&] { return new Tracked(journal, "a"); });
  {
    auto lease = holder.lease();
    // Waiting would never end, since the lease is this thread's own. The refusal must leave the
    // object usable, and the release after the scope succeeds.
    EXPECT_FALSE(holder.release());
    EXPECT_TRUE(lease->alive());
  }
  EXPECT_TRUE(holder.release());
}

TEST(ExplicitSingleton, LeasesFromManyThreadsNeverSeeAFreedObject) {
  // ASan turns any use after the release into a failure.
  std::vector<std::string> journal;
  ExplicitSingleton<Tracked> holder;
  std::atomic<bool> stop{false};
  std::atomic<int> uses{0};
  std::vector<std::thread> users;
  for (int i = 0; i < 4; ++i)
    users.emplace_back([&] {
      while (!stop) {
        // Empty between a release and the next creation; the loop then simply tries again.
        if (auto lease = holder.lease()) {
          EXPECT_TRUE(lease->alive());
          ++uses;
        }
      }
    });
  // Creation and deletion happen on this thread only, so the journal needs no lock.
  for (int round = 0; round < 200; ++round) {
    holder.instance([&] { return new Tracked(journal, std::to_string(round)); });
    std::this_thread::yield();
    ASSERT_TRUE(holder.release());
  }
  stop = true;
  for (auto& t : users) t.join();
  // Each of the 200 rounds leaves one "create" and one "delete", hence 400 entries.
  EXPECT_EQ(journal.size(), 400u);
}
