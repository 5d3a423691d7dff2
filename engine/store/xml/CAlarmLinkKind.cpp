/*
 * Keeps the policies of one alarm kind in a list and walks them by index. Lookup, update and
 * removal go through firstMatch, so with duplicates they act on the earliest one.
 */
#include "store/xml/CAlarmLinkKind.h"

int CAlarmLinkKind::firstMatch(uint32_t devId, int16_t channel) const {
  for (size_t i = 0; i < m_policies.size(); ++i)
    if (m_policies[i].DevID == devId && m_policies[i].Channel == channel) return int(i);
  return -1;
}

int CAlarmLinkKind::findPolicy(uint32_t devId, int16_t channel, AlarmLinkPolicy& out) const {
  const int i = firstMatch(devId, channel);
  if (i < 0) return -1;
  out = m_policies[size_t(i)];
  return 0;
}

bool CAlarmLinkKind::hasPolicy(uint32_t devId, int16_t channel) const {
  return firstMatch(devId, channel) >= 0;
}

int CAlarmLinkKind::addPolicy(const AlarmLinkPolicy& policy) {
  m_policies.push_back(policy);
  return 0;
}

// The matching fields are equal, so the policy keeps its position and stays findable.
int CAlarmLinkKind::updatePolicy(const AlarmLinkPolicy& policy) {
  const int i = firstMatch(policy.DevID, policy.Channel);
  if (i < 0) return -1;
  m_policies[size_t(i)] = policy;
  return 0;
}

int CAlarmLinkKind::removePolicy(uint32_t devId, int16_t channel) {
  const int i = firstMatch(devId, channel);
  if (i < 0) return -1;
  m_policies.erase(m_policies.begin() + i);
  // With the cursor at 2, removing index 0 shifts the next policy from 2 to 1, and the cursor
  // follows.
  if (m_cursor > size_t(i)) --m_cursor;  // the walk keeps its place
  return 0;
}

void CAlarmLinkKind::clearPolicies() {
  m_policies.clear();
  m_cursor = 0;
}

int CAlarmLinkKind::firstPolicy(AlarmLinkPolicy& out) {
  m_cursor = 0;
  return nextPolicy(out);
}

int CAlarmLinkKind::nextPolicy(AlarmLinkPolicy& out) {
  if (m_cursor >= m_policies.size()) return -1;
  out = m_policies[m_cursor++];
  return 0;
}

// Restarts the walk, as the old index means nothing in the new list.
int CAlarmLinkKind::copyFrom(const CAlarmLinkKind* other) {
  if (!other) return -1;
  if (other != this) {
    m_kind = other->m_kind;
    m_values = other->m_values;
    m_policies = other->m_policies;
    m_cursor = 0;
  }
  return 0;
}
