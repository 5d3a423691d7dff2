#include "device/connection/OnvifRecords.h"

#include <algorithm>
#include <cstring>

#include "core/util/TextRoutines.h"
#include "device/connection/JorixLanSearch.h"

namespace {

template <size_t N, size_t M>
void copyText(char (&to)[N], const char (&from)[M]) {
  // The library's texts are zero-terminated, but read no further than the field.
  copyUtf8ToField(from, strnlen(from, M), to, N);
}

}  // namespace

int OnvifRecords::OnvifPtzCommandMap(int engineCommand) {
  struct Pair {
    int engine, library;
  };
  static constexpr Pair kMap[] = {{8, 9},   {9, 8},   {15, 14}, {16, 15}, {17, 16}, {18, 17},
                                  {19, 18}, {26, 25}, {27, 26}, {30, 27}, {35, 34}};
  for (const Pair& p : kMap)
    if (p.engine == engineCommand) return p.library;
  return engineCommand;
}

CamlexPtzCommand OnvifRecords::ptzRecord(int engineCommand, const PtzParameters& parameters) {
  CamlexPtzCommand record;
  std::memset(&record, 0, sizeof record);
  record.command = OnvifPtzCommandMap(engineCommand);
  record.p1 = parameters.p1;
  record.p2 = parameters.p2;
  return record;
}

CamlexTime OnvifRecords::timeRecord(const QDateTime& nowUtc, const QTimeZone& zone) {
  const QDateTime utc = nowUtc.toUTC();
  CamlexTime t;
  std::memset(&t, 0, sizeof t);
  const QDate date = utc.date();
  const QTime time = utc.time();
  t.year = date.year();
  t.month = date.month();
  t.day = date.day();
  t.hour = time.hour();
  t.minute = time.minute();
  t.second = time.second();
  // Local minus UTC from the full date-times at this instant: a local day
  // ahead of UTC's (01:00 at UTC+8 is 17:00 the day before) still gives -480.
  const QDateTime local = utc.toTimeZone(zone);
  const QDateTime localAsUtc(local.date(), local.time(), Qt::UTC);
  t.offsetMinutes = int(utc.secsTo(localAsUtc) / -60);
  return t;
}

int32_t OnvifRecords::dataKind(const CamlexFrameInfo& info) {
  if (info.infoKind != kProgressInfo || info.progressTotal == 0) return 0;
  // In 64 bits: a large count times the scale would overflow 32.
  const int64_t kind = int64_t(info.progressDone) * kProgressScale / info.progressTotal;
  return int32_t(std::clamp<int64_t>(kind, INT32_MIN, INT32_MAX));
}

void OnvifRecords::toLanRecord(const CamlexLanEntry& e, Kelm_LanDeviceInfo& out) {
  out.Vendor = e.vendor;
  out.DeviceType = 1;
  copyText(out.Gateway, e.gateway);
  copyText(out.IPAddress, e.address);
  copyText(out.SubMask, e.mask);
  copyText(out.MAC, e.mac);
  out.TCPPort = e.port;
  out.NetWords[0] = e.reserved1;
  out.NetWords[1] = e.reserved2;
  copyText(out.HostName, e.hostName);
  if (strnlen(e.serial, sizeof e.serial) > 0)
    copyText(out.SerialNo, e.serial);
  else
    copyUtf8ToField(JorixLanSearch::deriveCloudSerial(e.mac, sizeof e.mac), out.SerialNo,
                    sizeof out.SerialNo);
}
