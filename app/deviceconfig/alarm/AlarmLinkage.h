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
constexpr int kAlarmLights = 2354;
constexpr int kAlarmSound = 2349;
constexpr int kSoundPlayType = 2552;  // int32: nId of an item of the device's sound list
// Mobile and multimedia message switches: no page shows or writes them, a
// save carries them as read.
constexpr int kMobileMessage = 2556;
constexpr int kMultiMediaMessage = 2557;
// The sound id of the custom alarm voice.
constexpr int kCustomVoiceSound = 550;
// Capability bytes of the device: set hides the buzzer row; set offers the
// alarm sound; set offers the alarm lights (cameras).
constexpr int kCapNoBuzzer = 105;
constexpr int kCapAlarmSound = 188;
constexpr int kCapAlarmLights = 189;

// The order of the two rows of switches at the block's end.
enum class Switches {
  LogFirst,      // Write Log, Show Message, Send Email; then Buzzer, FTP, Phone Report
  BuzzerFirst,   // Buzzer, FTP, Phone Report; then Show Message, Send Email, Write Log
  MessageFirst,  // Show Message, Send Email, Write Log; then Buzzer, FTP, Phone Report
};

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
  // The record's own buzzer offer byte; -1: the device's capability byte 105
  // says (set: no buzzer).
  int supportBuzzer = -1;
  // The buzzer row shown whatever the device says (the face and plate
  // detection pages).
  bool buzzerAlwaysShown = false;
  // The names of the two "Seconds" labels, which some forms spell otherwise.
  const char* alarmOutSeconds = "labelSecondAlarmOut";
  const char* recordSeconds = "labelSecondRecord";
  Switches switches = Switches::LogFirst;
  // The Phone Report switch on a row of its own below the two, not beside
  // the buzzer (the alarm input form).
  bool phoneReportBelow = false;
  // The Alarm Sound switch (comboBoxAlarmSound, labelAlarmSound) made as
  // the last of the buzzer's row; the page binds it (alarmSound).
  bool alarmSoundWithBuzzer = false;
  // The alarm-out delay's refusals (null: the alarm pages' "alarmout"
  // texts) and the most its field lets the operator type.
  const char* alarmOutBelow = nullptr;
  const char* alarmOutAbove = nullptr;
  int alarmOutTyped = 300;
  // The show-message switch holds a camera's alarm lights
  // (messageOrCameraLights) instead of being hidden on cameras.
  bool cameraLightsAtMessage = false;
  // The channel rows as a list with an "Enable" box each (the detection
  // pages), instead of a row of numbered toggles.
  bool channelLists = false;
};

// The rows' bound fields (offsets in the block; a BoundGroup at layout.block).
QVector<BoundField> fields(const Layout& layout);
// Fields moved by `by` bytes: the block's fields for a group whose entries
// hold the block after fields of their own.
QVector<BoundField> shifted(QVector<BoundField> fields, int by);
// The PTZ table as an editor group at its place in the record.
BoundGroup ptzGroup(const Layout& layout);

// Rows beyond the standard ones, which only some pages show: each page adds
// those it has to the block's fields, under the gate its record or device
// gives, so every page of the block shares one field set and writes only
// its own rows.
// The alarm sound switch (2349), offered by capability byte 188.
BoundField alarmSound(const char* widget, FieldGate gate = {FieldGate::Capability, kCapAlarmSound});
// The alarm lights switch (2354), offered on cameras by capability byte 189.
BoundField alarmLights(const char* widget, FieldGate gate = {FieldGate::Capability, kCapAlarmLights});
// The alarm light of a channel that has one, kept in the show-message byte
// (2345) of the smart alert's block.
BoundField alarmLightAtShowMessage(const char* widget, FieldGate gate);
// The show-message switch (2345) of a record that keeps a camera's alarm
// lights there: every other device shows its message row, a camera only
// with capability byte 189. nameMessageRow gives its label the text that
// fits the bound device.
FieldGate messageOrCameraLights();
void nameMessageRow(QWidget* page);
// The sound played (2552) as the item data of a combo holding the device's
// sound list; a stored id the list lacks is carried.
BoundField soundPlayType(const char* widget, FieldGate gate);

// Makes the standard rows' widgets (children of page) and adds them to grid
// from row firstRow on; returns the PTZ list. The alarm-out delay takes what
// layout.alarmOutTyped allows.
CPtzActivationList* addRows(QWidget* page, QGridLayout* grid, int firstRow, const Layout& layout = {});
// One more OFF/ON row (a combo named combo with its label) at row, column
// (label) and column + 1 (combo); returns the combo.
QWidget* addSwitch(QWidget* page, QGridLayout* grid, int row, int column, const char* combo,
                   const char* label, const char* text);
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
