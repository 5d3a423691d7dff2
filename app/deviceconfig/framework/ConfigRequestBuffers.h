// The memory behind the configuration reads in flight.
//
// The engine may write a read's answer into the buffer it was given until
// that answer is delivered, so a page's own record is never handed to it:
// every read gets a buffer of its own here, kept until its answer arrives
// (oldest first per device, channel and type), until the engine can no
// longer write it, or until the facade - and with it the engine - goes. Pages receive the answer as a copy on
// the GUI thread. GUI thread only.
#pragma once

#include <QObject>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

class ConfigRequestBuffers : public QObject {
  Q_OBJECT

 public:
  using Key = std::tuple<long, int, int>;  // device, channel, type
  // Reads of one key in flight before a further one is refused (the engine
  // answers in order; more only means a device that stopped answering).
  static constexpr size_t kMaxPerKey = 4;
  // The engine writes a late answer into the caller's buffer for at most 30 s
  // after the call; twice that leaves a wide margin before a buffer whose
  // answer never came is dropped.
  static constexpr std::chrono::seconds kEngineWriteWindow{60};
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // The buffers of the facade's lifetime (a child of the facade).
  static ConfigRequestBuffers* forFacade();
  explicit ConfigRequestBuffers(QObject* parent = nullptr, Clock clock = &std::chrono::steady_clock::now);

  // A zeroed buffer of size bytes for a new read, or null when kMaxPerKey
  // reads of the key are in flight already.
  char* acquire(const Key& key, int size);
  // The oldest buffer of the key goes (its answer arrived or its call failed).
  void release(const Key& key);
  size_t inFlight(const Key& key) const;
  size_t totalInFlight() const;

 private:
  struct Buffer {
    std::chrono::steady_clock::time_point since;
    std::unique_ptr<std::vector<char>> bytes;
  };
  void dropExpired();

  Clock m_clock;
  std::map<Key, std::deque<Buffer>> m_buffers;
};
