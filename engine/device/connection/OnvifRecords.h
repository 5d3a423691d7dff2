// Conversions between the engine's words and records and those of the ONVIF
// client (camlex): PTZ commands, the time record, the data kind of a frame
// and the LAN search entries. Plain functions of their inputs, any thread.
#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <cstdint>

#include "KelmRecords.h"
#include "camlex/CamlexRecords.h"
#include "device/DeviceConnectionTypes.h"

class OnvifRecords {
 public:
  // The frame information's word 0 when it reports progress of a transfer.
  static constexpr int32_t kProgressInfo = 1;
  // Progress is handed on in ten-thousandths of the whole.
  static constexpr int64_t kProgressScale = 10000;

  // The library's PTZ command for an engine PTZ command (the two code tables
  // differ by one from the zoom on); codes without a counterpart pass unchanged.
  static int OnvifPtzCommandMap(int engineCommand);
  // The library's PTZ record: the mapped command and the first two parameters.
  static CamlexPtzCommand ptzRecord(int engineCommand, const PtzParameters& parameters);

  // The time record for "now": the UTC date and time and the PC's offset in
  // minutes, UTC minus local time (a PC at UTC+8 gives -480), taken from the
  // zone's offset at that instant, so midnight and DST changes do not skew it.
  static CamlexTime timeRecord(const QDateTime& nowUtc, const QTimeZone& zone);

  // The data kind that goes with a frame: the progress in ten-thousandths for
  // a transfer's progress report, 0 for everything else (live frames).
  static int32_t dataKind(const CamlexFrameInfo& info);

  // One LAN search answer as the engine's record: an ONVIF device (vendor and
  // kind words), its addresses, MAC, the three port words, host name and its
  // serial (the entry's, else one derived from its MAC).
  static void toLanRecord(const CamlexLanEntry& entry, Kelm_LanDeviceInfo& out);
};
