// A pinger for tests: answers from a table of reachable hosts and records
// every call. Any thread may use it.
#pragma once

#include <QList>
#include <QMutex>
#include <QPair>
#include <QSet>

#include "core/util/Pinger.h"

class CFakePinger : public IPinger {
 public:
  bool ping(const QByteArray& host, int timeoutMs) override;

  void setReachable(const QByteArray& host, bool reachable);
  // Hosts and time-outs of every call, in order.
  QList<QPair<QByteArray, int>> calls() const;

 private:
  mutable QMutex m_mutex;
  QSet<QByteArray> m_reachable;
  QList<QPair<QByteArray, int>> m_calls;
};
