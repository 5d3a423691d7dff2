#include "plivex/ArrivalClock.h"

#include <algorithm>

namespace plivex {

int64_t ArrivalClock::due(int64_t index, int64_t arrivalNs, int64_t intervalNs, int64_t catchUpNs) {
  // A running number that went back belongs to a new stream.
  const bool restartHere =
      !m_started || index < m_startIndex || arrivalNs > m_startNs + (index - m_startIndex) * intervalNs;
  if (restartHere) {
    m_started = true;
    m_startNs = arrivalNs;
    m_startIndex = index;
  }
  const int64_t due = m_startNs + (index - m_startIndex) * intervalNs;
  const int64_t pull = std::clamp<int64_t>(due - arrivalNs, 0, std::max<int64_t>(0, catchUpNs));
  m_startNs -= pull;
  return due - pull;
}

}  // namespace plivex
