#include "tessel/TesselJson.h"

#include <json/value.h>

#include <array>
#include <charconv>

#include "tessel/DeviceReply.h"
#include "tessel/FixedText.h"
#include "tessel/TesselCommands.h"

namespace tessel {

namespace {

using kelmbase::JsonReader;

// A read of the device's JSON configuration that may take long (it gathers
// the whole configuration).
constexpr int32_t kJsonReadTimeoutMs = 20000;

constexpr auto kJsonCommands = std::to_array<JsonCommandInfo>({
    {TESSEL_JSON_GENERAL, "General.General", TESSEL_JSON_CODE_GET, kJsonReadTimeoutMs, true,
     sizeof(ConfigGeneralRecord)},
    {TESSEL_JSON_LOCATION, "General.Location", TESSEL_JSON_CODE_GET, kJsonReadTimeoutMs, true,
     sizeof(ConfigLocationRecord)},
    {TESSEL_JSON_TIME, "OPTimeQuery", TESSEL_JSON_CODE_TIME_QUERY, kJsonReadTimeoutMs, false,
     sizeof(ConfigTimeRecord)},
});

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Assigns read values while the reply is sound: after the first member of the
// wrong type nothing more is written, and the conversion fails.
class FieldWriter {
 public:
  explicit FieldWriter(const JsonReader& reader) : m_reader(reader) {}

  void integer(int32_t& field, const JsonReader& from, const char* key) {
    const int32_t v = from.getInt(key, 0);
    if (m_reader.ok()) field = v;
  }
  // The low 8 bits of an integer.
  void byte(int8_t& field, const JsonReader& from, const char* key) {
    const int32_t v = from.getInt(key, 0);
    if (m_reader.ok()) field = int8_t(uint8_t(uint32_t(v) & 0xFF));
  }
  template <size_t N>
  void text(char (&field)[N], const JsonReader& from, const char* key, bool required = false) {
    const std::string v = required ? from.requireString(key) : from.getString(key);
    if (m_reader.ok()) copyText(field, v);
  }
  // A text turned into a number by the caller's rule.
  template <typename Rule>
  void mapped(int32_t& field, const JsonReader& from, const char* key, bool required, Rule rule) {
    const std::string v = required ? from.requireString(key) : from.getString(key);
    if (m_reader.ok()) rule(std::string_view(v), field);
  }
  void dstPoint(DST_TIME_INFO& point, const JsonReader& from, const char* key) {
    const JsonReader p = from.object(key);
    integer(point.year, p, "Year");
    integer(point.month, p, "Month");
    integer(point.week, p, "Week");
    integer(point.day, p, "Day");
    integer(point.hour, p, "Hour");
    integer(point.minute, p, "Minute");
  }
  int32_t result() const { return m_reader.ok() ? kConverted : kMalformed; }

