// A channel's alarm settings as the cache keeps them. The full record is
// 3,352 bytes, almost all of it eleven 256-byte sound-file fields that are
// nearly always empty; a large user has tens of thousands of channels, and
// touching that much fresh memory made the start-up load several times
// slower than reading the rows. Kept here: the fixed words of every entry
// byte for byte, and each sound-file field without its trailing zero bytes,
// so unpack() gives back exactly the record that was packed.
//
// A value type; no thread rules of its own.
#pragma once

#include <QByteArray>
#include <array>
#include <cstddef>

#include "KelmRecords.h"

class PackedChannelAlarms {
 public:
  PackedChannelAlarms() = default;
  explicit PackedChannelAlarms(const ChannelAlarmSettings& settings);

  ChannelAlarmSettings unpack() const;

 private:
  // Every word of an entry before its sound-file field.
  static constexpr size_t kFixedBytes = offsetof(AlarmTypeSetting, SoundFile);
  using Fixed = std::array<char, kFixedBytes>;

  int32_t m_deviceId = 0;
  int32_t m_channel = 0;
  std::array<Fixed, KELM_ALARM_TYPE_COUNT> m_fixed{};
  std::array<QByteArray, KELM_ALARM_TYPE_COUNT> m_soundFiles;
};
