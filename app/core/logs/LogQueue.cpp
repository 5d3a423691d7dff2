#include "core/logs/LogQueue.h"

#include <thread>

LogQueue::LogQueue() : m_head(new Node), m_tail(m_head.load()) {}

LogQueue::~LogQueue() {
  Node* node = m_tail;
  while (node) {
    Node* next = node->next.load(std::memory_order_acquire);
    delete node;
    node = next;
  }
}

bool LogQueue::push(const Kelm_LogInfo& record) {
  // Announce the push before looking at the flag; close sets the flag before
  // it counts the pushes inside, so one of the two always sees the other.
  m_inside.fetch_add(1);
  if (m_closed.load()) {
    m_inside.fetch_sub(1);
    return false;
  }
  Node* node = new Node;
  node->record = record;
  Node* previous = m_head.exchange(node, std::memory_order_acq_rel);
  previous->next.store(node, std::memory_order_release);
  m_inside.fetch_sub(1);
  return true;
}

void LogQueue::close() {
  m_closed.store(true);
  // A push inside is a copy and two stores away from done.
  while (m_inside.load() != 0) std::this_thread::yield();
}

size_t LogQueue::take(std::vector<Kelm_LogInfo>& out) {
  size_t taken = 0;
  Node* tail = m_tail;
  for (Node* next = tail->next.load(std::memory_order_acquire); next;
       next = tail->next.load(std::memory_order_acquire)) {
    out.push_back(next->record);
    delete tail;
    tail = next;
    ++taken;
  }
  m_tail = tail;
  return taken;
}
