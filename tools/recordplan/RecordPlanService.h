// The record-plan service's course: it starts the engine in record-plan mode,
// logs the user in and, while it runs, lets the engine record the plan's
// channels; it ends on a stop request (RunStatus 7 written by the program) or
// on SIGTERM. Every step is written as the run state:
//   1 starting, 2 logging in, then 3 and the end on a refused login,
//   4 without the recording right (the engine is stopped first, so nothing
//   records; the service waits for its stop all the same), else 5;
//   on a stop: 6, the engine stops, 7. A stop request stored while the
//   service starts is never overwritten by its next state.
// The engine's calls are injected (the exports in the program, fakes in
// tests). Threads: run() on the caller's thread; requestStop() from any
// thread or a signal handler.
#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

class RunStatusFile;

class RecordPlanService {
 public:
  // The user right that allows recording.
  static constexpr int kRecordRight = 9;
  static constexpr int kServiceClientType = 1;
  static constexpr std::chrono::milliseconds kPollInterval{200};

  struct Engine {
    std::function<int(int clientType)> init;                                       // 0 when started
    std::function<int(const QByteArray& user, const QByteArray& password)> login;  // 1 when logged in
    std::function<int(int bit)> hasRight;  // 1 when the user has the right
    std::function<void()> uninit;
  };

  // Exit codes of run().
  enum Exit { Ended = 0, LoginRefused = 1, EngineFailed = 2 };

  RecordPlanService(Engine engine, RunStatusFile& status, std::chrono::milliseconds poll = kPollInterval);

  int run(const QString& user, const QString& password);
  // Async-signal-safe: only sets a flag that the poll reads.
  void requestStop() { m_stop.store(true); }

 private:
  void stop();
  // Stops the engine once; later calls do nothing.
  void uninitEngine();

  Engine m_engine;
  RunStatusFile& m_status;
  std::chrono::milliseconds m_poll;
  std::atomic<bool> m_stop{false};
  bool m_engineUp = false;  // run()'s thread only
};
