// The alarm-link entry of one device channel: at most one CAlarmLinkKind per
// alarm kind code.
//
// Threads: none of its own; the alarm-link store's owner guards it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "store/xml/CAlarmLinkKind.h"

class CAlarmLinkDevice {
 public:
  CAlarmLinkDevice(uint32_t devId = 0, int16_t channel = 0, int16_t channelType = 0)
      : m_devId(devId), m_channel(channel), m_channelType(channelType) {}

  uint32_t DevID() const { return m_devId; }
  int16_t Channel() const { return m_channel; }
  int16_t ChannelType() const { return m_channelType; }
  const std::map<int16_t, CAlarmLinkKind>& kinds() const { return m_kinds; }

  // The record of a kind code, or null; valid until the entry changes.
  CAlarmLinkKind* findKind(int16_t kind);
  const CAlarmLinkKind* findKind(int16_t kind) const;
  bool hasKind(int16_t kind) const { return m_kinds.count(kind) != 0; }
  // A new record with the defaults, replacing one of the same code.
  CAlarmLinkKind& addKind(int16_t kind);
  // 0, or -1 when the code has no record.
  int removeKind(int16_t kind) { return m_kinds.erase(kind) ? 0 : -1; }
  void clearKinds() { m_kinds.clear(); }

  // Takes the other's ids and copies of its records: 0, or -1 for none.
  int copyFrom(const CAlarmLinkDevice* other);
  std::unique_ptr<CAlarmLinkDevice> clone() const { return std::make_unique<CAlarmLinkDevice>(*this); }

  bool operator==(const CAlarmLinkDevice& other) const {
    return m_devId == other.m_devId && m_channel == other.m_channel && m_channelType == other.m_channelType &&
           m_kinds == other.m_kinds;
  }

 private:
  uint32_t m_devId;
  int16_t m_channel;
  int16_t m_channelType;
  std::map<int16_t, CAlarmLinkKind> m_kinds;
};
