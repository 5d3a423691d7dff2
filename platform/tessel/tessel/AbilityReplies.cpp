#include "tessel/AbilityReplies.h"

#include <json/value.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "tessel/DeviceReply.h"
#include "tessel/FixedText.h"
#include "tessel/TesselCommands.h"
#include "tessel/TesselRecords.h"

namespace tessel {

namespace {

using kelmbase::JsonReader;

// Heavy reads (the camera's whole ability, rule limits, questions) take long;
// a single yes/no list answers quickly; volume and lamp sit between.
constexpr int32_t kHeavyReadMs = 20000;
constexpr int32_t kFlagReadMs = 5000;
constexpr int32_t kMediumReadMs = 8000;
constexpr int32_t kWriteMs = 5000;

constexpr bool kWhole = true;
constexpr bool kCallers = false;

constexpr AbilityRequest flagList(uint32_t index, const char* name, int32_t timeout) {
  return {index, name, AbilityCall::ChannelAbility, 0, kCallers, timeout, AbilityRecord::FlagList};
}

constexpr auto kRequests = std::to_array<AbilityRequest>({
    {0, "ChannelCameraAbility", AbilityCall::ChannelAbility, 0, kCallers, kHeavyReadMs,
     AbilityRecord::Camera},
    flagList(1, "ChannelSystemFunction@SoftPhotoSensitiveMask", kHeavyReadMs),
    flagList(2, "ChannelSystemFunction@SmartH264", kFlagReadMs),
    flagList(3, "ChannelSystemFunction@SmartH264V2", kFlagReadMs),
    flagList(4, "ChannelSystemFunction@SupportPeaInHumanPed", kFlagReadMs),
    {5, "NetUse.DigitalHumanAbility", AbilityCall::None, 0, kCallers, 0, AbilityRecord::None},
    {6, "Ability.VoiceTipType", AbilityCall::JsonRead, TESSEL_JSON_CODE_GET, kCallers, kHeavyReadMs,
     AbilityRecord::VoiceTips},
    {7, "HumanRuleLimit", AbilityCall::JsonRead, TESSEL_JSON_CODE_ABILITY_GET, kWhole, kHeavyReadMs,
     AbilityRecord::HumanRuleLimit},
    {8, "ChannelHumanRuleLimit", AbilityCall::ChannelAbility, 0, kCallers, kHeavyReadMs,
     AbilityRecord::HumanRuleLimit},
    flagList(9, "ChannelSystemFunction@SupportFaceDetectV2", kFlagReadMs),
    {10, "QuestionDelivery", AbilityCall::JsonRead, TESSEL_JSON_CODE_ABILITY_GET, kWhole, kHeavyReadMs,
     AbilityRecord::Questions},
    {11, "General.General", AbilityCall::None, 0, kCallers, 0, AbilityRecord::None},
    {12, "fVideo.Volume", AbilityCall::JsonRead, TESSEL_JSON_CODE_GET, kWhole, kMediumReadMs,
     AbilityRecord::Volume},
    flagList(13, "ChannelSystemFunction@CorridorMode", kFlagReadMs),
    flagList(14, "ChannelSystemFunction@BroadTrends", kFlagReadMs),
    flagList(15, "ChannelSystemFunction@SupportDoubleLightBoxCamera", kFlagReadMs),
    flagList(16, "ChannelSystemFunction@SupportCameraWhiteLight", kFlagReadMs),
    flagList(17, "ChannelSystemFunction@SupportDoubleLightBulb", kFlagReadMs),
    flagList(18, "ChannelSystemFunction@SupportMusicLightBulb", kFlagReadMs),
    flagList(19, "ChannelSystemFunction@SupportSetVolume", kFlagReadMs),
    {20, "Camera.WhiteLight", AbilityCall::JsonRead, TESSEL_JSON_CODE_GET, kCallers, kMediumReadMs,
     AbilityRecord::WhiteLight},
    {21, "Camera.WhiteLight", AbilityCall::JsonWrite, TESSEL_JSON_CODE_SET, kCallers, kWriteMs,
     AbilityRecord::WhiteLight},
});
static_assert(kRequests.size() == TESSEL_ABILITY_COUNT);

bool hasHeader(AbilityRecord kind) {
  return kind != AbilityRecord::None && kind != AbilityRecord::Volume && kind != AbilityRecord::WhiteLight;
}

// Texts that become the program's texts must be well-formed UTF-8.
bool carriesTexts(AbilityRecord kind) {
  return kind == AbilityRecord::VoiceTips || kind == AbilityRecord::Questions;
}

// "1F", "0x0000001F": a 32-bit hexadecimal number, the whole text.
bool parseHex(std::string_view text, uint32_t& out) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  if (text.empty()) return false;
  auto [next, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
  return error == std::errc() && next == text.data() + text.size();
}

// Longest hexadecimal text of a 32-bit word, with slack for zero padding.
constexpr size_t kMaxHexText = 32;

// Assigns read values while the reply is sound (see TesselJson.cpp's writer):
// after the first member of the wrong type nothing more is written.
class AbilityWriter {
 public:
  explicit AbilityWriter(const JsonReader& root) : m_root(root) {}

