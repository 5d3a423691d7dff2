// The motion alarm record (configuration type 47, 255,584 bytes): a front
// block for the requested channel (offer bytes, counts, region grid, the
// motion linkage block), then per-channel arrays for 64 channels (humanoid
// rules, rule and channel abilities, face entries with their own linkage
// block) and the device's list of alarm sounds. The smart alert page, its
// advanced dialog and the motion detection page share this layout.
//
// Plain functions over bytes; any thread.
#pragma once

#include <QString>
#include <QVector>

namespace MotionAlarmRecord {

constexpr int kType = 47;
constexpr int kSize = 255584;

// Front block.
constexpr int kSupportPhoneReport = 0;
constexpr int kSupportRecord = 1;
constexpr int kSupportSnapshot = 2;
constexpr int kSupportFtp = 3;
constexpr int kSupportPtz = 4;
constexpr int kSupportWriteLog = 5;
constexpr int kSupportHumanoid = 6;
constexpr int kSupportChannelAbility = 7;
constexpr int kSupportHumanoidRule = 8;
constexpr int kSupportFaceDetect = 9;
constexpr int kSupportSoundPlayType = 10;
constexpr int kChannelCount = 12;
constexpr int kChannelCount2 = 16;
constexpr int kAlarmOutCount = 20;
constexpr int kRegionRows = 24;
constexpr int kRegionCols = 28;
constexpr int kEnable = 32;
constexpr int kSensitivity = 36;  // 1 (lowest) .. 6 (highest)
constexpr int kRegionMask = 40;   // uint32 per grid row, bit j = column j
constexpr int kRegionMaskRows = 32;
constexpr int kLinkage = 168;
constexpr int kRegionValid = 2728;

// Per-channel arrays, entry c at base + stride * c.
constexpr int kChannels = 64;
constexpr int kHumanoidRules = 2732;
constexpr int kHumanoidRuleBytes = 1056;
constexpr int kRuleAbilities = 70316;
constexpr int kRuleAbilityBytes = 36;
constexpr int kChannelAbilities = 72620;
constexpr int kChannelAbilityBytes = 3;
constexpr int kAbilityHumanoid = 0;  // in a channel's ability entry
constexpr int kAbilityAlarmLight = 1;
constexpr int kFaceEntries = 72812;
constexpr int kFaceEntryBytes = 2612;
constexpr int kFaceLinkage = 52;  // in a face entry

// The sound list.
constexpr int kSoundCount = 239980;
constexpr int kSounds = 239984;
constexpr int kSoundBytes = 156;
constexpr int kSoundName = 4;
constexpr int kSoundNameBytes = 152;
constexpr int kMaxSounds = 100;

// The per-channel arrays' index of a channel: the device itself (-1)
// stands for channel 0; -1 for a channel past the 64 entries, which has
// none.
int channelIndex(int channel);
// Where entry c of an array starts (-1 outside the 64 entries).
int humanoidRuleAt(int c);
int ruleAbilityAt(int c);
int channelAbilityAt(int c);
int faceEntryAt(int c);
int faceLinkageAt(int c);

struct Sound {
  int id = 0;
  QString name;
};
// The device's sounds in order: the stored count held to 0..100, each name
// read within its 152 bytes (local 8-bit code page) whether or not it ends
// in a terminator. A record shorter than the list gives what fits.
QVector<Sound> sounds(const char* record, int size);

}  // namespace MotionAlarmRecord
