#include "facade/CAlarmHandle.h"

#include <chrono>

#include "core/CClientCore.h"
#include "core/EngineVocabulary.h"
#include "kelmbase/ExplicitSingleton.h"

namespace {
kelmbase::ExplicitSingleton<CAlarmHandle> g_handle;
}  // namespace

CAlarmHandle* CAlarmHandle::Instance() {
  return g_handle.instance([] { return new CAlarmHandle(); });
}

CAlarmHandle* CAlarmHandle::current() { return g_handle.current(); }

void CAlarmHandle::UnInstance() { g_handle.release(); }

CAlarmHandle::CAlarmHandle() { start(QThread::InheritPriority); }

CAlarmHandle::~CAlarmHandle() {
  stop(-1);
  std::lock_guard lock(m_mutex);
  m_queue.clear();
}

ClientEvent CAlarmHandle::alarmEvent(const ClientEvent& n) {
  ClientEvent e;
  e.code() = BusCode::AlarmEvent;
  e.kind() = MessageKind::Notification;
  e.word(4) = n.word(4);    // channel
  e.word(5) = n.word(5);    // alarm type
  e.word(11) = n.word(11);  // device
  e.word(12) = n.word(12);  // time of the alarm
  e.word(13) = n.word(6);   // alarm state
  return e;
}

bool CAlarmHandle::stop(int ms) {
  {
    std::lock_guard lock(m_mutex);
    m_queue.clear();
    m_stop = true;
  }
  m_wake.notify_all();
  if (QThread::currentThread() == this) return false;
  return ms < 0 ? wait() : wait(QDeadlineTimer(ms));
}

void CAlarmHandle::onReply(const ClientEvent& request, const ClientEvent& reply) {
  (void)request;
  (void)reply;
}

void CAlarmHandle::onNotify(const ClientEvent& event) {
  {
    std::lock_guard lock(m_mutex);
    if (m_stop.load()) return;
    if (m_queue.size() >= kMaxQueued) {
      m_drops.drop();
      return;
    }
    m_queue.push_back(event);
  }
  m_wake.notify_one();
}

size_t CAlarmHandle::queued() const {
  std::lock_guard lock(m_mutex);
  return m_queue.size();
}

void CAlarmHandle::run() {
  while (!m_stop.load()) {
    ClientEvent message;
    {
      std::unique_lock lock(m_mutex);
      // onNotify and stop notify under this lock: nothing to look at until then.
      m_wake.wait(lock, [this] { return !m_queue.empty() || m_stop.load(); });
      if (m_queue.empty()) continue;
      message = m_queue.front();
      m_queue.pop_front();
    }
    if (message.code() != BusCode::DeviceAlarm) continue;  // only alarms become events
    if (auto core = CClientCore::lease()) core->addEvent(alarmEvent(message));
  }
}
