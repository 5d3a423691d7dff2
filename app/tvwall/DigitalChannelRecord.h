// The decoder's digital-channel record (configuration command 63, read and
// written whole): the parts the display box reads for its window labels and
// writes when it binds a camera to a decoder channel, and the split rules of
// the box. The record comes from the device: every value read from it is
// bounded before it picks a slot or a text.
//
//   0..295                 header, untouched
//   296 + 19356 k          entry of digital channel k (k < 64):
//     +0  u8   enabled     +4  i32 connection mode (0 single, else tour)
//     +12 u32  selected connection, 1-based (0 none)
//     +16 u8   set to 1 by a bind
//     +20 + 604 j          remote-device connection j (j < 32):
//       +0 u8 enable  +1 user[64]  +65 password[64]  +129 address[64]
//       +260 i32 0  +264 i32 port  +268 i32 channel (0-based)
//       +276 "Auto"  +340 i32 0 for an IP camera, else 1  +344 i32 0
//   1239080..1239335       64 ints, untouched
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

#include "KelmRecords.h"

namespace DigitalChannelRecord {

constexpr int kCommand = 63;
constexpr int kSize = 1239336;
constexpr int kEntryBase = 296;
constexpr int kEntrySize = 19356;
constexpr int kEntries = 64;
constexpr int kEnabled = 0;
constexpr int kMode = 4;
constexpr int kSelected = 12;
constexpr int kBindMark = 16;
constexpr int kSlotBase = 20;
constexpr int kSlotSize = 604;
constexpr int kSlots = 32;
constexpr int kSlotEnable = 0;
constexpr int kSlotUser = 1;
constexpr int kSlotPassword = 65;
constexpr int kSlotAddress = 129;
constexpr int kTextField = 64;
constexpr int kSlotZero = 260;
constexpr int kSlotPort = 264;
constexpr int kSlotChannel = 268;
constexpr int kSlotMode = 276;
constexpr int kSlotKind = 340;
constexpr int kSlotTail = 344;
constexpr int kCameraDeviceType = 2;

static_assert(kEntryBase + kEntries * kEntrySize <= kSize, "entries fit the record");
static_assert(kSlotBase + kSlots * kSlotSize <= kEntrySize, "slots fit an entry");

constexpr size_t entryOffset(int k) { return size_t(kEntryBase) + size_t(k) * kEntrySize; }
constexpr size_t slotOffset(int k, int j) { return entryOffset(k) + kSlotBase + size_t(j) * kSlotSize; }

// What a window of the box shows.
enum class LabelKind { Analog, NotConfigured, Bound, TourConfigured, UnEnable };
struct Label {
  LabelKind kind = LabelKind::UnEnable;
  QString address;     // Bound: the source's address
  qint64 channel = 0;  // Bound: the source's channel, counted from 1
};

// The label of grid window index of a decoder with analog analog channels.
Label labelFor(const unsigned char* record, int index, int analog);
// "address:channel".
QString boundText(const QString& address, qint64 channel);

// Binds the source device's channel to digital channel k: the entry is
// enabled, its connection 1 selected and marked, every slot cleared and the
// new connection put in slot 0; the connection mode stays. False (nothing
// written) for k outside 0..63.
bool bind(unsigned char* record, int k, const Kelm_DeviceInfo& source, int channel);

// The split a decoder with total channels opens with.
int splitFor(int total);
// Whether the tool bar's split may be chosen for total channels: a split is
// refused while its next smaller one already holds every channel.
bool splitAllowed(int split, int total);

}  // namespace DigitalChannelRecord
