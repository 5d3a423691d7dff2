/*
 * Records what the simulated camera received, as lists and counters that server threads add to and
 * tests read. One mutex guards every member, and each call locks it for itself, so two getters
 * called in turn may show different moments. The list getters return copies, which a test can walk
 * while new entries arrive.
 */
#include "SimReceivedLog.h"

namespace onvifsim {

void SimReceivedLog::addAction(const std::string& action) {
  std::lock_guard lock(m_mutex);
  m_actions.push_back(action);
}

void SimReceivedLog::addAuthFailure() {
  std::lock_guard lock(m_mutex);
  ++m_authFailures;
}

void SimReceivedLog::addPtz(const PtzRecord& record) {
  std::lock_guard lock(m_mutex);
  m_ptz.push_back(record);
}

void SimReceivedLog::addTime(const TimeRecord& record) {
  std::lock_guard lock(m_mutex);
  m_times.push_back(record);
}

void SimReceivedLog::addReboot() {
  std::lock_guard lock(m_mutex);
  ++m_reboots;
}

void SimReceivedLog::addSubscription(bool subscribe) {
  std::lock_guard lock(m_mutex);
  // The conditional picks the counter itself, not its value, so the increment lands in the member:
  // true counts a subscription, false an unsubscription.
  ++(subscribe ? m_subscriptions : m_unsubscriptions);
}

void SimReceivedLog::addProbe() {
  std::lock_guard lock(m_mutex);
  ++m_probes;
}

std::vector<std::string> SimReceivedLog::actions() const {
  std::lock_guard lock(m_mutex);
  return m_actions;
}

int SimReceivedLog::authFailures() const {
  std::lock_guard lock(m_mutex);
  return m_authFailures;
}

std::vector<PtzRecord> SimReceivedLog::ptz() const {
  std::lock_guard lock(m_mutex);
  return m_ptz;
}

std::vector<TimeRecord> SimReceivedLog::times() const {
  std::lock_guard lock(m_mutex);
  return m_times;
}

int SimReceivedLog::reboots() const {
  std::lock_guard lock(m_mutex);
  return m_reboots;
}

int SimReceivedLog::subscriptions() const {
  std::lock_guard lock(m_mutex);
  return m_subscriptions;
}

int SimReceivedLog::unsubscriptions() const {
  std::lock_guard lock(m_mutex);
  return m_unsubscriptions;
}

int SimReceivedLog::probes() const {
  std::lock_guard lock(m_mutex);
  return m_probes;
}

}  // namespace onvifsim
