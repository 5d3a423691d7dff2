// The conversions between the engine's words and records and the ONVIF
// client's: PTZ commands, the time record, the data kind and LAN entries.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "device/connection/JorixLanSearch.h"
#include "device/connection/OnvifRecords.h"

namespace {

// The map is not one-to-one. Commands 8 and 9 trade places, the other listed ones move down by one
// or, for 30, by three, and the rest pass unchanged. So 14 and 15 both give 14, and a library
// command cannot be turned back into one engine command.
TEST(OnvifPtzCommandMap, MapsTheListedCommandsAndPassesTheRest) {
  const std::pair<int, int> mapped[] = {{8, 9},   {9, 8},   {15, 14}, {16, 15}, {17, 16}, {18, 17},
                                        {19, 18}, {26, 25}, {27, 26}, {30, 27}, {35, 34}};
  // Each failure prints the engine command, because the loop gives no other hint of which pair
  // broke.
  for (const auto& [engine, library] : mapped)
    EXPECT_EQ(OnvifRecords::OnvifPtzCommandMap(engine), library) << engine;
  // These include the direct neighbours of the mapped commands, such as 14 beside 15 and 28
  // between 27 and 30, so a range test in place of the exact list would fail here. The values -1
  // and 1000 lie outside the table and must pass through as well.
  for (int same : {0,  1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 20,
                   21, 22, 23, 24, 25, 28, 29, 31, 32, 33, 34, 36, -1, 1000})
    EXPECT_EQ(OnvifRecords::OnvifPtzCommandMap(same), same) << same;
}

// The third parameter and the stop flag are given non-zero values, so either one slipping into the
// reserved words would show up. Command 8 is used because it changes to 9, which proves that the
// record goes through the map.
TEST(OnvifPtzCommandMap, TheRecordCarriesTheMappedCommandAndTwoParameters) {
  PtzParameters p;
  p.p1 = 3;
  p.p2 = 6;
  p.p3 = 99;
  p.stop = 1;
  const CamlexPtzCommand r = OnvifRecords::ptzRecord(8, p);
  EXPECT_EQ(r.command, 9);
  EXPECT_EQ(r.p1, 3);
  EXPECT_EQ(r.p2, 6);
  EXPECT_EQ(r.reserved[0], 0) << "the third parameter is not used";
  EXPECT_EQ(r.reserved[1], 0);
}

// The offset has the opposite sign to the zone: it is what must be added to local time to reach
// UTC, in minutes. A zone 8 * 3600 seconds ahead therefore expects -480. The date and hour fields
// are the expected UTC values, not local ones.
struct TimeCase {
  const char* name;
  QDateTime utc;
  int zoneSeconds;  // ahead of UTC
  int offsetMinutes;
  int year, month, day, hour;
};

TEST(OnvifTimeRecord, CarriesUtcAndTheOffsetOfTheFullDateTimes) {
  // The dates are picked so that UTC and local time fall on different days where possible. At
  // UTC-10, 08:00 UTC on 1 March is still 22:00 on 28 February locally, yet the offset stays 600.
  // UTC+5:45 is 20700 seconds, which gives -345 and shows that the offset need not be a whole
  // number of hours.
  const TimeCase cases[] = {
      // 01:00 local on New Year's day at UTC+8 is 17:00 UTC the day before: still -480.
      {"UTC+8 after local midnight", QDateTime(QDate(2027, 1, 1), QTime(1, 0, 0), Qt::UTC).addSecs(-8 * 3600),
       8 * 3600, -480, 2026, 12, 31, 17},
      {"UTC+8 afternoon", QDateTime(QDate(2026, 6, 15), QTime(6, 30, 5), Qt::UTC), 8 * 3600, -480, 2026, 6,
       15, 6},
      {"UTC-10 late evening", QDateTime(QDate(2026, 3, 1), QTime(8, 0, 0), Qt::UTC), -10 * 3600, 600, 2026, 3,
       1, 8},
      {"UTC+5:45", QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59), Qt::UTC), 5 * 3600 + 45 * 60, -345, 2026,
       2, 28, 23},
      {"UTC", QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0), Qt::UTC), 0, 0, 2024, 2, 29, 12},
  };
  for (const TimeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A zone built from a number of seconds has a fixed offset and needs no time-zone data, so
    // these cases run on every machine.
    const CamlexTime t = OnvifRecords::timeRecord(c.utc, QTimeZone(c.zoneSeconds));
    EXPECT_EQ(t.offsetMinutes, c.offsetMinutes);
    EXPECT_EQ(t.year, c.year);
    EXPECT_EQ(t.month, c.month);
    EXPECT_EQ(t.day, c.day);
    EXPECT_EQ(t.hour, c.hour);
    EXPECT_EQ(t.minute, c.utc.time().minute());
    EXPECT_EQ(t.second, c.utc.time().second());
    EXPECT_EQ(t.reserved0, 0);
    for (int32_t r : t.reserved1) EXPECT_EQ(r, 0);
  }
}

// The offset must be the one in force at the given moment, not the zone's standard one or today's:
// Berlin is UTC+1 in January, giving -60, and UTC+2 in July, giving -120.
TEST(OnvifTimeRecord, FollowsDaylightSavingOfANamedZone) {
  const QTimeZone berlin("Europe/Berlin");
  if (!berlin.isValid()) GTEST_SKIP() << "no time-zone data for Europe/Berlin";
  EXPECT_EQ(
      OnvifRecords::timeRecord(QDateTime(QDate(2026, 1, 10), QTime(12, 0), Qt::UTC), berlin).offsetMinutes,
      -60);
  EXPECT_EQ(
      OnvifRecords::timeRecord(QDateTime(QDate(2026, 7, 10), QTime(12, 0), Qt::UTC), berlin).offsetMinutes,
      -120);
}

