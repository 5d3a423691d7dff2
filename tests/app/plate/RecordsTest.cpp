// The records travel as they are, so each field must sit at its offset with
// its width and byte order: a table of records filled through their fields,
// compared byte for byte with what the camera expects.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>
#include <functional>

#include "exchange/PlateRecords.h"

namespace {

using namespace plate;

// Fills each record through its named fields and compares the raw memory, as hex, with a literal
// written out by hand. Large records are cut down to the byte ranges under test before the
// comparison. A second test pins the numbers that listSubId() gives for each pairing of list and
// operation it names.
struct RecordCase {
  const char* name;
  std::function<QByteArray()> fill;  // the record's bytes after filling
  const char* expectedHex;
};

// QByteArray copies the memory, so the result outlives the local record in the lambda that returns
// it.
template <typename R>
QByteArray bytes(const R& r) {
  return QByteArray(reinterpret_cast<const char*>(&r), int(sizeof r));
}

TEST(PlateRecords, FieldsSitAtTheirOffsetsLittleEndian) {
  const RecordCase cases[] = {
      {"light",
       [] {
         // The braces zero the members, so fields left unset show up as 00 in the expected hex.
         LPRLightControlConfig r{};
         r.lightMode = 2;
         r.lightLevel = 10;
         return bytes(r);
       },
       "020a0000"},
      {"trigger", [] { return bytes(LPRRecognizeTriggerConfig{1}); }, "01"},
      {"recognise mode",
       [] {
         LPRRecognizeModeConfig r{};
         r.recognizeMode = 1;
         return bytes(r);
       },
       "01000000"},
      {"list mode: black half first",
       [] {
         // Each half takes four bytes in declaration order; black fills bytes 0 to 3 and white
         // bytes 4 to 7.
         LPRBlackWhiteListModeConfig r{};
         r.black = {0, 1, 0x09, 3};
         r.white = {1, 2, 0x01, 1};
         return bytes(r);
       },
       "0001090301020101"},
      {"open gate",
       [] {
         LPROpenGateConfig r{};
         r.open = 1;
         return bytes(r);
       },
       "0100000000000000"},
      {"entry exit: name after the mode byte",
       [] {
         LPREntryExitSetConfig r{};
         r.cameraMode = 1;
         // Five bytes include the terminating null of "Gate".
         std::memcpy(r.cameraName, "Gate", 5);
         return bytes(r);
       },
       "0147617465"
       "0000000000000000000000000000000000000000"},
      {"LED set: leaving idle block at 1988",
       [] {
         LPRLedSetConfig r{};
         r.audioEnable = 1;
         r.blocks[2][1] = {1, 0, 2, 7, "ABC"};
         // blocks[2][1] is expected at 1988 + 124 = 2112. Eight bytes from there hold its four
         // numbers and "ABC" with its null; the record's first byte, audioEnable, is put in front.
         return bytes(r).mid(1988 + 124, 8).prepend(bytes(r).left(1));
       },
       "010100020741424300"},
      {"gate",
       [] {
         LPRAutoControlGateConfig r{};
         r.exitEnable = 1;
         return bytes(r);
       },
       "0001"},
      {"LED show: data little-endian at 4",
       [] {
         LPRLedShowConfig r{};
         r.showType = 1;
         r.lineNo = 2;
         r.interval = 200;
         // Negative to show the full width: -2 is fffffffe, stored as feffffff.
         r.data = -2;
         return bytes(r);
       },
       "0102c800feffffff"},
      {"list entry: times at 20 and 44",
       [] {
         LPRListSeekBuffer r{};
         std::memcpy(r.entries[0].beginTime, "2024", 4);
         std::memcpy(r.entries[0].endTime, "2025", 4);
         // Takes bytes 20 to 47, then drops 24 to 43, which leaves the first four characters of
         // each time.
         return bytes(r).mid(20, 28).remove(4, 20);
       },
       "3230323432303235"},
      {"area block",
       [] {
         PLATE_AREA_INFO r{};
         r.cityLetterIndex = 16;
         r.provinceIndex = 2;
         r.plateTypeMask = 0x80;
         r.vehicleColorMask = 0x1f;
         r.vehicleSizeMask = 3;
         r.vehicleBrandMask = 4098;
         r.areaX = 0x01020304;
         r.maxPlateWidth = 250;
         r.minPlateWidth = 50;
         const QByteArray all = bytes(r);
         // Joins bytes 0 to 15, areaX at 32 and the two widths at 144 and 148. The brand mask 4098
         // is 0x1002 and appears as 0210 from byte 12.
         return all.left(16) + all.mid(32, 4) + all.mid(144, 8);
       },
       "1000000002000000801f030002100000"
       "04030201fa00000032000000"},
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.fill().toHex().toStdString(), c.expectedHex);
  }
}

// White counts as list 0 and black as 1, so a black export is 1 * 6 + 5 = 11.
TEST(PlateRecords, ListSubIdsAreListTimesSixPlusOperation) {
  const struct {
    ListKind list;
    ListOperation op;
    int subId;
  } cases[] = {{kWhiteList, kListSeek, 3},    {kBlackList, kListSeek, 9},   {kWhiteList, kListImport, 4},
               {kBlackList, kListImport, 10}, {kWhiteList, kListExport, 5}, {kBlackList, kListExport, 11}};
  for (const auto& c : cases) EXPECT_EQ(listSubId(c.list, c.op), c.subId);
}

}  // namespace
