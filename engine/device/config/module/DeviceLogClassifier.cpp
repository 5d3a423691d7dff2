#include "device/config/module/DeviceLogClassifier.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace {

using C = DeviceLogClassifier;

// How a keyword's description (and subject) come from the data.
enum class Rule {
  Split,       // subject before the first ",", description after it; no ",": all of it
  Data,        // description = the data
  Fixed,       // description = the row's fixed text
  ShutDown,    // "[...]" marks an abnormal shut-down
  NatServer,   // subject names the NAT event
  SaveConfig,  // "<subject>:<description>"
  DriverType,  // after the ",": subject and description
  AlarmEvent,  // the alarm's name gives the sub-type
  Record,      // the record kind gives the sub-type
  Login,       // the split rule, or a refusal code after the ","
  Logout,      // "<user>,...": the user and "LogOut"
  FileError,   // the first letter names the failed access
  FileSearch,  // a search's time, channel and kind
  FileAccess,  // the kind of access
};

struct Row {
  std::string_view keyword;
  int category;
  int subType;
  Rule rule;
  std::string_view text = {};
};

constexpr std::array kRows{
    Row{"ShutDown", C::kSystem, 0, Rule::ShutDown},
    Row{"TimeChanged", C::kSystem, 1, Rule::Fixed, "TimeChanged"},
    Row{"ModifyTime", C::kSystem, 2, Rule::Fixed, "TimeChanged"},
    Row{"RecoverTime", C::kSystem, 3, Rule::Fixed, "RecoverTime"},
    Row{"NTP", C::kSystem, 4, Rule::Fixed, "ServerError"},
    Row{"ClearLog", C::kSystem, 5, Rule::Data},
    Row{"Reboot", C::kSystem, 6, Rule::Data},
    Row{"Upgrade", C::kSystem, 7, Rule::Data},
    Row{"Update", C::kSystem, 8, Rule::Fixed, "UpdateFailed"},
    Row{"SetTime", C::kSystem, 9, Rule::Data},
    Row{"NatServer", C::kSystem, 10, Rule::NatServer},
    Row{"SaveSystemState", C::kSystem, 11, Rule::Data},
    Row{"SaveConfig", C::kConfiguration, 0, Rule::SaveConfig},
    Row{"SetDriverType", C::kStorage, 0, Rule::DriverType},
    Row{"ClearDriver", C::kStorage, 1, Rule::Fixed, "ClearDriver"},
    Row{"DiskOver", C::kStorage, 2, Rule::Fixed, "DiskOver"},
    Row{"DiskChanged", C::kStorage, 3, Rule::Fixed, "DiskChanged"},
    Row{"StorageDeviceError", C::kStorage, 4, Rule::Fixed, "StorageDeviceError"},
    Row{"EventStart", C::kAlarmEvent, 0, Rule::AlarmEvent},
    Row{"EventStop", C::kAlarmEvent, 1, Rule::AlarmEvent},
    Row{"EventLatch", C::kAlarmEvent, 2, Rule::AlarmEvent},
    Row{"Record", C::kRecording, 0, Rule::Record},
    Row{"LogIn", C::kUsers, 0, Rule::Login},
    Row{"Login", C::kUsers, 0, Rule::Login},
    Row{"LogOut", C::kUsers, 1, Rule::Logout},
    Row{"Logout", C::kUsers, 1, Rule::Logout},
    Row{"AccountRestore", C::kUsers, 2, Rule::Fixed, "AccountManual"},
    Row{"AddUser", C::kUsers, 3, Rule::Data},
    Row{"ModifyUser", C::kUsers, 4, Rule::Data},
    Row{"DeleteUser", C::kUsers, 5, Rule::Data},
    Row{"ModifyPassword", C::kUsers, 6, Rule::Data},
    Row{"AddGroup", C::kUsers, 7, Rule::Data},
    Row{"DeleteGroup", C::kUsers, 8, Rule::Data},
    Row{"ModifyGroup", C::kUsers, 9, Rule::Data},
    Row{"FileAccessError", C::kFiles, 0, Rule::FileError},
    Row{"FileSearch", C::kFiles, 1, Rule::FileSearch},
    Row{"FileAccess", C::kFiles, 2, Rule::FileAccess},
};

// Alarm names in index order; the first six carry their detail after the name.
constexpr std::array<std::string_view, 15> kAlarmNames{
    "LocalAlarm",      "AlarmNet",      "AlarmManual",    "MotionDetect",    "LossDetect",
    "BlindDetect",     "VideoSplit",    "StorageFailure", "StorageLowSpace", "NetAbort",
    "StorageNotExist", "NetIPConflict", "VideoAnalyze",   "HumanDetect",     "FaceDetection"};
constexpr size_t kAlarmsWithDetail = 6;

constexpr std::array<std::string_view, 3> kNatEvents{"Reboot for update host ip", "Update host ip",
                                                     "Register Status switch"};
constexpr std::array<std::string_view, 3> kRecordKinds{"Manual", "Timing", "Close"};
constexpr std::array<std::string_view, 3> kFileAccessKinds{"Backup", "PlayBack", "Download"};

// Login refusals: the device writes "<user>,<code>"; the codes of the
// refusals the program names.
struct LoginRefusal {
  int code;
  std::string_view text;
};
constexpr std::array kLoginRefusals{
    LoginRefusal{203, "UseNameorPasswordiserrror!"},  // wrong password
    LoginRefusal{204, "UseNameorPasswordiserrror!"},  // unknown user
    LoginRefusal{205, "Userislocked!"},
    LoginRefusal{206, "Ipaddressintheblacklist!"},
    LoginRefusal{207, "Userhaslanded!"},  // already logged in
};

