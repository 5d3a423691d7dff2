/*
 * Turns a device entry's group, code and info text into a type, a sub-type and a remark by looking
 * them up in constant tables. translateDeviceLogEntry checks the group, sets the type and hands
 * the code to fromTable, alarmEvent or a branch of its own; these fill the sub-type and, where a
 * rule exists, the remark. A remark still empty at the end takes the sub-type text. The tables are
 * constant and each call builds its own Texts, so calls share no changeable state. A row's
 * position in a code table is the code itself, so the order of rows is part of the data.
 */
#include "core/logs/DeviceLogText.h"

#include <QCoreApplication>
#include <array>
#include <string_view>

namespace {

// The fixed texts in the translations of one context.
class Texts {
 public:
  // Keeps the pointer, not a copy, so the context string has to outlive this object. Null is
  // replaced by the caller before it gets here.
  explicit Texts(const char* context) : m_context(context) {}
  // The lookup happens on each call, and Qt returns the source text when it finds no translation.
  // The source strings in the tables are therefore both the lookup keys and the fallback display,
  // and rewording one detaches it from its translations.
  QString operator()(const char* text) const { return QCoreApplication::translate(m_context, text); }

 private:
  const char* m_context;
};

// How a table row builds its remark from the sub-type text and the info.
enum class Form {
  Bracket,  // "[" sub "]" info
  Plain,    // sub
  None,     // nothing of its own: the sub-type text stands in
};

// One row of a group's table. The row's index is the device's code, so a row inserted in the
// middle would shift the meaning of every later code.
struct Code {
  const char* text;
  Form form;
};

// These numbers are also indices into kTypes. The groups without a constant appear as literals in
// the switch of translateDeviceLogEntry.
constexpr int kAlarmGroup = 4;
constexpr int kConfigGroup = 2;
constexpr int kRecordGroup = 5;
// An alarm code holds the phase (start, stop, latch) times this plus the kind.
constexpr int kAlarmKinds = 15;

// Group type texts, index = group.
constexpr std::array<const char*, 8> kTypes{
    nullptr,
    QT_TRANSLATE_NOOP("CLogInfoDevice", "SystemManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "ConfigOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmEvent"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "RecordOperation"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "UserManager"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "FileAccess"),
};

// Group 1. Codes 1 (Time Changed) and 4 (NTP) are also named by number in translateDeviceLogEntry,
// which swaps certain info texts, so moving these rows means changing that code too. Codes 3 and 6
// drop the info: code 6 leaves the remark empty here and ends up as "Reboot" through the final
// fallback.
constexpr Code kSystem[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Shut Down"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Time Changed"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Time"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Recover Time"), Form::Plain},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "NTP"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Clear Log"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Reboot"), Form::None},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Upgrade"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Update"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Set Time"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Nat Server"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Save System State"), Form::Bracket},
};
// Group 3. Code 2 shows only its sub-type; the other rows append the device's info after the
// bracket.
constexpr Code kStorage[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Set Driver"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "ClearDriver"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Over"), Form::Plain},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Changed"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Disk Error"), Form::Bracket},
};
// Group 5 has no Form column, because its branch builds each remark the same way and does not use
// the info.
constexpr const char* kRecordKinds[] = {
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Manual Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Timing Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Close Record"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Unknow"),
};
// Group 6. Code 0 with the info "admin" reads "[Login]admin" before translation, while code 1
// reads "Logout" whatever the info holds.
constexpr Code kUsers[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Login"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Logout"), Form::Plain},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Restore"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Add User"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify User"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Delete User"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Password"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Add Group"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Delete Group"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Modify Group"), Form::Bracket},
};
// Group 7, codes 0 to 2; each remark carries the info.
constexpr Code kFiles[] = {
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Access Error"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Search"), Form::Bracket},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "File Access"), Form::Bracket},
};

// One kind of alarm, the remainder part of an alarm code.
struct AlarmKind {
  const char* text;
  bool channel;  // the remark ends in " Channel"
};
// Indexed by code % kAlarmKinds. A new kind means raising kAlarmKinds as well, which changes how
// every code splits into phase and kind; with fewer rows than kAlarmKinds the last ones would hold
// null texts.
constexpr std::array<AlarmKind, kAlarmKinds> kAlarmKindTexts{{
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Local Alarm"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Net"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Manual"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Motion Detect"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Loss Detect"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Camera Masking"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Split"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Failure"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Low Space"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Net Abort"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Not Exist"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "IP Conflict"), false},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Analyze"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Human Detect"), true},
    {QT_TRANSLATE_NOOP("CLogInfoDevice", "Face Detection"), true},
}};
// Indexed by code / kAlarmKinds, so codes 0 to 14 are starts, 15 to 29 stops and 30 to 44 latches.
constexpr std::array<const char*, 3> kAlarmPhases{
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Start"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Stop"),
    QT_TRANSLATE_NOOP("CLogInfoDevice", "Event Latch"),
};