  bool ok() const { return m_root.ok(); }
  template <typename T>
  void integer(T& field, const JsonReader& from, const char* key) {
    const int32_t v = from.getInt(key, 0);
    if (ok()) field = T(v);
  }
  void flag(uint8_t& field, const JsonReader& from, const char* key) {
    const bool v = from.getBool(key, false);
    if (ok()) field = v ? 1 : 0;
  }
  template <size_t N>
  void text(char (&field)[N], const JsonReader& from, const char* key, bool required = false) {
    const std::string v = required ? from.requireString(key) : from.getString(key);
    if (ok()) copyText(field, v);
  }
  void hex(uint32_t& field, const JsonReader& from, const char* key) {
    const std::string v = from.getString(key, {}, kMaxHexText);
    if (!ok()) return;
    uint32_t n = 0;
    if (!v.empty() && !parseHex(v, n)) return m_root.fail(std::string(key) + ": not a hexadecimal word");
    field = n;
  }
  void fail(const std::string& why) { m_root.fail(why); }
  int32_t result() const { return ok() ? kConverted : kMalformed; }

 private:
  const JsonReader& m_root;
};

void fillHeader(const DeviceReply& reply, AbilityRecordHeader& header) {
  copyText(header.name, reply.name());
  header.ret = reply.ret();
  copyText(header.sessionId, reply.sessionId());
}

// Every member of one channel's camera ability, into the values part of slot.
void readCameraChannel(AbilityWriter& w, const JsonReader& c, CameraAbilityRecord& slot) {
  w.integer(slot.count, c, "Count");
  w.integer(slot.elecLevel, c, "ElecLevel");
  w.integer(slot.luminace, c, "Luminace");
  const JsonReader speeds = c.array("Speeds");
  const size_t n = std::min<size_t>(speeds.size(), CAMERA_ABILITY_SPEEDS);
  for (size_t i = 0; i < n && w.ok(); ++i) {
    const std::string text = speeds.stringAt(i, {}, kMaxHexText);
    uint32_t speed = 0;
    if (!w.ok()) break;
    if (!parseHex(text, speed)) return w.fail("Speeds: not a hexadecimal word");
    slot.speeds[i] = speed;
  }
  w.integer(slot.status, c, "Status");
  w.integer(slot.supportIntellDoubleLight, c, "SupportIntellDoubleLight");
  w.integer(slot.supportPreventOverExpo, c, "SupportPreventOverExpo");
  w.text(slot.version, c, "Version");
}

void readCamera(AbilityWriter& w, const JsonReader& root, const std::string& name, int32_t channel,
                void* record) {
  if (channel != -1) {
    readCameraChannel(w, root.requireObject(name.c_str()), *static_cast<CameraAbilityRecord*>(record));
    return;
  }
  auto& all = *static_cast<CameraAbilityAllRecord*>(record);
  const JsonReader list = root.requireArray(name.c_str());
  const size_t n = std::min<size_t>(list.size(), ABILITY_CHANNELS);
  for (size_t i = 0; i < n && w.ok(); ++i) {
    const JsonReader element = list.objectAt(i);
    if (w.ok()) readCameraChannel(w, element, all.channels[i]);
  }
}

// An element means yes when it is the integer 1 (or true).
bool isYes(const Json::Value& v) { return (v.isBool() && v.asBool()) || (v.isInt64() && v.asInt64() == 1); }

void readFlags(AbilityWriter& w, const JsonReader& root, const std::string& name, FlagListRecord& r) {
  const JsonReader list = root.requireArray(name.c_str());
  if (!w.ok()) return;
  const size_t n = std::min<size_t>(list.size(), ABILITY_CHANNELS);
  for (size_t i = 0; i < n; ++i) r.flags[i] = isYes(list.value()[Json::ArrayIndex(i)]) ? 1 : 0;
}

void readHumanRuleLimit(AbilityWriter& w, const JsonReader& root, const std::string& name,
                        HumanRuleLimitRecord& r) {
  const JsonReader c = root.requireObject(name.c_str());
  w.flag(r.showRule, c, "ShowRule");
  w.flag(r.showTrack, c, "ShowTrack");
  w.flag(r.sensitivity, c, "Sensitivity");
  w.flag(r.supportArea, c, "SupportArea");
  w.flag(r.supportLine, c, "SupportLine");
  w.hex(r.lowObjectType, c, "dwLowObjectType");
  w.hex(r.highObjectType, c, "dwHighObjectType");
  w.hex(r.areaLine, c, "dwAreaLine");
  w.integer(r.lineNum, c, "LineNum");
  w.hex(r.lineDirect, c, "dwLineDirect");
  w.integer(r.areaNum, c, "AreaNum");
  w.hex(r.areaDirect, c, "dwAreaDirect");
}

void readVoiceTips(AbilityWriter& w, const JsonReader& root, const std::string& name, VoiceTipListRecord& r) {
  const JsonReader tips = root.requireObject(name.c_str()).array("VoiceTip");
  if (!w.ok()) return;
  // Only what is stored is counted, so that the count never leads past the list.
  const size_t n = std::min<size_t>(tips.size(), VOICE_TIP_ENTRIES);
  r.count = int32_t(n);
  for (size_t i = 0; i < n && w.ok(); ++i) {
    const JsonReader tip = tips.objectAt(i);
    w.integer(r.entries[i].voiceEnum, tip, "VoiceEnum");
    w.text(r.entries[i].voiceText, tip, "VoiceText");
  }
}

void readQuestions(AbilityWriter& w, const JsonReader& root, const std::string& name, QuestionListRecord& r) {
  const JsonReader list = root.requireArray(name.c_str());
  if (!w.ok()) return;
  // The full count, although at most QUESTION_ENTRIES are stored.
  r.count = int32_t(std::min<size_t>(list.size(), size_t(JsonReader::kIntMax)));
  const size_t n = std::min<size_t>(list.size(), QUESTION_ENTRIES);
  for (size_t i = 0; i < n; ++i) {
    const std::string text = list.stringAt(i);
    if (!w.ok()) return;
    copyText(r.questions[i], text);
  }
}

void readVolume(AbilityWriter& w, const JsonReader& root, VolumeListRecord& r) {
  const JsonReader list = root.requireArray("fVideo.Volume");
  const size_t n = std::min<size_t>(list.size(), VOLUME_ENTRIES);
  for (size_t i = 0; i < n && w.ok(); ++i) {
    const JsonReader element = list.objectAt(i);
    VolumeEntry& e = r.entries[i];
    w.text(e.audioMode, element, "AudioMode", true);
    w.integer(e.leftVolume, element, "LeftVolume");
    w.integer(e.rightVolume, element, "RightVolume");
    if (w.ok()) r.valid = 1;
  }
}

void readWhiteLight(AbilityWriter& w, const JsonReader& root, const std::string& name, WhiteLightRecord& r) {
  const JsonReader c = root.requireObject(name.c_str());
  w.text(r.workMode, c, "WorkMode", true);
  const JsonReader trigger = c.object("MoveTrigLight");
  w.integer(r.duration, trigger, "Duration");
  w.integer(r.level, trigger, "Level");
  const JsonReader period = c.object("WorkPeriod");
  w.integer(r.periodEnabled, period, "Enable");
  w.integer(r.startHour, period, "SHour");
  w.integer(r.startMinute, period, "SMinute");
  w.integer(r.endHour, period, "EHour");
  w.integer(r.endMinute, period, "EMinute");
}

}  // namespace

const AbilityRequest* abilityRequest(uint32_t index) {
  return index < kRequests.size() ? &kRequests[index] : nullptr;
}

uint32_t abilityRecordSize(uint32_t index, int32_t channel) {
  const AbilityRequest* request = abilityRequest(index);
  if (!request) return 0;
  switch (request->record) {
    case AbilityRecord::Camera:
      return channel == -1 ? sizeof(CameraAbilityAllRecord) : sizeof(CameraAbilityRecord);
    case AbilityRecord::FlagList: return sizeof(FlagListRecord);
    case AbilityRecord::VoiceTips: return sizeof(VoiceTipListRecord);
    case AbilityRecord::HumanRuleLimit: return sizeof(HumanRuleLimitRecord);
    case AbilityRecord::Questions: return sizeof(QuestionListRecord);
    case AbilityRecord::Volume: return sizeof(VolumeListRecord);
    case AbilityRecord::WhiteLight: return sizeof(WhiteLightRecord);
    case AbilityRecord::None: break;
  }
  return 0;
}

int32_t readAbilityReply(uint32_t index, int32_t channel, std::string_view text, void* record,
                         size_t recordSize) {
  const AbilityRequest* request = abilityRequest(index);
  if (!request || request->record == AbilityRecord::None || request->call == AbilityCall::JsonWrite)
    return kConverted;
  if (!record || recordSize < abilityRecordSize(index, channel)) return kMalformed;
  if (text.size() >= kAbilityReplyBufferSize - 1) return kMalformed;
  if (carriesTexts(request->record) && !isValidUtf8(text)) return kMalformed;

  const DeviceReply reply(text);
  if (!reply.parsed()) return kMalformed;
  if (hasHeader(request->record)) fillHeader(reply, *static_cast<AbilityRecordHeader*>(record));
  if (reply.ret() != kRetOk) return reply.refusal();

  const JsonReader& root = reply.reader();
  const std::string name = reply.name();
  AbilityWriter w(root);
  switch (request->record) {
    case AbilityRecord::Camera: readCamera(w, root, name, channel, record); break;
    case AbilityRecord::FlagList: readFlags(w, root, name, *static_cast<FlagListRecord*>(record)); break;
    case AbilityRecord::VoiceTips:
      readVoiceTips(w, root, name, *static_cast<VoiceTipListRecord*>(record));
      break;
    case AbilityRecord::HumanRuleLimit:
      readHumanRuleLimit(w, root, name, *static_cast<HumanRuleLimitRecord*>(record));
      break;
    case AbilityRecord::Questions:
      readQuestions(w, root, name, *static_cast<QuestionListRecord*>(record));
      break;
    case AbilityRecord::Volume: readVolume(w, root, *static_cast<VolumeListRecord*>(record)); break;
    case AbilityRecord::WhiteLight:
      readWhiteLight(w, root, name, *static_cast<WhiteLightRecord*>(record));
      break;
    case AbilityRecord::None: break;
  }
  return w.result();
}

}  // namespace tessel
