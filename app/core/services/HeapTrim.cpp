#include "HeapTrim.h"

#include <malloc.h>

#include <QThreadPool>
#include <QTimer>

HeapTrim::HeapTrim(QObject* owner, std::chrono::milliseconds quiet)
    : m_timer(new QTimer(owner)), m_done(std::make_shared<std::atomic<int>>(0)) {
  m_timer->setSingleShot(true);
  m_timer->setInterval(quiet);
  QObject::connect(m_timer, &QTimer::timeout, m_timer, [done = m_done] {
    QThreadPool::globalInstance()->start([done] {
      malloc_trim(0);
      ++*done;
    });
  });
}

void HeapTrim::request() { m_timer->start(); }
