/*
 * Looks up, replaces and copies the kind records of one device channel, held in a map by kind
 * code.
 */
#include "store/xml/CAlarmLinkDevice.h"

CAlarmLinkKind* CAlarmLinkDevice::findKind(int16_t kind) {
  const auto it = m_kinds.find(kind);
  return it == m_kinds.end() ? nullptr : &it->second;
}

const CAlarmLinkKind* CAlarmLinkDevice::findKind(int16_t kind) const {
  const auto it = m_kinds.find(kind);
  return it == m_kinds.end() ? nullptr : &it->second;
}

// An existing record is reset in place, so earlier pointers to it see the defaults.
CAlarmLinkKind& CAlarmLinkDevice::addKind(int16_t kind) {
  return m_kinds.insert_or_assign(kind, CAlarmLinkKind(kind)).first->second;
}

int CAlarmLinkDevice::copyFrom(const CAlarmLinkDevice* other) {
  if (!other) return -1;
  if (other != this) *this = *other;
  return 0;
}
