#include "plivex/ArrivalClock.h"

namespace plivex {

int64_t ArrivalClock::due(int64_t index, int64_t arrivalNs, int64_t intervalNs) {
  // A running number that went back belongs to a new stream.
  const bool restartHere =
      !m_started || index < m_startIndex || arrivalNs > m_startNs + (index - m_startIndex) * intervalNs;
  if (restartHere) {
    m_started = true;
    m_startNs = arrivalNs;
    m_startIndex = index;
  }
  return m_startNs + (index - m_startIndex) * intervalNs;
}

}  // namespace plivex
