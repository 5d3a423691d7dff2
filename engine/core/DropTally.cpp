/*
 * Counts refused entries without a lock.
 */
#include "core/DropTally.h"

#include "core/CoreLog.h"

void DropTally::drop() {
  const uint64_t n = m_count.fetch_add(1) + 1;
  // True only for powers of two: 4 & 3 is 0, but 6 & 5 is 4.
  if ((n & (n - 1)) == 0)
    qCWarning(lcCore) << "DropTally:" << m_name << "is full;" << n << "entries dropped so far";
}
