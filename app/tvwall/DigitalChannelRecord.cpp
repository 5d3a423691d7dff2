/*
 * Reads and fills the fixed-layout byte record that describes a decoder's digital channels, and
 * picks window splits. An entry has its flags, a selection counted from 1 and a row of source
 * slots; bind writes one source into the first slot, and labelFor turns an entry into what is
 * shown for it. Both check the record pointer and the entry number before touching any bytes.
 */
#include "tvwall/DigitalChannelRecord.h"

#include <cstdint>
#include <cstring>

namespace DigitalChannelRecord {

namespace {

// Copying the bytes avoids a misaligned read, since a field may start at any offset. The value is
// in the machine's own byte order.
int32_t readInt(const unsigned char* at) {
  int32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void writeInt(unsigned char* at, int32_t value) { std::memcpy(at, &value, sizeof value); }

// A text field read no further than its width, terminated or not.
QString fieldText(const unsigned char* at, int width) {
  const char* text = reinterpret_cast<const char*>(at);
  return QString::fromUtf8(text, qsizetype(qstrnlen(text, size_t(width))));
}

// Copies a device record's text into a field, cut to leave the terminator.
void putText(unsigned char* at, const char* text, size_t textField, int width) {
  const size_t length = qstrnlen(text, textField);
  // No terminator is written, so the field must already be zeroed, as bind does. A longer text is
  // cut to width - 1 bytes.
  std::memcpy(at, text, std::min(length, size_t(width - 1)));
}

}  // namespace

QString boundText(const QString& address, qint64 channel) {
  return address + QLatin1Char(':') + QString::number(channel);
}

Label labelFor(const unsigned char* record, int index, int analog) {
  Label label;
  if (index < analog) {
    label.kind = LabelKind::Analog;
    return label;
  }
  // Analog channels come first in the index: with 4 of them, index 6 is digital entry 2.
  const int k = index - analog;
  if (!record || k < 0 || k >= kEntries) return label;
  const unsigned char* entry = record + entryOffset(k);
  const bool enabled = entry[kEnabled] != 0;
  const int32_t mode = readInt(entry + kMode);
  // Read as unsigned, a negative selection becomes a huge number and fails the same upper check as
  // one that is too large.
  const uint32_t selected = uint32_t(readInt(entry + kSelected));
  if (enabled && mode == 0) {
    label.kind = LabelKind::NotConfigured;
    // Only the 32 slots exist; any other selection shows as not configured.
    if (selected < 1 || selected > uint32_t(kSlots)) return label;
    const unsigned char* slot = record + slotOffset(k, int(selected) - 1);
    const QString address = fieldText(slot + kSlotAddress, kTextField);
    if (address.isEmpty()) return label;
    label.kind = LabelKind::Bound;
    label.address = address;
    // The record counts channels from 0 and the label from 1. Widening before the addition keeps
    // the largest stored value from overflowing.
    label.channel = qint64(readInt(slot + kSlotChannel)) + 1;
    return label;
  }
  if (enabled && selected != 0) label.kind = LabelKind::TourConfigured;
  return label;
}

bool bind(unsigned char* record, int k, const Kelm_DeviceInfo& source, int channel) {
  if (!record || k < 0 || k >= kEntries) return false;
  unsigned char* entry = record + entryOffset(k);
  entry[kEnabled] = 1;
  writeInt(entry + kSelected, 1);
  entry[kBindMark] = 1;
  // Clears every slot, so no earlier source remains and the texts written below end in zeros.
  std::memset(entry + kSlotBase, 0, size_t(kSlots) * kSlotSize);
  unsigned char* slot = record + slotOffset(k, 0);
  slot[kSlotEnable] = 1;
  putText(slot + kSlotUser, source.UserName, sizeof source.UserName, kTextField);
  putText(slot + kSlotPassword, source.Password, sizeof source.Password, kTextField);
  putText(slot + kSlotAddress, source.Address, sizeof source.Address, kTextField);
  writeInt(slot + kSlotZero, 0);
  writeInt(slot + kSlotPort, source.Port);
  writeInt(slot + kSlotChannel, channel);
  // The five bytes are the word and its terminator.
  std::memcpy(slot + kSlotMode, "Auto", 5);
  writeInt(slot + kSlotKind, source.DeviceType == kCameraDeviceType ? 0 : 1);
  writeInt(slot + kSlotTail, 0);
  return true;
}

// Gives the smallest split that holds total windows: 7 gives 8, 9 gives 9 and 10 gives 16. Zero
// gives 1, and anything above 36 gives 64.
int splitFor(int total) {
  if (total > 36) return 64;
  if (total > 25) return 36;
  if (total > 16) return 25;
  if (total > 9) return 16;
  if (total == 9) return 9;
  if (total > 6) return 8;
  if (total > 4) return 6;
  if (total > 1) return 4;
  return 1;
}

// A split is allowed once total exceeds the next smaller one, so 9 needs more than 8 and 16 more
// than 9. The value from splitFor for the same total therefore passes. Split 1 and unlisted
// numbers fall to the default.
bool splitAllowed(int split, int total) {
  switch (split) {
    case 4: return total > 1;
    case 6: return total > 4;
    case 8: return total > 6;
    case 9: return total > 8;
    case 16: return total > 9;
    case 25: return total > 16;
    case 36: return total > 25;
    case 64: return total > 36;
    default: return true;
  }
}

}  // namespace DigitalChannelRecord