// The configuration keywords a device names in a "Save Config" entry; the
// display text is the keyword unless one is given.
struct Keyword {
  // Compared with the whole info text, case included.
  std::string_view keyword;
  const char* display;
};
// Because whole strings are compared, "Encode" cannot catch "EncodeStaticParam" and the order of
// rows does not matter as long as each keyword appears once.
constexpr Keyword kKeywords[] = {
    {"NetCommon", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetCommon")},
    {"NetDNS", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetDNS")},
    {"MotionDetect", QT_TRANSLATE_NOOP("CLogInfoDevice", "MotionDetect")},
    {"Record", QT_TRANSLATE_NOOP("CLogInfoDevice", "Record")},
    {"GUISet", QT_TRANSLATE_NOOP("CLogInfoDevice", "GUI")},
    {"Play", QT_TRANSLATE_NOOP("CLogInfoDevice", "Play Back")},
    {"VideoWidget", QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Widget")},
    {"VideoColor", QT_TRANSLATE_NOOP("CLogInfoDevice", "Video Color")},
    {"OSDInfo", QT_TRANSLATE_NOOP("CLogInfoDevice", "OSD Info")},
    {"NetDHCP", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetDHCP")},
    {"General", QT_TRANSLATE_NOOP("CLogInfoDevice", "General")},
    {"Location", QT_TRANSLATE_NOOP("CLogInfoDevice", "Location")},
    {"BlindDetect", QT_TRANSLATE_NOOP("CLogInfoDevice", "Camera Masking")},
    {"LossDetect", QT_TRANSLATE_NOOP("CLogInfoDevice", "Loss Detect")},
    {"AlarmOut", QT_TRANSLATE_NOOP("CLogInfoDevice", "Alarm Out")},
    {"LocalAlarm", QT_TRANSLATE_NOOP("CLogInfoDevice", "Local Alarm")},
    {"EncodeStaticParam", QT_TRANSLATE_NOOP("CLogInfoDevice", "EncodeStaticParam")},
    {"EncodeStaticParamV2", QT_TRANSLATE_NOOP("CLogInfoDevice", "EncodeStaticParamV2")},
    {"Encode", QT_TRANSLATE_NOOP("CLogInfoDevice", "Encode")},
    {"NetDDNS", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetDDNS")},
    {"NetEmail", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetEmail")},
    {"NetNTP", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetNTP")},
    {"NetPPPoE", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetPPPoE")},
    {"Wifi", QT_TRANSLATE_NOOP("CLogInfoDevice", "Wifi")},
    {"Nat", QT_TRANSLATE_NOOP("CLogInfoDevice", "Nat")},
    {"RS485", QT_TRANSLATE_NOOP("CLogInfoDevice", "RS485")},
    {"Param", QT_TRANSLATE_NOOP("CLogInfoDevice", "Param")},
    {"ClearDriver", QT_TRANSLATE_NOOP("CLogInfoDevice", "Clear Driver")},
    {"StorageNotExist", QT_TRANSLATE_NOOP("CLogInfoDevice", "StorageNotExist")},
    {"NetIPConflict", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetIP Conflict")},
    {"StorageLowSpace", QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Low Space")},
    {"Snapshot", QT_TRANSLATE_NOOP("CLogInfoDevice", "Snapshot")},
    {"RemoteDeviceV3", QT_TRANSLATE_NOOP("CLogInfoDevice", "RemoteDeviceV3")},
    {"Analyze", QT_TRANSLATE_NOOP("CLogInfoDevice", "Analyze")},
    {"StorageFailure", QT_TRANSLATE_NOOP("CLogInfoDevice", "Storage Failure")},
    {"Net3G", QT_TRANSLATE_NOOP("CLogInfoDevice", "Net3G")},
    {"AlarmServer", QT_TRANSLATE_NOOP("CLogInfoDevice", "AlarmServer")},
    {"DecodeParam", QT_TRANSLATE_NOOP("CLogInfoDevice", "DecodeParam")},
    {"Correspondent", QT_TRANSLATE_NOOP("CLogInfoDevice", "Correspondent")},
    {"NetAlarm", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetAlarm")},
    {"PTZAlarmProtocol", QT_TRANSLATE_NOOP("CLogInfoDevice", "PTZAlarmProtocol")},
    {"AccountManual", QT_TRANSLATE_NOOP("CLogInfoDevice", "AccountManual")},
    {"ExUserMap", QT_TRANSLATE_NOOP("CLogInfoDevice", "ExUserMap")},
    {"Guide", QT_TRANSLATE_NOOP("CLogInfoDevice", "Guide")},
    {"TimeZone", QT_TRANSLATE_NOOP("CLogInfoDevice", "TimeZone")},
    {"VideoOut", QT_TRANSLATE_NOOP("CLogInfoDevice", "VideoOut")},
    {"CarPlate", QT_TRANSLATE_NOOP("CLogInfoDevice", "CarPlate")},
    {"ParameterEx", QT_TRANSLATE_NOOP("CLogInfoDevice", "ParameterEx")},
    {"NetAbort", QT_TRANSLATE_NOOP("CLogInfoDevice", "NetAbort")},
    {"ParamEx", QT_TRANSLATE_NOOP("CLogInfoDevice", "ParamEx")},
    {"FtpAutoUpload", QT_TRANSLATE_NOOP("CLogInfoDevice", "FtpAutoUpload")},
    {"TranCommData", QT_TRANSLATE_NOOP("CLogInfoDevice", "TranCommData")},
};

// An empty head still leaves its brackets, which alarmEvent relies on for an unknown phase: the
// remark then begins with "[]".
QString bracket(const QString& head, const QString& tail) {
  return QLatin1Char('[') + head + QLatin1Char(']') + tail;
}

// Finds the display text of a configuration keyword with a linear search of the table.
QString configDisplay(const QString& info, const Texts& tr) {
  // Must stay a named variable: the view below points into its bytes and owns nothing.
  const QByteArray utf8 = info.toUtf8();
  const std::string_view text(utf8.constData(), size_t(utf8.size()));
  for (const Keyword& k : kKeywords)
    if (k.keyword == text) return tr(k.display);
  // An unlisted keyword is shown exactly as the device sent it, untranslated.
  return info;
}

// A row of a group's code table: sub-type and remark.
template <size_t N>
void fromTable(const Code (&table)[N], int code, const QString& info, DeviceLogTexts& out, const Texts& tr) {
  // N comes from the array itself, so a row added at the end is in range at once. A code outside
  // the table leaves sub-type and remark empty, and the entry shows only its type.
  if (code < 0 || size_t(code) >= N) return;
  const Code& row = table[code];
  out.subType = tr(row.text);
  switch (row.form) {
    case Form::Bracket: out.remark = bracket(out.subType, info); break;
    case Form::Plain: out.remark = out.subType; break;
    case Form::None: break;
  }
}

// Splits the code into phase and kind and builds "[phase]kind", the info and, for some kinds, the
// channel word. Code 18 is phase 1 and kind 3, so with the info " 2" the untranslated remark is
// "[Event Stop]Motion Detect 2 Channel".
void alarmEvent(int code, const QString& info, DeviceLogTexts& out, const Texts& tr) {
  // Both truncate toward zero, as a negative code from a device reads.
  const int phase = code / kAlarmKinds;
  const int kind = code % kAlarmKinds;
  // A negative remainder cannot index the table. Code -1 gives phase 0 and kind -1 and stops here,
  // but -15 gives phase -1 and kind 0 and goes on with an empty phase text.
  if (kind < 0) return;
  const AlarmKind& k = kAlarmKindTexts[size_t(kind)];
  // An unknown phase does not discard the entry. Code 45 gives phase 3 and kind 0, so the remark
  // starts with "[]Local Alarm" and the sub-type is still set.
  const QString action =
      phase >= 0 && size_t(phase) < kAlarmPhases.size() ? tr(kAlarmPhases[size_t(phase)]) : QString();
  out.subType = tr(k.text);
  // The info follows the kind text directly; any space between them has to come from the info.
  out.remark = bracket(action, out.subType + info);
  if (k.channel) out.remark += QLatin1Char(' ') + tr("Channel");
}

}  // namespace

// The type is set for every known group, even when the code is unknown, so a caller can get a type
// with the other two texts empty.
DeviceLogTexts translateDeviceLogEntry(int group, int code, const QString& info, const char* context) {
  const Texts tr(context ? context : kDeviceLogTabContext);
  DeviceLogTexts out;
  // Keeps out index 0, whose type text is null, as well as anything past the table. All three
  // texts then stay empty.
  if (group < 1 || size_t(group) >= kTypes.size()) return out;
  out.type = tr(kTypes[size_t(group)]);
  switch (group) {
    case 1: {
      QString shown = info;
      // Only this exact info text is swapped, giving "[Time Changed]Check Time"; any other info
      // reaches the table unchanged. The NTP case below works the same way.
      if (code == 1 && info == QLatin1String("TimeChanged")) shown = tr("Check Time");
      if (code == 4 && info == QLatin1String("ServerError")) shown = tr("Server Error");
      fromTable(kSystem, code, shown, out, tr);
      break;
    }
    case kConfigGroup:
      // Only code 0 has texts in this group. The info "GUISet" becomes "[Save Config]GUI"; other
      // codes keep just the type.
      if (code == 0) {
        out.subType = tr("Save Config");
        out.remark = bracket(out.subType, configDisplay(info, tr));
      }
      break;
    case 3: fromTable(kStorage, code, info, out, tr); break;
    case kAlarmGroup: alarmEvent(code, info, out, tr); break;
    case kRecordGroup:
      // Code 0 reads "[Record]Manual Record". The bracket holds the fixed word here, and the
      // sub-type follows it.
      if (code >= 0 && size_t(code) < std::size(kRecordKinds)) {
        out.subType = tr(kRecordKinds[code]);
        out.remark = bracket(tr("Record"), out.subType);
      }
      break;
    case 6: fromTable(kUsers, code, info, out, tr); break;
    case 7: fromTable(kFiles, code, info, out, tr); break;
    default: break;
  }
  // Rows the tables give no remark show what they are.
  if (out.remark.isEmpty()) out.remark = out.subType;
  return out;
}
