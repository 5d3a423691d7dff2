// The link settings of one alarm kind on one channel: what the client does
// when that alarm arrives (record, map, capture, sound) and the further
// channels it shows (policies, in insertion order, duplicates allowed).
//
// Threads: none of its own; the alarm-link store's owner guards it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "store/xml/AlarmLinkRecords.h"

class CAlarmLinkKind {
 public:
  static constexpr int16_t kDefaultTimeBefore = 10;
  static constexpr int16_t kDefaultTimeAfter = 60;

  // The six values of the record, beside its kind code.
  struct Values {
    int16_t Emap = 0;
    int16_t Capture = 0;
    int16_t Sound = 0;
    int16_t AlarmRecord = 0;
    int16_t TimeBefore = kDefaultTimeBefore;
    int16_t TimeAfter = kDefaultTimeAfter;

    bool operator==(const Values&) const = default;
  };

  explicit CAlarmLinkKind(int16_t kind = 0) : m_kind(kind) {}

  int16_t kind() const { return m_kind; }
  const Values& values() const { return m_values; }
  Values& values() { return m_values; }
  const std::vector<AlarmLinkPolicy>& policies() const { return m_policies; }

  // 0 and a copy of the first policy of that device channel, else -1.
  int findPolicy(uint32_t devId, int16_t channel, AlarmLinkPolicy& out) const;
  bool hasPolicy(uint32_t devId, int16_t channel) const;
  // Appends without a duplicate check; 0.
  int addPolicy(const AlarmLinkPolicy& policy);
  // Overwrites the first policy of the same device channel: 0, or -1.
  int updatePolicy(const AlarmLinkPolicy& policy);
  // Removes the first policy of that device channel: 0, or -1.
  int removePolicy(uint32_t devId, int16_t channel);
  void clearPolicies();
  // The walk of the policies: 0 and a copy, -1 when empty or at the end.
  int firstPolicy(AlarmLinkPolicy& out);
  int nextPolicy(AlarmLinkPolicy& out);
  // Whether the record has no policy.
  bool isEmpty() const { return m_policies.empty(); }

  // Takes the other's kind, values and policies: 0, or -1 for none.
  int copyFrom(const CAlarmLinkKind* other);
  std::unique_ptr<CAlarmLinkKind> clone() const { return std::make_unique<CAlarmLinkKind>(*this); }

  bool operator==(const CAlarmLinkKind& other) const {
    return m_kind == other.m_kind && m_values == other.m_values && m_policies == other.m_policies;
  }

 private:
  int firstMatch(uint32_t devId, int16_t channel) const;

  int16_t m_kind;
  Values m_values;
  std::vector<AlarmLinkPolicy> m_policies;
  size_t m_cursor = 0;  // next policy of the walk
};
