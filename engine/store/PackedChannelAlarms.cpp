/*
 * The constructor splits each alarm entry into its leading fixed bytes and a trimmed sound-file
 * field; unpack() joins them again.
 */
#include "store/PackedChannelAlarms.h"

#include <cstring>

PackedChannelAlarms::PackedChannelAlarms(const ChannelAlarmSettings& settings)
    : m_deviceId(settings.DevID), m_channel(settings.Channel) {
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    const AlarmTypeSetting& a = settings.Settings[t];
    std::memcpy(m_fixed[t].data(), &a, kFixedBytes);
    // Scanning from the end keeps zero bytes inside the name: "a.wav" gives used = 5.
    qsizetype used = qsizetype(sizeof a.SoundFile);
    while (used > 0 && a.SoundFile[used - 1] == '\0') --used;
    if (used > 0) m_soundFiles[t] = QByteArray(a.SoundFile, used);
  }
}

ChannelAlarmSettings PackedChannelAlarms::unpack() const {
  ChannelAlarmSettings c;
  // This zeroing restores the trimmed tails; the copies below write only kept bytes.
  std::memset(&c, 0, sizeof c);
  c.DevID = m_deviceId;
  c.Channel = m_channel;
  for (int t = 0; t < KELM_ALARM_TYPE_COUNT; ++t) {
    AlarmTypeSetting& a = c.Settings[t];
    std::memcpy(&a, m_fixed[t].data(), kFixedBytes);
    std::memcpy(a.SoundFile, m_soundFiles[t].constData(), size_t(m_soundFiles[t].size()));
  }
  return c;
}
