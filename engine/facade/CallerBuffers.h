// The caller's memory behind an asynchronous request.
//
// Exports such as Kelm_Client_GetDeviceConfig return at once; a module fills
// or reads the caller's buffer later and answers with a notification. The
// caller keeps its buffer until that answer, but a caller that gives up
// waiting (its own time-out) frees it. So the engine never works on the
// caller's memory after the export returned: the request's word carries the
// handle (HandleTable) of an engine-owned copy of the buffer, the module
// reads and writes that copy (at most the request's size), and the facade,
// on the delivery thread, copies a read's answer back into the caller's
// buffer only while the caller still waits (kCallerWait since the export).
// Later the caller's memory is left alone and the event points at the copy
// instead, valid during the callback like every event payload.
//
// A block goes when its answer has been reported (answer / releaseOldest),
// when no answer came within kUnansweredLifetime (longer than any module
// handler runs with its device time-outs), or with the facade at engine
// stop, after the modules have stopped.
//
// Threads: stage on the export threads, answer and release on the delivery
// thread; one mutex guards the table and the copy back.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class CallerBuffers {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;
  // How long a caller keeps its buffer for the answer.
  static constexpr std::chrono::seconds kCallerWait{30};
  // A block whose answer has not come by then is released.
  static constexpr std::chrono::minutes kUnansweredLifetime{10};
  // The largest buffer staged (the biggest configuration record is 3.9 MB).
  static constexpr int64_t kMaxBytes = 16 * 1024 * 1024;

  // What a block answers to: the request's code and three of its words, so
  // an answer that carries no handle can release the block of its request.
  struct Tag {
    int32_t code = 0, device = 0, a = 0, b = 0;
    bool operator==(const Tag&) const = default;
  };

  // The copy an answer reports; the block lives as long as this value.
  struct Answer {
    void* pointer = nullptr;  // the caller's buffer when written back, else the copy
    std::shared_ptr<std::vector<char>> block;
  };

  explicit CallerBuffers(Clock clock = &std::chrono::steady_clock::now);
  ~CallerBuffers();
  CallerBuffers(const CallerBuffers&) = delete;
  CallerBuffers& operator=(const CallerBuffers&) = delete;

  // Copies size bytes of the caller's buffer into a new block; the block's
  // handle, or 0 for a null buffer or a size outside 1..kMaxBytes. A
  // writeBack block is copied back into the caller's buffer by answer().
  int32_t stage(void* caller, int64_t size, bool writeBack, Tag tag);
  int32_t stage(void* caller, int64_t size, bool writeBack);
  // Registers the caller's own pointer for a request whose record size the
  // facade cannot know (it depends on the request's values); the module
  // works on the caller's memory as the caller's contract says. The handle
  // goes like a block's (answer, releaseOldest, the lifetime, the owner), so
  // handles of answered or forgotten requests do not pile up.
  int32_t lend(void* caller, Tag tag);
  // The answer with this handle: ends the block's request (the Answer keeps
  // the bytes). A handle that is not a staged block is looked up in the
  // handle table (a module's own block); 0 or unknown gives a null pointer.
  Answer answer(int32_t handle);
  // Ends the oldest request with this tag (answers without a handle).
  void releaseOldest(const Tag& tag);

  size_t size() const;

 private:
  struct Slot {
    void* caller = nullptr;
    bool writeBack = false;
    Tag tag;
    std::chrono::steady_clock::time_point staged;
    std::shared_ptr<std::vector<char>> block;  // null for a lent pointer
  };
  void dropStale();
  void forget(std::map<int32_t, Slot>::iterator it);

  Clock m_clock;
  mutable std::mutex m_mutex;
  std::map<int32_t, Slot> m_slots;
};
