#include "core/util/CFakePinger.h"

bool CFakePinger::ping(const QByteArray& host, int timeoutMs) {
  QMutexLocker lock(&m_mutex);
  m_calls.append(qMakePair(host, timeoutMs));
  return m_reachable.contains(host);
}

void CFakePinger::setReachable(const QByteArray& host, bool reachable) {
  QMutexLocker lock(&m_mutex);
  if (reachable)
    m_reachable.insert(host);
  else
    m_reachable.remove(host);
}

QList<QPair<QByteArray, int>> CFakePinger::calls() const {
  QMutexLocker lock(&m_mutex);
  return m_calls;
}
