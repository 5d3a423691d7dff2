// The version record (configuration type 1, 1,076 bytes, the whole device)
// as the Version page reads it: field offsets, and the texts the page makes
// of them. The library's part is the first 640 bytes; the rest is an
// identity extension (hardware name, TUTK version, UUID) that only devices
// added by UID show. Texts end at their field's end when no zero byte comes
// first. Plain functions; any thread.
#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

namespace VersionRecord {

constexpr int kType = 1;
constexpr int kSize = 1076;
constexpr int kLibraryPart = 640;  // the bytes the library's record fills

constexpr int kVersion = 0;  // text, to 64
constexpr int kChannels = 64;
constexpr int kSecondChannels = 68;
constexpr int kExtraChannels = 72;
constexpr int kAlarmInputs = 76;
constexpr int kAlarmOutputs = 80;
constexpr int kRunning = 84;         // int32, seconds
constexpr int kCloudIdPresent = 88;  // byte
constexpr int kBuildDate = 92;       // int32 year, month, day
constexpr int kBuildTime = 108;      // int32 hour, minute, second
constexpr int kNatState = 124;
constexpr int kNatCode = 128;   // text, to 384
constexpr int kCloudId = 384;   // text, to 512
constexpr int kSecondId = 512;  // text, to 640
constexpr int kExtensionValid = 640;
constexpr int kHardwareName = 644;  // text, to 676
constexpr int kTutkVersion = 676;   // uint32
constexpr int kUuidValid = 680;
constexpr int kUuid = 756;  // text, to the end of the record

// The text of [offset, end) up to its first zero byte, as Latin-1 (or UTF-8,
// the system's own text); empty where the field does not fit the record.
QString latin1Text(const char* record, int size, int offset, int end);
QString localText(const char* record, int size, int offset, int end);

// "Run Status": the running seconds in whole minutes, truncated toward zero.
int runningMinutes(int32_t seconds);
// "V%1.%2.%3.%4" of the word's lower-case hexadecimal digits cut into pairs
// from the right (the first part one digit when there are seven); a pair
// holding a hex letter counts 0, parts missing on the left count 0.
QString tutkVersionText(uint32_t word);
// The NAT state's source text ("Disabled", "Detecting DNS", "Connecting",
// "Connected"), or null for any other value.
const char* natStateText(int32_t state);
// The build time "yyyy-MM-dd hh:mm:ss", empty when it is no valid date and time.
QString buildTimeText(const char* record, int size);
// The build date "yyyyMMdd", empty when it is no valid date.
QString buildDateText(const char* record, int size);
// The cloud ID the page shows: the record's own when the second ID is set
// and the device says it has one, else the one the device list holds.
QString cloudIdText(const char* record, int size, const QString& fromDeviceList);

// The QR picture of a text: 5 x 5 pixels a module, a white margin of 5
// pixels on the left and top and 6 on the right and bottom, so (5N + 11)
// pixels a side for N modules; sized to the symbol, never a fixed buffer.
// A null image when the text cannot be encoded (empty, too long).
QImage qrPicture(const QString& text, int* modules = nullptr);

}  // namespace VersionRecord