// Any kind but zero is expected to yield done * 10000 / total, so 50 of 200 gives 2500. The
// product needs 64 bits, and the quotient is then limited to the 32-bit range. A total of zero
// gives 0.
TEST(OnvifDataKind, LiveFramesAreKindZeroAndProgressIsInTenThousandths) {
  struct Case {
    int32_t infoKind, done, total, kind;
  };
  const Case cases[] = {
      {0, 50, 200, 0},  // a live frame, whatever its counters
      {1, 50, 200, 2500},
      {1, 200, 200, 10000},
      {1, 7, 0, 0},                      // no total: no division
      {1, INT32_MAX, 1, INT32_MAX},      // beyond 32 bits: kept at the largest word
      {1, INT32_MIN, 1, INT32_MIN},      // and the smallest
      {1, INT32_MAX, INT32_MAX, 10000},  // the product would overflow 32 bits
  };
  for (const Case& c : cases) {
    CamlexFrameInfo info;
    std::memset(&info, 0, sizeof info);
    info.infoKind = c.infoKind;
    info.progressDone = c.done;
    info.progressTotal = c.total;
    EXPECT_EQ(OnvifRecords::dataKind(info), c.kind) << c.infoKind << " " << c.done << "/" << c.total;
  }
}

template <size_t N>
void fill(char (&field)[N], char c) {
  // N comes from the array's own type, so the whole field is filled and a plain pointer would not
  // compile.
  std::memset(field, c, N);  // no terminating zero
}

// The output record starts from its defaults and gets a description of its own, which the
// conversion must leave alone. The two reserved words have different values, 11 and 12, so that
// swapping them would be noticed.
TEST(OnvifLanRecord, FillsTheListedFieldsFromTheEntryAndKeepsTheRest) {
  CamlexLanEntry e;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.serial, "3f2a9c");
  e.vendor = 1;
  std::strcpy(e.hostName, "Lobby camera");
  std::strcpy(e.address, "192.168.1.64");
  std::strcpy(e.mask, "255.255.255.0");
  std::strcpy(e.gateway, "192.168.1.1");
  std::strcpy(e.mac, "00:12:34:56:78:9a");
  e.port = 8080;
  e.reserved1 = 11;
  e.reserved2 = 12;

  Kelm_LanDeviceInfo out = Kelm_DefaultLanDeviceInfo();
  std::strcpy(out.Description, "kept");
  OnvifRecords::toLanRecord(e, out);
  EXPECT_STREQ(out.SerialNo, "3f2a9c");
  EXPECT_STREQ(out.HostName, "Lobby camera");
  EXPECT_STREQ(out.IPAddress, "192.168.1.64");
  EXPECT_STREQ(out.SubMask, "255.255.255.0");
  EXPECT_STREQ(out.Gateway, "192.168.1.1");
  EXPECT_STREQ(out.MAC, "00:12:34:56:78:9a");
  EXPECT_EQ(out.Vendor, 1);
  EXPECT_EQ(out.DeviceType, 1);
  EXPECT_EQ(out.TCPPort, 8080);
  EXPECT_EQ(out.NetWords[0], 11);
  EXPECT_EQ(out.NetWords[1], 12);
  EXPECT_STREQ(out.Description, "kept");
}

// The expected serial comes from the function the LAN search itself uses, so a camera without a
// serial gets the same identity by either way.
TEST(OnvifLanRecord, AnEntryWithoutSerialGetsOneFromItsMac) {
  CamlexLanEntry e;
  std::memset(&e, 0, sizeof e);
  std::strcpy(e.mac, "00:12:34:56:78:9a");
  Kelm_LanDeviceInfo out = Kelm_DefaultLanDeviceInfo();
  OnvifRecords::toLanRecord(e, out);
  EXPECT_EQ(QByteArray(out.SerialNo), JorixLanSearch::deriveCloudSerial(e.mac, sizeof e.mac));
  EXPECT_EQ(strlen(out.SerialNo), 16u);
}

// Comparing through std::string reads up to the first zero, so this also checks that each output
// text is terminated. If the host name were read past its end, an X would follow the H characters.
TEST(OnvifLanRecord, UnterminatedTextsAreCutToTheirFields) {
  CamlexLanEntry e;
  fill(e.serial, 'S');
  fill(e.hostName, 'H');
  fill(e.address, '1');
  fill(e.mask, '2');
  fill(e.gateway, '3');
  fill(e.mac, 'M');
  fill(e.reserved0, 'X');  // right behind the host name
  Kelm_LanDeviceInfo out = Kelm_DefaultLanDeviceInfo();
  OnvifRecords::toLanRecord(e, out);
  EXPECT_EQ(std::string(out.SerialNo), std::string(32, 'S')) << "the entry's 32 bytes, nothing beyond";
  EXPECT_EQ(std::string(out.HostName), std::string(63, 'H'));
  EXPECT_EQ(std::string(out.IPAddress), std::string(15, '1'));
  EXPECT_EQ(std::string(out.SubMask), std::string(15, '2'));
  EXPECT_EQ(std::string(out.Gateway), std::string(15, '3'));
  EXPECT_EQ(std::string(out.MAC), std::string(31, 'M'));
}

}  // namespace
