// The load of the logged-in user's stores, on a thread of its own.
//
// A pass runs the steps in order while holding the load lock (the group and
// device list exports take it too, so they see nothing or complete lists,
// and a user switch takes it, so no step reads a folder that is being
// swapped), then runs the finishing step outside it. A start during a pass
// asks for one more pass, so a switch of user during a load is not lost.
//
// Threads: start, stop and waitIdle from any thread; the steps run on the
// load thread, a QThread so that stores may open their per-thread Qt SQL
// connections there. stop() makes a pass leave between two steps and waits
// for the thread: the thread is never deleted while it runs.
#pragma once

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class StartupLoader {
 public:
  using Step = std::function<void()>;

  // mayGoOn is asked before each step; a pass that it stops still finishes.
  StartupLoader(std::vector<Step> steps, std::function<bool()> mayGoOn, Step finished);
  ~StartupLoader();
  StartupLoader(const StartupLoader&) = delete;
  StartupLoader& operator=(const StartupLoader&) = delete;

  // Starts a pass, or asks a running one for one more.
  void start();
  // Ends a running pass between two steps and waits for the thread.
  void stop();
  // Waits until no pass runs; false after timeoutMs.
  bool waitIdle(int timeoutMs);

  // Held for each pass's steps.
  std::mutex& loadLock() { return m_loadLock; }

 private:
  void run();
  void pass();

  const std::vector<Step> m_steps;
  const std::function<bool()> m_mayGoOn;
  const Step m_finished;

  std::mutex m_loadLock;

  std::mutex m_stateMutex;  // guards the two flags below
  std::condition_variable m_idle;
  bool m_loading = false;
  bool m_anotherPass = false;
  std::atomic<bool> m_stop{false};

  std::mutex m_threadMutex;
  std::unique_ptr<QThread> m_thread;
};
