/*
 * Runs a message loop on each module's own thread. Senders append copies to the queue under its
 * mutex and wake the loop, which takes the front message, releases the lock and calls the handler.
 * The same mutex guards the handling flag, so waitUntilIdle sees queue and handler together. The
 * stop flag is tested before each message, so messages still queued at a stop are not handled.
 */
#include "core/CProcessBase.h"

#include "core/CoreLog.h"

// A router without a parent becomes its own parent, so postMessage without a target puts the
// message in its own queue.
CProcessBase::CProcessBase(CProcessBase* parent, bool router)
    : m_parent(router && !parent ? this : parent), m_router(router) {}

CProcessBase::~CProcessBase() {
  // A module is deleted only after its thread has ended; a still-running one
  // is stopped and waited for rather than deleted under its own feet.
  if (isRunning()) waitStopped();
  {
    std::lock_guard lock(m_queueMutex);
    m_queue.clear();
  }
  m_pending.clear();
  m_contexts.clear();
}

void CProcessBase::startThread(int priority) {
  (void)priority;
  start(QThread::InheritPriority);
}

// The stop flag is never cleared, so a module cannot be run again after this. A handler in
// progress is not interrupted; false means it is still running and waitStopped is needed before
// deletion.
bool CProcessBase::StopThread(int ms) {
  requestStop();
  if (!isRunning()) return true;
  if (wait(QDeadlineTimer(ms < 0 ? kDefaultStopWaitMs : ms))) return true;
  quit();
  qCWarning(lcCore) << "CProcessBase::StopThread: module still busy after"
                    << (ms < 0 ? kDefaultStopWaitMs : ms) << "ms";
  return false;
}

void CProcessBase::waitStopped() {
  requestStop();
  wait();
}

void CProcessBase::requestStop() {
  {
    // Under the queue's lock, so the loop cannot miss it between its look
    // at the flag and its wait.
    std::lock_guard lock(m_queueMutex);
    m_stop.store(true, std::memory_order_release);
  }
  m_queueWake.notify_all();
}

int CProcessBase::postMessage(ProcessMessage& message, CProcessBase* target) {
  if (!target) target = m_parent;
  if (!target) return -1;
  if (message.kind() == MessageKind::Request) {
    // The id is written into the caller's message. The request is stored as pending before it is
    // pushed, because the reply may arrive on another thread before pushMessage returns.
    message.seqId() = m_seqCounter.fetch_add(1) + 1;
    m_pending.put(message.seqId(), message);
  }
  target->pushMessage(message);
  return 0;
}

int CProcessBase::pushMessage(const ProcessMessage& message) {
  {
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back(message);
  }
  m_queueWake.notify_one();
  return 0;
}

// Source and destination are swapped: a request from 6 to 1 gets a reply from 1 to 6. Kind and
// result are set after the body is copied, so the reply's values stand.
void CProcessBase::buildReply(const ProcessMessage& request, ProcessMessage& reply, int result) {
  reply.body = request.body;
  reply.kind() = MessageKind::Reply;
  reply.result() = result;
  reply.source = request.destination;
  reply.destination = request.source;
}

int CProcessBase::saveContext(const ProcessMessage& message) {
  // The counter starts at 0, so the first id is 1.
  int id = m_contextCounter.fetch_add(1) + 1;
  m_contexts.put(id, message);
  return id;
}

int CProcessBase::takeContext(int id, ProcessMessage& out) { return m_contexts.take(id, out); }

int CProcessBase::takePending(int seqId, ProcessMessage& out) { return m_pending.take(seqId, out); }

size_t CProcessBase::queuedCount() const {
  std::lock_guard lock(m_queueMutex);
  return m_queue.size();
}

void CProcessBase::run() {
  while (!stopRequested()) {
    if (processOneMessage() == 1) {
      std::unique_lock lock(m_queueMutex);
      // pushMessage and requestStop notify under this lock: an idle module
      // sleeps until one of them, costing nothing while the site is quiet.
      m_queueWake.wait(lock, [this] { return !m_queue.empty() || stopRequested(); });
    }
  }
  m_idleWake.notify_all();  // a waitUntilIdle ends with the thread
}

int CProcessBase::processOneMessage() {
  ProcessMessage message;
  {
    std::lock_guard lock(m_queueMutex);
    if (m_queue.empty()) return 1;
    message = m_queue.front();
    m_queue.pop_front();
    // Set under the same lock as the removal; otherwise waitUntilIdle could find the queue empty
    // while this message is still to be handled.
    m_handling = true;
  }
  if (m_router)
    onRouteMessage(message);
  else
    handleByKind(message, true);
  {
    std::lock_guard lock(m_queueMutex);
    m_handling = false;
  }
  m_idleWake.notify_all();
  return 0;
}

// A module whose thread has not started, or has ended, counts as idle even with messages queued.
bool CProcessBase::waitUntilIdle(std::chrono::milliseconds bound) {
  std::unique_lock lock(m_queueMutex);
  return m_idleWake.wait_for(lock, bound,
                             [this] { return (m_queue.empty() && !m_handling) || !isRunning(); });
}

void CProcessBase::handleByKind(const ProcessMessage& message, bool replyToRequests) {
  switch (message.kind()) {
    case MessageKind::Request: {
      int r = onRequest(message);
      // A handler that returns 0 gets no automatic reply. Any other value goes back through the
      // parent, which routes it by its destination.
      if (r != 0 && replyToRequests && m_parent) {
        ProcessMessage reply;
        buildReply(message, reply, r);
        m_parent->pushMessage(reply);
      }
      break;
    }
    case MessageKind::Reply: {
      ProcessMessage request;
      // A reply whose request is not pending is dropped.
      if (takePending(message.seqId(), request) == 0) onReply(message, request);
      break;
    }
    case MessageKind::Notification: onNotify(message); break;
    default: break;
  }
}

int CProcessBase::onRouteMessage(const ProcessMessage&) { return 0; }
int CProcessBase::onRequest(const ProcessMessage&) { return 0; }
int CProcessBase::onNotify(const ProcessMessage&) { return 0; }
int CProcessBase::onReply(const ProcessMessage&, const ProcessMessage&) { return 0; }
