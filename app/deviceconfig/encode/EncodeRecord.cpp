/*
 * Turns a channel number into a byte offset inside one raw encode record and reads or writes the
 * fields there. The small accessors pass the record's size to RecordBytes, and the lookups build
 * on them. Which area a channel falls in depends on counts stored in the record itself, so an
 * offset holds only for the record it was computed from.
 */
#include "EncodeRecord.h"

#include <cstring>

#include "binding/RecordBytes.h"

int32_t EncodeRecord::word(const char* record, int size, int offset) {
  return int32_t(RecordBytes::readInt(record, size, offset, 4, true));
}

uint8_t EncodeRecord::byte(const char* record, int size, int offset) {
  return uint8_t(RecordBytes::readInt(record, size, offset, 1, false));
}

void EncodeRecord::setWord(char* record, int size, int offset, int32_t value) {
  RecordBytes::writeInt(record, size, offset, 4, value);
}

void EncodeRecord::setByte(char* record, int size, int offset, uint8_t value) {
  RecordBytes::writeInt(record, size, offset, 1, value);
}

// A digital count of 0 keeps even channels past the local count local.
bool EncodeRecord::digital(const char* record, int size, int channel) {
  return channel >= word(record, size, kLocalChannelCount) && word(record, size, kDigitalChannelCount) != 0;
}

int EncodeRecord::settingsOf(const char* record, int size, int channel) {
  if (channel == -1) channel = 0;
  if (channel < 0 || channel >= kChannels) return -1;
  int at = 0;
  if (!digital(record, size, channel)) {
    at = kLocalStreams + channel * kSettingsBytes;
  } else {
    // A local count below 0 (a damaged record) names no digital channel.
    const int d = channel - word(record, size, kLocalChannelCount);
    if (d < 0 || d >= kChannels) return -1;
    // With 4 local channels, channel 6 gives d = 2: its block starts 2 * 64 * 396 = 50688 bytes
    // into the area, its own entry 792 bytes further.
    const int block = kDigitalStreams + d * kChannels * kSettingsBytes;
    const int own = block + d * kSettingsBytes;
    at = byte(record, size, own + kMainFormat + kVideoEnable) == 1 ? own : block;
  }
  return RecordBytes::fits(size, at, kSettingsBytes) ? at : -1;
}

// Unlike settingsOf, this stays on the channel's own entry when its main stream is off, so the two
// offsets can differ.
int EncodeRecord::requestSlotOf(const char* record, int size, int channel) {
  if (channel == -1) channel = 0;
  if (channel < 0 || channel >= kChannels || !digital(record, size, channel)) return -1;
  const int d = channel - word(record, size, kLocalChannelCount);
  if (d < 0 || d >= kChannels) return -1;
  const int at = kDigitalStreams + d * kChannels * kSettingsBytes + d * kSettingsBytes;
  return RecordBytes::fits(size, at, kSettingsBytes) ? at : -1;
}

bool EncodeRecord::ntsc(const char* record, int size, int channel) {
  if (word(record, size, kLocalChannelCount) > 0) return word(record, size, kVideoStandard) != 0;
  if (channel < 0) channel = 0;
  if (channel >= kChannels) return false;
  return word(record, size, kChannelVideoStandard + channel * kChannelVideoStandardStride) != 0;
}

bool EncodeRecord::digitalOffered(const char* record, int size, int channel, int analogChannels) {
  const int d = channel - analogChannels;
  if (d < 0 || d >= kChannels || channel >= kChannels) return false;
  // Status and connection blocks go by d, the encodable byte by the full channel number: channel 6
  // after 4 analog channels uses block 2 and byte 0x2E.
  const int text = kStatusBase + d * kStatusStride + kStatusText;
  if (RecordBytes::readText(record, size, text, kStatusTextBytes) != QLatin1String("Connected")) return false;
  if (word(record, size, kConnectBase + d * kConnectStride + kConnectMode) != 0) return false;
  return int8_t(byte(record, size, kChannelEncodable + channel)) != 0;
}
