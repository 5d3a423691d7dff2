// When a live picture is due while a port smooths its pictures (a fluency
// level): the pictures keep the spacing of their arrival.
//
// The clock starts at a picture's arrival, and picture n after it is due n
// frame intervals later. A picture that arrives after its time moves the
// clock later by as much, so the pictures of a burst that follows wait for
// their times instead of flashing past. A picture that has to wait pulls the
// clock earlier by at most a small step, so the delay a late picture left
// wears off again over the next pictures. The time the decoder takes never
// adds delay: a picture whose data came on time is due at its arrival and is
// shown as soon as it is decoded. Not thread-safe (the decode thread's).
#pragma once

#include <cstdint>

namespace plivex {

class ArrivalClock {
 public:
  // The monotonic time (ns) at which picture `index` (a running number) is
  // due, given its arrival, the time between pictures and how much earlier
  // at most a waiting picture pulls the clock.
  int64_t due(int64_t index, int64_t arrivalNs, int64_t intervalNs, int64_t catchUpNs);
  // The next picture is due at its arrival (after a pause, a change of
  // speed, or when the port showed its backlog at once).
  void restart() { m_started = false; }

 private:
  bool m_started = false;
  int64_t m_startNs = 0;
  int64_t m_startIndex = 0;
};

}  // namespace plivex