 private:
  const JsonReader& m_reader;
};

constexpr bool kRequired = true;
constexpr bool kOptional = false;

// The content of a reply: the object named by the command's JSON name, which
// the reply's "Name" must carry.
int32_t readContent(const DeviceReply& reply, const char* expectedName, JsonReader& content) {
  if (!reply.parsed()) return kMalformed;
  if (reply.ret() != kRetOk) return reply.refusal();
  if (reply.name() != expectedName) return kMalformed;
  content = reply.reader().requireObject(expectedName);
  return reply.reader().ok() ? kConverted : kMalformed;
}

int32_t readGeneral(std::string_view text, ConfigGeneralRecord& r) {
  DeviceReply reply(text);
  JsonReader c = reply.reader();
  if (int32_t result = readContent(reply, "General.General", c); result != kConverted) return result;
  FieldWriter w(reply.reader());
  w.integer(r.localNumber, c, "LocalNo");
  w.mapped(r.overwrite, c, "OverWrite", kOptional,
           [](std::string_view v, int32_t& f) { f = contains(v, "OverWrite") ? 1 : 0; });
  w.byte(r.iranCalendarEnable, c, "IranCalendarEnable");
  w.byte(r.fontSize, c, "FontSize");
  w.text(r.machineName, c, "MachineName");
  w.mapped(r.videoOutput, c, "VideoOutPut", kOptional, [](std::string_view v, int32_t& f) {
    // A text naming none of the outputs leaves the field as it is.
    if (contains(v, "Auto")) {
      f = 0;
    } else if (contains(v, "VGA")) {
      f = 1;
    } else if (contains(v, "TV")) {
      f = 2;
    }
  });
  w.integer(r.autoLogout, c, "AutoLogout");
  w.integer(r.screenAutoShutdown, c, "ScreenAutoShutDown");
  w.integer(r.screenSaveTime, c, "ScreenSaveTime");
  return w.result();
}

int32_t readLocation(std::string_view text, ConfigLocationRecord& r) {
  DeviceReply reply(text);
  JsonReader c = reply.reader();
  if (int32_t result = readContent(reply, "General.Location", c); result != kConverted) return result;
  FieldWriter w(reply.reader());
  w.text(r.videoFormat, c, "VideoFormat", kRequired);
  w.text(r.language, c, "Language", kRequired);
  w.mapped(r.dateFormat, c, "DateFormat", kRequired, [](std::string_view v, int32_t& f) {
    f = contains(v, "MMDDYY") ? 1 : contains(v, "DDMMYY") ? 2 : 0;
  });
  w.mapped(r.dateSeparator, c, "DateSeparator", kRequired, [](std::string_view v, int32_t& f) {
    f = v == "-" ? 1 : v == "/" ? 2 : 0;
  });
  w.mapped(r.timeFormat, c, "TimeFormat", kOptional,
           [](std::string_view v, int32_t& f) { f = contains(v, "12") ? kTimeFormat12 : kTimeFormat24; });
  w.mapped(r.dstRule, c, "DSTRule", kOptional,
           [](std::string_view v, int32_t& f) { f = contains(v, "Off") ? 0 : 1; });
  w.integer(r.workDay, c, "WorkDay");
  w.integer(r.iranCalendar, c, "IranCalendar");
  w.dstPoint(r.dstStart, c, "DSTStart");
  w.dstPoint(r.dstEnd, c, "DSTEnd");
  return w.result();
}

// Reads one unsigned decimal number and the separator after it; false when
// either is missing.
bool scanNumber(std::string_view& text, int32_t& out, char separator) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [next, error] = std::from_chars(begin, end, out);
  if (error != std::errc() || next == begin || out < 0) return false;
  if (separator) {
    if (next == end || *next != separator) return false;
    ++next;
  }
  text.remove_prefix(size_t(next - begin));
  return true;
}

// "YYYY-MM-DD hh:mm:ss"; the whole text must have this form and plausible
// values, else nothing is written.
bool scanTime(std::string_view text, ConfigTimeRecord& r) {
  int32_t year, month, day, hour, minute, second;
  const bool formed = scanNumber(text, year, '-') && scanNumber(text, month, '-') &&
                      scanNumber(text, day, ' ') && scanNumber(text, hour, ':') &&
                      scanNumber(text, minute, ':') && scanNumber(text, second, 0) && text.empty();
  if (!formed || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return false;
  r.year = year;
  r.month = month;
  r.day = day;
  r.hour = hour;
  r.minute = minute;
  r.second = second;
  return true;
}

// Longest time text the device sends ("YYYY-MM-DD hh:mm:ss" and some slack).
constexpr size_t kMaxTimeText = 64;

int32_t readTime(std::string_view text, ConfigTimeRecord& r) {
  DeviceReply reply(text);
  if (!reply.parsed()) return kMalformed;
  if (reply.ret() != kRetOk) return reply.refusal();
  // The content is the member "OPTimeQuery" itself, whatever "Name" says.
  const std::string time = reply.reader().requireString("OPTimeQuery", kMaxTimeText);
  if (!reply.reader().ok()) return kMalformed;
  return scanTime(time, r) ? kConverted : kMalformed;
}

Json::Value dstPointJson(const DST_TIME_INFO& p) {
  Json::Value v(Json::objectValue);
  v["Year"] = p.year;
  v["Month"] = p.month;
  v["Week"] = p.week;
  v["Day"] = p.day;
  v["Hour"] = p.hour;
  v["Minute"] = p.minute;
  return v;
}

Json::Value textJson(std::string_view text) { return Json::Value(text.data(), text.data() + text.size()); }

Json::Value generalJson(const ConfigGeneralRecord& r) {
  Json::Value v(Json::objectValue);
  v["LocalNo"] = r.localNumber;
  v["OverWrite"] = r.overwrite != 0 ? "OverWrite" : "StopRecord";
  v["IranCalendarEnable"] = int32_t(r.iranCalendarEnable);
  v["FontSize"] = int32_t(r.fontSize);
  v["MachineName"] = textJson(fieldText(r.machineName));
  v["VideoOutPut"] = r.videoOutput == 1 ? "VGA" : r.videoOutput == 2 ? "TV" : "Auto";
  v["AutoLogout"] = r.autoLogout;
  // The device reads this member with a lower-case "d" and sends it with an
  // upper-case one.
  v["ScreenAutoShutdown"] = r.screenAutoShutdown;
  v["ScreenSaveTime"] = r.screenSaveTime;
  return v;
}

Json::Value locationJson(const ConfigLocationRecord& r) {
  Json::Value v(Json::objectValue);
  v["VideoFormat"] = textJson(fieldText(r.videoFormat));
  v["Language"] = textJson(fieldText(r.language));
  v["DateFormat"] = r.dateFormat == 1 ? "MMDDYY" : r.dateFormat == 2 ? "DDMMYY" : "YYMMDD";
  v["DateSeparator"] = r.dateSeparator == 1 ? "-" : r.dateSeparator == 2 ? "/" : ".";
  v["TimeFormat"] = r.timeFormat == kTimeFormat24 ? "24" : "12";
  v["DSTRule"] = r.dstRule == 0 ? "Off" : "On";
  v["WorkDay"] = r.workDay;
  v["IranCalendar"] = r.iranCalendar;
  v["DSTStart"] = dstPointJson(r.dstStart);
  v["DSTEnd"] = dstPointJson(r.dstEnd);
  return v;
}

template <typename R>
const R* recordOf(const void* record, size_t size) {
  return record && size >= sizeof(R) ? static_cast<const R*>(record) : nullptr;
}

template <typename R>
R* recordOf(void* record, size_t size) {
  return record && size >= sizeof(R) ? static_cast<R*>(record) : nullptr;
}

}  // namespace

const JsonCommandInfo* jsonCommand(uint32_t command) {
  for (const auto& c : kJsonCommands)
    if (c.command == command) return &c;
  return nullptr;
}

int32_t jsonToConfig(std::string_view reply, uint32_t command, void* record, size_t recordSize) {
  if (reply.size() >= kJsonReplyBufferSize - 1) return kMalformed;
  switch (command) {
    case TESSEL_JSON_GENERAL:
      if (auto* r = recordOf<ConfigGeneralRecord>(record, recordSize)) return readGeneral(reply, *r);
      break;
    case TESSEL_JSON_LOCATION:
      if (auto* r = recordOf<ConfigLocationRecord>(record, recordSize)) return readLocation(reply, *r);
      break;
    case TESSEL_JSON_TIME:
      if (auto* r = recordOf<ConfigTimeRecord>(record, recordSize)) return readTime(reply, *r);
      break;
    default: break;
  }
  return kMalformed;
}

bool configToJson(uint32_t command, const void* record, size_t recordSize, std::string& text,
                  std::string& name) {
  Json::Value v;
  switch (command) {
    case TESSEL_JSON_GENERAL:
      if (auto* r = recordOf<ConfigGeneralRecord>(record, recordSize)) v = generalJson(*r);
      break;
    case TESSEL_JSON_LOCATION:
      if (auto* r = recordOf<ConfigLocationRecord>(record, recordSize)) v = locationJson(*r);
      break;
    default: break;
  }
  if (v.isNull()) return false;
  text = v.toStyledString();
  name = jsonCommand(command)->name;
  return true;
}

std::string whiteLightJson(const WhiteLightRecord& r) {
  Json::Value v(Json::objectValue);
  v["WorkMode"] = textJson(fieldText(r.workMode));
  Json::Value trigger(Json::objectValue);
  trigger["Duration"] = r.duration;
  trigger["Level"] = r.level;
  v["MoveTrigLight"] = trigger;
  Json::Value period(Json::objectValue);
  // The device only follows a period that is switched on.
  period["Enable"] = 1;
  period["SHour"] = r.startHour;
  period["SMinute"] = r.startMinute;
  period["EHour"] = r.endHour;
  period["EMinute"] = r.endMinute;
  v["WorkPeriod"] = period;
  return v.toStyledString();
}

}  // namespace tessel
