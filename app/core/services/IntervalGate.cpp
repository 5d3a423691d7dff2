#include "IntervalGate.h"

#include <QTimer>
#include <algorithm>

IntervalGate::IntervalGate(QObject* owner, std::chrono::milliseconds interval, std::function<void()> work)
    : m_timer(new QTimer(owner)), m_interval(interval) {
  m_timer->setSingleShot(true);
  QObject::connect(m_timer, &QTimer::timeout, owner, [this, work = std::move(work)] {
    m_lastRun.start();
    work();
  });
}

void IntervalGate::request() {
  if (m_timer->isActive()) return;
  using std::chrono::milliseconds;
  const milliseconds since(m_lastRun.isValid() ? m_lastRun.elapsed() : m_interval.count());
  m_timer->start(std::max(milliseconds(0), m_interval - since));
}

void IntervalGate::requestNow() { m_timer->start(0); }

void IntervalGate::ran() {
  m_timer->stop();
  m_lastRun.start();
}

bool IntervalGate::isDue() const { return m_timer->isActive(); }