// The index of the first name that data begins with, or -1.
template <size_t N>
int firstBegun(std::string_view data, const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (C::beginsWith(data, names[i])) return int(i);
  return -1;
}

void splitRule(std::string_view data, DeviceLogClass& out) {
  const size_t comma = data.find(',');
  if (comma == std::string_view::npos) {
    out.description = data;
    return;
  }
  out.subject = data.substr(0, comma);
  out.description = data.substr(comma + 1);
}

// The text after the first ","; false when there is none.
bool afterComma(std::string_view data, std::string_view& rest) {
  const size_t comma = data.find(',');
  if (comma == std::string_view::npos) return false;
  rest = data.substr(comma + 1);
  return true;
}

void alarmEvent(int phase, std::string_view data, DeviceLogClass& out) {
  const int index = firstBegun(data, kAlarmNames);
  if (index < 0) return;  // sub-type stays 0, nothing written
  out.subType = phase * C::kAlarmsPerPhase + index;
  const std::string_view name = kAlarmNames[size_t(index)];
  if (size_t(index) < kAlarmsWithDetail && data.size() > name.size())
    out.description = data.substr(name.size());
}

void login(std::string_view data, DeviceLogClass& out) {
  splitRule(data, out);
  std::string_view rest;
  if (!afterComma(data, rest)) return;
  // A refusal code: exactly the three digits of one of the known codes.
  int code = 0;
  for (char c : rest) {
    if (c < '0' || c > '9' || code > 999) return;
    code = code * 10 + (c - '0');
  }
  for (const LoginRefusal& r : kLoginRefusals)
    if (!rest.empty() && r.code == code) out.description = r.text;
}

void fileSearch(std::string_view data, DeviceLogClass& out) {
  const std::string text(data);
  int year, month, day, hour, minute, second, channel;
  char kind = 0;
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d, %d, %c", &year, &month, &day, &hour, &minute, &second,
                  &channel, &kind) != 8) {
    splitRule(data, out);
    return;
  }
  switch (kind) {
    case '*':
    case '?': out.description = "SearchAll"; break;
    case 'A': out.description = "SearchAlarm"; break;
    case 'H': out.description = "SearchHand"; break;
    case 'M': out.description = "SearchDetect"; break;
    default: break;
  }
}

void apply(const Row& row, std::string_view data, DeviceLogClass& out) {
  std::string_view rest;
  switch (row.rule) {
    case Rule::Split: splitRule(data, out); return;
    case Rule::Data: out.description = data; return;
    case Rule::Fixed: out.description = row.text; return;
    case Rule::ShutDown: {
      const size_t bracket = data.find('[');
      if (bracket == std::string_view::npos) {
        splitRule(data, out);
        return;
      }
      if (data.find("Abnormal") != std::string_view::npos)
        out.description = "Abnormal";
      else
        out.description = data.substr(0, bracket);
      return;
    }
    case Rule::NatServer: {
      const int index = firstBegun(data, kNatEvents);
      if (index >= 0) out.subject = "&" + std::string(kNatEvents[size_t(index)]);
      return;
    }
    case Rule::SaveConfig: {
      const size_t colon = data.find(':');
      if (colon == std::string_view::npos) {
        out.description = data;
        return;
      }
      out.subject = data.substr(0, colon);
      out.description = data.substr(colon);
      return;
    }
    case Rule::DriverType:
      if (afterComma(data, rest)) out.subject = out.description = rest;
      return;
    case Rule::AlarmEvent: alarmEvent(row.subType, data, out); return;
    case Rule::Record:
      if (const int kind = firstBegun(data, kRecordKinds); kind >= 0) out.subType = kind;
      if (afterComma(data, rest)) out.description = rest;
      return;
    case Rule::Login: login(data, out); return;
    case Rule::Logout:
      if (!afterComma(data, rest)) {
        out.description = data;
        return;
      }
      out.subject = data.substr(0, data.find(','));
      out.description = "LogOut";
      return;
    case Rule::FileError:
      if (data.starts_with('R'))
        out.description = "ReadFileFailed";
      else if (data.starts_with('W'))
        out.description = "IWriteFileFailed";
      else if (data.starts_with('D'))
        out.description = "DeleteFileFailed";
      return;
    case Rule::FileSearch: fileSearch(data, out); return;
    case Rule::FileAccess:
      if (!afterComma(data, rest)) {
        out.description = data;
        return;
      }
      if (const int kind = firstBegun(data, kFileAccessKinds); kind >= 0)
        out.subject = out.description = kFileAccessKinds[size_t(kind)];
      return;
  }
}

}  // namespace

bool DeviceLogClassifier::beginsWith(std::string_view data, std::string_view name) {
  const size_t n = std::min(data.size(), name.size());
  return data.substr(0, n) == name.substr(0, n);
}

std::string DeviceLogClassifier::cleanData(std::string_view data) {
  std::string out;
  out.reserve(data.size());
  for (char c : data)
    if (c != '%') out += c;
  return out;
}

DeviceLogClass DeviceLogClassifier::classify(std::string_view keyword, std::string_view data) {
  DeviceLogClass out;
  for (const Row& row : kRows) {
    if (row.keyword != keyword) continue;
    out.category = row.category;
    // Alarm events take their sub-type from the alarm's name.
    out.subType = row.rule == Rule::AlarmEvent ? 0 : row.subType;
    apply(row, data, out);
    return out;
  }
  out.category = kOther;
  splitRule(data, out);
  return out;
}
