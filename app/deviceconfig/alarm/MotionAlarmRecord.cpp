/*
 * Turns channel numbers into byte offsets of the motion alarm record and reads its sound list. The
 * offset functions do not see the record's size, so a caller tests for -1 and then checks that the
 * entry fits.
 */
#include "alarm/MotionAlarmRecord.h"

#include <algorithm>
#include <cstring>

#include "binding/RecordBytes.h"

namespace MotionAlarmRecord {
namespace {

// Entry 2 of the humanoid rules starts at 2732 + 1056 * 2 = 4844.
int entryAt(int base, int stride, int c) { return c >= 0 && c < kChannels ? base + stride * c : -1; }

}  // namespace

int channelIndex(int channel) {
  const int c = channel < 0 ? 0 : channel;
  return c < kChannels ? c : -1;
}

int humanoidRuleAt(int c) { return entryAt(kHumanoidRules, kHumanoidRuleBytes, c); }
int ruleAbilityAt(int c) { return entryAt(kRuleAbilities, kRuleAbilityBytes, c); }
int channelAbilityAt(int c) { return entryAt(kChannelAbilities, kChannelAbilityBytes, c); }
int faceEntryAt(int c) { return entryAt(kFaceEntries, kFaceEntryBytes, c); }
int faceLinkageAt(int c) {
  const int entry = faceEntryAt(c);
  // Tested before adding: -1 + 52 would give 51, which looks like a real offset.
  return entry < 0 ? -1 : entry + kFaceLinkage;
}

QVector<Sound> sounds(const char* record, int size) {
  QVector<Sound> out;
  if (!RecordBytes::fits(size, kSoundCount, 4)) return out;
  const int64_t stored = RecordBytes::readInt(record, size, kSoundCount, 4, true);
  // Clamped as 64 bits before the cast, so a negative count gives an empty list.
  const int count = int(std::clamp<int64_t>(stored, 0, kMaxSounds));
  for (int i = 0; i < count; ++i) {
    const int at = kSounds + kSoundBytes * i;
    if (!RecordBytes::fits(size, at, kSoundBytes)) break;
    const char* name = record + at + kSoundName;
    const size_t length = strnlen(name, kSoundNameBytes);
    out.append({int(RecordBytes::readInt(record, size, at, 4, true)),
                QString::fromLocal8Bit(name, qsizetype(length))});
  }
  return out;
}

}  // namespace MotionAlarmRecord
