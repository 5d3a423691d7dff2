// One alarm record of the alarm web service: which device channel an alarm
// window shows. Shared by the alarm-link poller (one record per window) and
// the alarm window driver (one record).
#pragma once

#include <QString>
#include <cstdint>

#include "KelmRecords.h"

struct AlarmRecord {
  // States: nothing to do, close the window; any other value shows the record.
  static constexpr int32_t kNothing = 0;
  static constexpr int32_t kClose = 2;
  // Kinds: the device is given by its address; any other value by cloud id.
  static constexpr int32_t kByAddress = 0;

  int32_t state = kNothing;
  int32_t kind = kByAddress;
  int32_t stream = 0;
  // Counted from 1.
  int32_t channel = 0;
  // The driver's window (the poller's windows are fixed by position).
  int32_t window = 0;
  QString address;
  int32_t port = KELM_DEFAULT_DEVICE_PORT;
  QString cloudId;
  QString user;
  // Never logged.
  QString password;

  // The text that names the device: its address or its cloud id.
  QString key() const { return kind == kByAddress ? address : cloudId; }
  // The device record a login takes: by address, or by cloud serial.
  Kelm_DeviceInfo deviceRecord() const;
};
