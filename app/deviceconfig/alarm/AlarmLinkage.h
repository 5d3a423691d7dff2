// The alarm linkage block: the 2560-byte block of alarm actions that many
// alarm records carry (once, or once per channel or event entry). One
// layout, one set of form rows, one field table at the block's offset in
// each record, and the derived bytes a save writes.
//
// The rows are made as direct children of the page (the enable rule works on
// direct children); the page places them with addRows. GUI thread only.
#pragma once

#include <QString>
#include <QVector>

#include "binding/RecordTable.h"

class QGridLayout;
class QWidget;
class CPtzActivationList;

namespace AlarmLinkage {

constexpr int kBlockBytes = 2560;
constexpr int kFlagBytes = 128;
// Offsets inside the block.
constexpr int kRecordChannels = 0;
constexpr int kRecordDelay = 128;
constexpr int kTourChannels = 132;
constexpr int kSnapChannels = 260;
constexpr int kAlarmOutChannels = 388;
constexpr int kInterval = 644;
constexpr int kAlarmOutDelay = 648;
constexpr int kPtzTable = 652;
constexpr int kAlarmPeriod = 1164;
constexpr int kRecordEnable = 2340;
constexpr int kTourEnable = 2341;
constexpr int kSnapEnable = 2342;
constexpr int kAlarmOutEnable = 2343;
constexpr int kPtzEnable = 2344;
constexpr int kShowMessage = 2345;
constexpr int kSendEmail = 2346;
constexpr int kPhoneReport = 2347;
constexpr int kBuzzer = 2348;
constexpr int kFtpUpload = 2350;
constexpr int kWriteLog = 2352;
// Capability byte of the device whose set hides the buzzer row.
constexpr int kCapNoBuzzer = 105;

// Where a record keeps what the block's rows depend on (absolute offsets).
struct Layout {
  int block = 0;
  int channelCount = -1;   // int32: first channel count
  int channelCount2 = -1;  // int32: second channel count (-1: none)
  int alarmOutCount = -1;  // int32
  int supportRecord = -1;  // capability bytes of the record (-1: always shown)
  int supportSnapshot = -1;
  int supportPtz = -1;
  int supportWriteLog = -1;
  int supportPhoneReport = -1;
  int supportFtp = -1;
};

// The rows' bound fields (offsets in the block; a BoundGroup at layout.block).
QVector<BoundField> fields(const Layout& layout);
// The PTZ table as an editor group at its place in the record.
BoundGroup ptzGroup(const Layout& layout);

// Makes the standard rows' widgets (children of page) and adds them to grid
// from row firstRow on; returns the PTZ list.
CPtzActivationList* addRows(QWidget* page, QGridLayout* grid, int firstRow);
// After a load: hides the tour row for a single channel and shows each
// row's labels and delay field as its flags are shown. A shown delay is
// checked on every save; a hidden one is carried as stored, since the
// operator could never mend it.
void syncRows(QWidget* page, const Layout& layout, const char* record, int size);
// The channel count the record gives (clamped to the flag arrays).
int channelCount(const Layout& layout, const char* record, int size);
// Derived bytes of a save: each action's enable byte from its flags (within
// the shown counts), the PTZ enable byte.
void completeRecord(const Layout& layout, char* record, int size);

}  // namespace AlarmLinkage
