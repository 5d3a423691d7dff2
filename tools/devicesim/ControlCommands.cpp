/*
 * Turns one text line into one answer line for a set of simulated devices. execute splits the line
 * into words, handles the commands that do not name a single device, then looks up the device in
 * the second word and passes the parsed arguments on to its parts, such as the behaviour switches,
 * the configuration or the log book. The parsing helpers return false instead of throwing, so a
 * bad argument can be answered with a usage line. storm expands lists of devices, channels and
 * events into points and hands them to m_storm, whose progress storm-count reads later.
 */
#include "ControlCommands.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "ShortAnswers.h"
#include "Simulator.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoCodes.h"

namespace devicesim {

namespace {

// Splits at runs of whitespace and knows no quoting, so a word never holds a space; commands that
// take free text go back to the raw line or join the words again. A blank line gives an empty
// vector, which execute answers with an error.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Base 0 lets the prefix choose the base: "16" and "0x10" are both 16, while "010" is 8. stoi
// throws on empty, non-numeric or out-of-range text, which becomes false here. The whole word must
// be used up, so "12x" is refused although out already holds 12; callers must not use out after
// false.
bool parseInt(const std::string& s, int& out) {
  try {
    size_t used = 0;
    out = std::stoi(s, &used, 0);
    return used == s.size();
  } catch (...) { return false; }
}

// Writes out only on a match, so a caller may leave its variable unset and read it only after
// true. The match is case-sensitive, and a missing argument, which arrives as an empty string, is
// refused.
bool onOff(const std::string& s, bool& out) {
  if (s == "on" || s == "1" || s == "true")
    out = true;
  else if (s == "off" || s == "0" || s == "false")
    out = false;
  else
    return false;
  return true;
}

// Comma-separated parts, none of them empty.
bool splitList(const std::string& s, std::vector<std::string>& out) {
  out.clear();
  size_t from = 0;
  for (;;) {
    const size_t comma = s.find(',', from);
    out.push_back(s.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    // Empty input and a leading, doubled or trailing comma all end here: "a," gives "a" and then
    // an empty last part. On failure out still holds the parts found so far.
    if (out.back().empty()) return false;
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

// Comma-separated numbers, each kept once, in their order.
bool parseIntList(const std::string& s, std::vector<int>& out) {
  std::vector<std::string> parts;
  if (!splitList(s, parts)) return false;
  out.clear();
  for (const std::string& part : parts) {
    int value = 0;
    if (!parseInt(part, value)) return false;
    // Duplicates are found by value, not by text: "3,0x3,1" gives 3, 1.
    if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
  }
  return true;
}

// An even number of hex digits, at least two.
bool parseHex(const std::string& s, std::vector<uint8_t>& out) {
  if (s.empty() || s.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < s.size(); i += 2) {
    // Gives 0 to 15, or -1 for any other character, so the two halves stay int until they are
    // checked. "0aFF" becomes the bytes 10 (0 * 16 + 10) and 255 (15 * 16 + 15).
    const auto digit = [](char c) {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    const int high = digit(s[i]), low = digit(s[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(uint8_t(high * 16 + low));
  }
  return true;
}

constexpr const char* kPairsPrefix = "pairs=";

// Kept free of line breaks because the protocol allows one line per answer, and it carries its own
// "OK" because execute returns it unchanged.
const char* kHelp =
    "OK commands: list | alarm DEV CH EVENT [STATUS] | notice DEV TEXT | drop DEV | "
    "refuse DEV none|password|user|locked|blacklist|timeout | silent DEV on|off | offline DEV on|off | "
    "delay DEV MS | stall DEV on|off | fail DEV CODE [OP|*] [TIMES] | fail DEV off | filesend-answer DEV "
    "done|lost|CODE "
    "[TIMES] | "
    "short DEV COMMAND|* BYTES [TIMES] | short DEV off | "
    "ability DEV NAME JSON | received DEV | "
    "clear DEV | sessions DEV | streams DEV | traffic DEV | logs DEV COUNT FIRST-TIME [STEP] | capability "
    "DEV BYTE VALUE | "
    "capprofile DEV NAME | "
    "restore DEV JSON | "
    "ptz DEV | onvif DEV [drop] | storm DEV[,DEV...]|all RATE SECONDS|pairs=N [EVENT[,EVENT...] "
    "[CH[,CH...]|all]] | storm-count "
    "| source DEV CH on|off | unreachable DEV ADDRESS on|off | name DEV CH TEXT "
    "| config DEV COMMAND CHANNEL [OFFSET LENGTH] | config-set DEV COMMAND CHANNEL OFFSET HEX | "
    "restore-answer DEV CODE | quit";

}  // namespace

// Checks every word first and starts the storm only at the end, so a refused argument has no
// effect. The number in the answer is the count of alarms asked for; storm-count tells how many
// have been pushed.
std::string ControlCommands::storm(const std::vector<std::string>& w) {
  const std::string usage =
      "ERR usage: storm DEV[,DEV...]|all RATE SECONDS|pairs=N [EVENT[,EVENT...] [CH[,CH...]|all]]";
  int rate = 0;
  if (w.size() < 4 || w.size() > 6 || !parseInt(w[2], rate)) return usage;
  if (rate < 1 || rate > AlarmStorm::kMaxRate)
    return "ERR storm rate 1-" + std::to_string(AlarmStorm::kMaxRate);
  // The length: seconds at the rate, or a number of start/end pairs.
  long long alarms = 0;
  // rfind with position 0 can match only at the start of the word, so this is a prefix test.
  if (w[3].rfind(kPairsPrefix, 0) == 0) {
    int pairs = 0;
    if (!parseInt(w[3].substr(std::char_traits<char>::length(kPairsPrefix)), pairs)) return usage;
    if (pairs < 1 || pairs > AlarmStorm::kMaxAlarms / 2)
      return "ERR storm pairs 1-" + std::to_string(AlarmStorm::kMaxAlarms / 2);
    // A pair is two alarms, so pairs=6 asks for 12. The limit of kMaxAlarms / 2 above keeps the
    // doubled number within kMaxAlarms.
    alarms = 2LL * pairs;
  } else {
    int seconds = 0;
    if (!parseInt(w[3], seconds)) return usage;
    if (seconds < 1 || seconds > AlarmStorm::kMaxSeconds)
      return "ERR storm seconds 1-" + std::to_string(AlarmStorm::kMaxSeconds);
    // Widened before the multiplication, so the product is formed in long long rather than int.
    // Rate 3 for 4 seconds gives 12 alarms.
    alarms = static_cast<long long>(rate) * seconds;
  }
  // Event 0 stands when no list is given; parseIntList clears it before storing the caller's own
  // events.
  std::vector<int> events{0};
  if (w.size() > 4 && !parseIntList(w[4], events)) return usage;
  std::vector<int> channels;  // empty: every channel of each device
  if (w.size() > 5 && w[5] != "all") {
    if (!parseIntList(w[5], channels)) return usage;
    for (int channel : channels)
      if (channel < 0) return "ERR storm channel " + std::to_string(channel);
  }

  std::vector<SimDevice*> devices;
  if (w[1] == "all") {
    for (const auto& d : m_simulator.devices()) devices.push_back(d.get());
  } else {
    std::vector<std::string> names;
    if (!splitList(w[1], names)) return usage;
    for (const std::string& name : names) {
      SimDevice* d = m_simulator.device(name);
      if (!d) return "ERR unknown device " + name;
      // Compared by pointer, so a device named twice takes part once and its points are not
      // doubled.
      if (std::find(devices.begin(), devices.end(), d) == devices.end()) devices.push_back(d);
    }
  }
  // Every chosen channel a device has, each with every chosen type.
  std::vector<AlarmStorm::Point> points;
  for (SimDevice* d : devices) {
    const int count = d->profile().analog + d->profile().digital;
    // A copy for each device, because an empty choice is filled with that device's own channel
    // numbers and must stay empty for the next one.
    std::vector<int> own = channels;
    if (channels.empty())
      for (int c = 0; c < count; ++c) own.push_back(c);
    for (int channel : own) {
      // A channel the device lacks is skipped, not refused, so one list can serve devices of
      // different sizes: 0,5 on a device with 4 channels leaves channel 0.
      if (channel >= count) continue;
      // Points are grouped by device, then channel, then event: channels 0,1 with events 1,2 give
      // (0,1), (0,2), (1,1), (1,2).
      for (int event : events) points.push_back({d, channel, event});
    }
  }
  // Reached when each channel was beyond its device's count, and also for "all" when the simulator
  // has no devices.
  if (points.empty()) return "ERR storm: no chosen device has a chosen channel";
  if (!m_storm.start(std::move(points), rate, alarms)) return "ERR storm refused";
  return "OK " + std::to_string(alarms);
}

// Tries the commands one after another, and each branch returns its own answer, so a line that
// matches none falls through to the last return. An unknown command reaches that return only with
// a known device as its second word; otherwise the device checks answer first.
std::string ControlCommands::execute(const std::string& line) {
  auto w = words(line);
  if (w.empty()) return "ERR empty command";
  const std::string& cmd = w[0];
  if (cmd == "help") return kHelp;
  if (cmd == "quit") {
    m_quit = true;
    return "OK bye";
  }
  if (cmd == "list") {
    Json::Value all(Json::arrayValue);
    for (const auto& d : m_simulator.devices()) all.append(d->summary());
    return "OK " + vornet::toJson(all);
  }
  if (cmd == "storm-count")
    return "OK " + std::to_string(m_storm.pushed()) + (m_storm.running() ? " running" : " done");
  if (cmd == "storm") return storm(w);
  // From here on the second word must name one existing device. The commands above come first
  // because they take no device or, like storm, accept a list or "all" there.
  if (w.size() < 2) return "ERR " + cmd + " needs a device";
  SimDevice* d = m_simulator.device(w[1]);
  if (!d) return "ERR unknown device " + w[1];
  // A missing word reads as an empty string, which parseInt and onOff refuse, so most branches
  // need no length check for required arguments. Optional ones are guarded by w.size(), which lets
  // an absent value keep its default while a malformed one is still an error.
  auto arg = [&](size_t i) { return i < w.size() ? w[i] : std::string(); };

  if (cmd == "alarm") {
    int channel = 0, event = 0, status = 0;
    if (!parseInt(arg(2), channel) || !parseInt(arg(3), event) || (w.size() > 4 && !parseInt(arg(4), status)))
      return "ERR usage: alarm DEV CHANNEL EVENT [STATUS]";
    // Without a status the alarm starts, as the device reports a start.
    if (w.size() <= 4) status = SimDevice::alarmStartStatus(event);
    return "OK " + std::to_string(d->pushAlarm(channel, event, status));
  }
  if (cmd == "notice") {
    auto pos = line.find(w[1]) + w[1].size();
    // Cut from the raw line, which keeps runs of spaces that words() would lose; when nothing
    // follows, the text is empty.
    std::string text = pos < line.size() ? line.substr(pos + 1) : "";
    return "OK " + std::to_string(d->pushNotice(text));
  }
  if (cmd == "drop") {
    d->dropConnections();
    return "OK";
  }
  if (cmd == "refuse") {
    static const std::pair<const char*, LoginRefusal> modes[] = {
        {"none", LoginRefusal::None},           {"password", LoginRefusal::Password},
        {"user", LoginRefusal::User},           {"locked", LoginRefusal::Locked},
        {"blacklist", LoginRefusal::Blacklist}, {"timeout", LoginRefusal::Timeout}};
    // Compares std::string with a C string, so by content. A missing mode matches no entry and
    // ends in the usage answer; "none" lifts an earlier refusal.
    for (const auto& [name, mode] : modes) {
      if (arg(2) == name) {
        d->behaviour().refusal = mode;
        return "OK";
      }
    }
    return "ERR usage: refuse DEV none|password|user|locked|blacklist|timeout";
  }
  if (cmd == "silent") {
    bool on;
    if (!onOff(arg(2), on)) return "ERR usage: silent DEV on|off";
    d->behaviour().silent = on;
    return "OK";
  }
  if (cmd == "offline") {
    bool on;
    if (!onOff(arg(2), on)) return "ERR usage: offline DEV on|off";
    std::string error;
    // Unlike the plain switches, this call can fail, and its error text then becomes the answer.
    return d->setOffline(on, error) ? "OK" : "ERR " + error;
  }
  if (cmd == "source") {
    int channel = 0;
    bool on = false;
    if (!parseInt(arg(2), channel) || !onOff(arg(3), on)) return "ERR usage: source DEV CH on|off";
    // CH counts every channel; the sources are the digital ones after the analog ones.
    const int digital = channel - d->profile().analog;
    return d->config().setSourceOnline(digital, on) ? "OK" : "ERR no digital channel " + arg(2);
  }
  if (cmd == "unreachable") {
    bool on = false;
    if (w.size() != 4 || !onOff(arg(3), on)) return "ERR usage: unreachable DEV ADDRESS on|off";
    d->setUnreachable(arg(2), on);
    return "OK";
  }
  if (cmd == "name") {
    int channel = 0;
    if (!parseInt(arg(2), channel) || w.size() < 4) return "ERR usage: name DEV CH TEXT";
    const size_t at = line.find(w[3], line.find(w[2], line.find(w[1]) + w[1].size()) + w[2].size());
    return d->config().setChannelName(channel, line.substr(at)) ? "OK" : "ERR no channel " + arg(2);
  }
  if (cmd == "stall") {
    bool on = false;
    if (!onOff(arg(2), on)) return "ERR usage: stall DEV on|off";
    d->behaviour().stallDownloads = on;
    return "OK";
  }
  if (cmd == "delay") {
    int ms;
    if (!parseInt(arg(2), ms) || ms < 0) return "ERR usage: delay DEV MS";
    d->behaviour().delayMs = ms;
    return "OK";
  }
  if (cmd == "fail") {
    // Exactly three words, so "fail DEV off" with anything after it falls through, fails to parse
    // as a number and gets the usage answer.
    if (arg(2) == "off" && w.size() == 3) {
      d->clearInjectedFailures();
      return "OK";
    }
    int code = 0, times = 1;
    if (!parseInt(arg(2), code) || code == 0 || (w.size() > 4 && (!parseInt(arg(4), times) || times < 1)))
      return "ERR usage: fail DEV CODE [OP|*] [TIMES] (CODE not 0)";
    // Without OP the failure is registered under "*", and without TIMES it counts once.
    d->injectFailure(w.size() > 3 ? arg(3) : "*", code, times);
    return "OK";
  }
  if (cmd == "filesend-answer") {
    const std::string usage = "ERR usage: filesend-answer DEV done|lost|CODE [TIMES] (CODE 1-999)";
    // "done" sets nothing below, so it sends the answer exactly as FileSendAnswers constructs it.
    FileSendAnswers::Answer answer;
    int times = 1;
    if (w.size() < 3 || w.size() > 4 || (w.size() > 3 && (!parseInt(arg(3), times) || times < 1)))
      return usage;
    if (arg(2) == "lost") {
      answer.state = FileSendAnswers::kLost;
    } else if (arg(2) != "done") {
      if (!parseInt(arg(2), answer.code) || answer.code < 1 || answer.code > 999) return usage;
      answer.state = FileSendAnswers::kRefused;
    }
    d->fileSendAnswers().add(answer, times);
    return "OK";
  }
  if (cmd == "short") {
    if (arg(2) == "off" && w.size() == 3) {
      d->shortAnswers().clear();
      return "OK";
    }
    int command = 0, bytes = 0, times = 1;
    // With "*" the command number is never parsed; command stays 0 and is replaced by kAnyCommand
    // below. The negative check comes before the cast to uint32_t, which would otherwise turn -1
    // into a huge command number.
    const bool any = arg(2) == "*";
    if ((!any && (!parseInt(arg(2), command) || command < 0)) || !parseInt(arg(3), bytes) || bytes < 0 ||
        (w.size() > 4 && (!parseInt(arg(4), times) || times < 1)))
      return "ERR usage: short DEV COMMAND|* BYTES [TIMES] | short DEV off";
    d->shortAnswers().add(any ? ShortAnswers::kAnyCommand : uint32_t(command), size_t(bytes), times);
    return "OK";
  }
  if (cmd == "logs") {
    // Tested before the numbers because "clear" would fail as a COUNT.
    if (arg(2) == "clear") {
      d->logBook().clear();
      return "OK 0";
    }
    int count = 0, first = 0, step = 1;
    if (!parseInt(arg(2), count) || count < 1 || count > int(DeviceLogBook::kMaxEntries) ||
        !parseInt(arg(3), first) || (w.size() > 4 && (!parseInt(arg(4), step) || step < 0)))
      return "ERR usage: logs DEV COUNT FIRST-TIME [STEP] | logs DEV clear";
    // Answers with the entries now held, not those added: with 5 in the book, a fill of 10 answers
    // 15.
    return "OK " + std::to_string(d->logBook().fill(count, first, step));
  }
  if (cmd == "capability") {
    int offset = 0, value = 0;
    // The range checks must stay ahead of setCapabilityByte: || stops at the first failure, so the
    // casts see only values that fit. A refusal by the call itself gives the same usage answer.
    if (!parseInt(arg(2), offset) || offset < 0 || !parseInt(arg(3), value) || value < 0 || value > 255 ||
        !d->config().setCapabilityByte(size_t(offset), uint8_t(value)))
      return "ERR usage: capability DEV BYTE VALUE (BYTE below 229, VALUE 0-255)";
    return "OK";
  }
  if (cmd == "capprofile") {
    if (!d->config().setCapabilityProfile(arg(2)))
      return "ERR usage: capprofile DEV recorder|camera|nostorage|ipcparam|netnone|netall|net<byte>";
    return "OK";
  }
  if (cmd == "config") {
    // A length of -1 means "to the end of the record"; a typed negative length is refused, so the
    // two cannot be confused.
    int command = 0, channel = 0, offset = 0, length = -1;
    if (!parseInt(arg(2), command) || command < 0 || !parseInt(arg(3), channel) ||
        (w.size() > 4 && (!parseInt(arg(4), offset) || offset < 0)) ||
        (w.size() > 5 && (!parseInt(arg(5), length) || length < 0)))
      return "ERR usage: config DEV COMMAND CHANNEL [OFFSET LENGTH]";
    std::vector<uint8_t> bytes;
    if (d->config().get(uint32_t(command), channel, 0, bytes) != KESTO_OK) return "ERR unknown command";
    // An offset equal to the size is allowed and reads zero bytes; rejecting larger ones keeps the
    // subtraction below from wrapping around.
    if (size_t(offset) > bytes.size()) return "ERR offset beyond the record";
    const size_t left = bytes.size() - size_t(offset);
    // A length past the end is cut, not refused: offset 8 and length 5 on a 10-byte record read 2
    // bytes.
    const size_t count = length < 0 ? left : std::min(left, size_t(length));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t b = bytes[size_t(offset) + i];
      // High half first, the order parseHex expects, so the output can be given back to
      // config-set: 0x2f gives "2f".
      hex += kHex[b >> 4];
      hex += kHex[b & 15];
    }
    return "OK " + hex;
  }
  if (cmd == "config-set") {
    int command = 0, channel = 0, offset = 0;
    std::vector<uint8_t> bytes;
    // Exactly six words, so the hex must be one word without spaces. Channel -1 is the lowest
    // accepted.
    if (w.size() != 6 || !parseInt(arg(2), command) || command < 0 || !parseInt(arg(3), channel) ||
        channel < -1 || !parseInt(arg(4), offset) || offset < 0 || !parseHex(arg(5), bytes))
      return "ERR usage: config-set DEV COMMAND CHANNEL OFFSET HEX";
    if (!d->config().setBytes(uint32_t(command), channel, size_t(offset), bytes))
      return "ERR no record of command " + arg(2) + " holds " + std::to_string(bytes.size()) + " bytes at " +
             arg(4);
    return "OK";
  }
  if (cmd == "restore-answer") {
    int code = 0;
    if (!parseInt(arg(2), code) || code > 0) return "ERR usage: restore-answer DEV CODE (0 or an SDK code)";
    d->config().setRestoreAnswer(code);
    return "OK";
  }
  if (cmd == "ptz") return "OK " + vornet::toJson(d->ptz().snapshot());
  if (cmd == "received") return "OK " + vornet::toJson(d->received().snapshot());
  if (cmd == "clear") {
    d->received().clear();
    return "OK";
  }
  // Receives the whole word list, command and device name included, so its own arguments begin at
  // index 2.
  if (cmd == "onvif") return m_simulator.onvif().execute(*d, w);
  if (cmd == "ability") {
    std::string text;
    // words() has split the JSON at its spaces, so it is joined again with single ones. Runs of
    // spaces inside a JSON string therefore arrive as one.
    for (size_t i = 3; i < w.size(); ++i) text += w[i] + " ";
    Json::Value value;
    if (arg(2).empty() || !kelmbase::parseJson(text, value)) return "ERR usage: ability DEV NAME JSON";
    d->config().setAbility(arg(2), value);
    return "OK";
  }
  if (cmd == "restore") {
    std::string text;
    for (size_t i = 2; i < w.size(); ++i) text += w[i] + " ";
    Json::Value value;
    std::string error;
    if (!kelmbase::parseJson(text, value)) return "ERR usage: restore DEV JSON";
    // Two kinds of refusal: text that is not JSON gets the usage line above, while JSON the
    // procedure does not accept gets its own error text.
    if (!d->restoreProcedure().script(value, error)) return "ERR " + error;
    return "OK";
  }
  if (cmd == "sessions") return "OK " + std::to_string(d->sessionCount());
  if (cmd == "streams") return "OK " + std::to_string(d->streamCount());
  if (cmd == "traffic") {
    const auto [sent, received] = d->trafficBytes();
    const SimDevice::TrafficReport last = d->lastTrafficReport();
    Json::Value doc;
    // The casts pick jsoncpp's 64-bit unsigned type explicitly, whatever integer type the counters
    // have.
    doc["sent"] = Json::UInt64(sent);
    doc["received"] = Json::UInt64(received);
    doc["reports"] = Json::UInt64(last.reports);
    doc["TransRate"] = Json::UInt64(last.transRate);
    doc["RecvRate"] = Json::UInt64(last.recvRate);
    return "OK " + vornet::toJson(doc);
  }
  return "ERR unknown command " + cmd;
}

}  // namespace devicesim
