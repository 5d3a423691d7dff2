// Records and callback types exchanged through the device connection
// interface (ISocketInterFace) between the engine's modules and the client
// libraries' connections.
//
// Callbacks run on the client library's threads. Parameters that carry a
// pointer are pointer-sized; ids, handles and counts are 32-bit.
#pragma once

#include <cstdint>

#include "KelmRecords.h"

// Live, playback and download stream data: (real-play handle, data kind,
// buffer, size, user). The buffer is valid only during the call.
using RealPlayDataCallback = int (*)(int32_t handle, int32_t dataKind, const uint8_t* buffer, uint32_t size,
                                     void* user);

// Talk data from the device: (voice handle, buffer, length, data kind, user).
using TalkDataCallback = void (*)(int32_t voice, const uint8_t* buffer, uint32_t length, uint8_t dataKind,
                                  void* user);

// Playback and download progress: (handle, total, current, user); current -1
// means the end.
using PlaybackPosCallback = void (*)(int32_t handle, int32_t total, int32_t current, void* user);

struct RecordFileItem;
// Record search results: (device id, items or null, count, user). A count > 0
// is one page; -2 ends a search that delivered pages; 0 means nothing found;
// -1 means the search failed. Items are valid only during the call.
using RecordSearchCallback = void (*)(int32_t deviceId, const RecordFileItem* items, int32_t count,
                                      void* user);

// Callbacks registered with ISocketInterFace::SetCallBack, by kind.
enum class ConnectionCallbackKind : int { Message = 0, Disconnect = 1, Reconnect = 2 };
// Kind 0: device messages (login handle, message type, 0, buffer, length, user);
// type is the alarm type for alarm messages, 11 for device notices.
using DeviceMessageCallback = void (*)(int32_t login, int32_t type, int32_t zero, const char* buffer,
                                       uint32_t length, void* user);
// Kind 1: a lost connection (0, login handle, user).
using DeviceDisconnectCallback = void (*)(int32_t zero, int32_t login, void* user);
// Kind 2: a restored connection (login handle, status, library word, user).
using DeviceReconnectCallback = void (*)(int32_t login, int32_t status, int32_t word, void* user);

// SetCallBack takes any of the three as a generic function pointer.
using GenericCallback = void (*)();
template <typename F>
GenericCallback toGenericCallback(F f) {
  return reinterpret_cast<GenericCallback>(f);
}

// PTZ parameters: three words and a stop flag.
struct PtzParameters {
  int32_t p1 = 0;
  int32_t p2 = 0;
  int32_t p3 = 0;
  uint8_t stop = 0;
};

// Date and time as the device SDK carries it (weekday 0 = Sunday).
struct DeviceDateTime {
  int32_t year, month, day, weekday, hour, minute, second, dst;
};
static_assert(sizeof(DeviceDateTime) == 32, "DeviceDateTime is 32 bytes");

// Record search query (300 bytes, passed by value; only the named fields are read).
struct RecordQuery {
  uint8_t pictureFlag;     // 0: non-zero searches pictures instead of videos
  uint8_t reserved0[7];    // 1
  int32_t loginHandle;     // 8
  int32_t deviceId;        // 12: handed back to the callback unchanged
  int32_t channel;         // 16
  int32_t begin;           // 20: seconds since 1970, local time
  int32_t end;             // 24
  int32_t nRecordType;     // 28: 1 alarm, 2 motion, 3 regular, 4 manual, 5 key, 6 intelligent, 14 intelligent
                           // picture
  int32_t pageCapacity;    // 32: entries per page
  uint8_t reserved1[264];  // 36
};
static_assert(sizeof(RecordQuery) == 300, "RecordQuery is 300 bytes");

// One record file found on a device (196 bytes).
struct RecordFileItem {
  int32_t channel;       // 0
  int32_t size;          // 4
  int32_t recordType;    // 8
  char fileName[108];    // 12
  DeviceDateTime begin;  // 120
  DeviceDateTime end;    // 152
  int32_t word184;       // 184
  int32_t word188;       // 188
  int32_t word192;       // 192
};
static_assert(sizeof(RecordFileItem) == 196, "RecordFileItem is 196 bytes");
