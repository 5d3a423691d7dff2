// A pinger for tests: answers from a table of reachable hosts and records
// every call, so no address but loopback is ever contacted. Any thread may
// use it. Install it with setPinger().
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QSet>

#include "core/util/Pinger.h"

namespace kelmtest {

class FakePinger : public IPinger {
 public:
  bool ping(const QByteArray& host, int timeoutMs) override {
    QMutexLocker lock(&m_mutex);
    m_calls.append(qMakePair(host, timeoutMs));
    return m_reachable.contains(host);
  }

  void setReachable(const QByteArray& host, bool reachable) {
    QMutexLocker lock(&m_mutex);
    if (reachable)
      m_reachable.insert(host);
    else
      m_reachable.remove(host);
  }

  // Hosts and time-outs of every call, in order.
  QList<QPair<QByteArray, int>> calls() const {
    QMutexLocker lock(&m_mutex);
    return m_calls;
  }

 private:
  mutable QMutex m_mutex;
  QSet<QByteArray> m_reachable;
  QList<QPair<QByteArray, int>> m_calls;
};

}  // namespace kelmtest
