// Every conversion of the configuration library fed what a device might send:
// malformed JSON replies to the JSON-built records and the abilities, short
// and oversize blobs to the typed operations, and arbitrary record bytes to
// the JSON writers and the bit-rate evaluation. Nothing may crash, read or
// write outside its record, or write JSON that does not parse.
//
// Byte 0 chooses the conversion; the rest is its input.
#include <json/json.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kelmbase/JsonReader.h"
#include "tessel/AbilityReplies.h"
#include "tessel/DeviceOperationJson.h"
#include "tessel/DropLogJson.h"
#include "tessel/PtzListJson.h"
#include "tessel/TesselApi.h"
#include "tessel/TesselJson.h"

namespace {

constexpr int32_t kDevice = 7001;

// Reads the fuzz input piece by piece; past its end every read gives zeros.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  uint16_t word() { return uint16_t(byte() | byte() << 8); }
  // The next length-prefixed piece (up to 65535 bytes).
  std::string_view piece() {
    const size_t wanted = word();
    const size_t n = std::min(wanted, m_size - std::min(m_pos, m_size));
    std::string_view out(reinterpret_cast<const char*>(m_data) + std::min(m_pos, m_size), n);
    m_pos += n;
    return out;
  }
  std::string_view rest() {
    const size_t at = std::min(m_pos, m_size);
    m_pos = m_size;
    return {reinterpret_cast<const char*>(m_data) + at, m_size - at};
  }
  void fill(void* buffer, size_t size) {
    auto* out = static_cast<uint8_t*>(buffer);
    for (size_t i = 0; i < size; ++i) out[i] = byte();
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

// A heap buffer of exactly n bytes (ASan sees any access past it).
std::unique_ptr<uint8_t[]> exactBuffer(size_t n) { return std::make_unique<uint8_t[]>(n == 0 ? 1 : n); }

void jsonRecord(Input& in) {
  const uint8_t choice = in.byte();
  const uint32_t command = TESSEL_JSON_FIRST + choice % 4;  // the three records and one beyond
  const tessel::JsonCommandInfo* info = tessel::jsonCommand(command);
  size_t size = info ? info->recordSize : 16;
  if (choice & 0x80) size /= 2;  // a record too small must be refused, not overrun
  auto record = exactBuffer(size);
  const int32_t result = tessel::jsonToConfig(in.rest(), command, record.get(), size);
  if (result > 1) abort();  // only 1 is success
}

int32_t channelOf(uint8_t b) {
  static const int32_t channels[] = {-1, 0, 5, 63, 64, 70, -2, 1};
  return channels[b % 8];
}

void abilityReply(Input& in) {
  const uint32_t index = in.byte() % (TESSEL_ABILITY_COUNT + 2);
  const uint8_t c = in.byte();
  const int32_t channel = channelOf(c);
  size_t size = tessel::abilityRecordSize(index, channel);
  if (c & 0x80) size /= 2;
  auto record = exactBuffer(size);
  const int32_t result = tessel::readAbilityReply(index, channel, in.rest(), record.get(), size);
  if (result > 1) abort();
}

void parsesBack(const std::string& text) {
  Json::Value v;
  if (!kelmbase::parseJsonObject(text, v)) abort();  // the writer made something that is not JSON
}

void recordWriters(Input& in) {
  ConfigGeneralRecord general;
  in.fill(&general, sizeof general);
  ConfigLocationRecord location;
  in.fill(&location, sizeof location);
  WhiteLightRecord light;
  in.fill(&light, sizeof light);
  std::string text, name;
  if (!tessel::configToJson(TESSEL_JSON_GENERAL, &general, sizeof general, text, name)) abort();
  parsesBack(text);
  if (!tessel::configToJson(TESSEL_JSON_LOCATION, &location, sizeof location, text, name)) abort();
  parsesBack(text);
  parsesBack(tessel::whiteLightJson(light));
}

// A device whose every answer comes from the fuzz input: typed records of any
// length, JSON-built records and abilities converted from input text the way
// the session converts the device's replies.
Input* g_device = nullptr;
volatile uint8_t g_touched = 0;

int32_t resultOf(uint8_t b) {
  static const int32_t results[] = {1, 1, 1, 0, -1, -10005, 2, -11700};
  return results[b % 8];
}

int32_t onGet(uint32_t command, int32_t, void* buffer, uint32_t size, void*, uint32_t* returned) {
  Input& in = *g_device;
  const int32_t result = resultOf(in.byte());
  if (command >= TESSEL_JSON_FIRST) {
    const int32_t converted = tessel::jsonToConfig(in.piece(), command, buffer, size);
    return result > 0 ? converted : result;
  }
  const uint32_t length = in.word();
  in.fill(buffer, std::min<uint32_t>(length, size));
  if (returned) *returned = length;
  return result;
}

int32_t onSet(uint32_t, int32_t, const void* buffer, uint32_t size, void*, uint32_t*) {
  // Touch every byte handed over, so ASan checks the library's bounds.
  uint8_t sum = 0;
  for (uint32_t i = 0; i < size; ++i) sum ^= static_cast<const uint8_t*>(buffer)[i];
  g_touched = sum;
  return resultOf(g_device->byte());
}

int32_t onAbility(uint32_t index, int32_t channel, void* record, uint32_t size, void*, uint32_t*) {
  Input& in = *g_device;
  const int32_t result = resultOf(in.byte());
  if (result <= 0) return result;
  return tessel::readAbilityReply(index, channel, in.piece(), record, size);
}

void typedOperations(Input& in) {
  g_device = &in;
  Tessel_init(&onGet, &onSet, &onAbility, nullptr, kDevice);
  switch (in.byte() % 8) {
    case 0: {
      auto r = std::make_unique<GENERAL_CONFIG_INFO>();
      Tessel_GetGeneralConfigInfo(r.get(), kDevice);
      Tessel_SaveGeneralConfigInfo(r.get(), kDevice);
      break;
    }
    case 1: {
      CAMERA_LIGHT_CONFIG r;
      Tessel_GetCameraLightInfo(&r, channelOf(in.byte()), kDevice);
      Tessel_SaveCameraLightInfo(&r, 0, kDevice);
      break;
    }
    case 2: {
      auto r = std::make_unique<ALARM_OUT_CONFIG_INFO>();
      Tessel_GetAlarmOutConfigInfo(r.get(), kDevice);
      SDK_SystemFunction f;
      Tessel_GetSystemFunction(&f, kDevice, channelOf(in.byte()));
      break;
    }
    case 3: {
      const int32_t services[] = {0, 2, 11, 1001, -1004, 1005, 7};
      const int32_t service = services[in.byte() % 7];
      auto r = exactBuffer(Tessel_NetServiceRecordSize(service));
      Tessel_GetNetServiceConfigInfo(r.get(), service, kDevice);
      break;
    }
    case 4: {
      SDK_NetWifiDeviceAll r;
      in.fill(&r, sizeof r);
      Tessel_SearchWifiDevices(&r, kDevice);
      break;
    }
    case 5: {
      RESUME_DEFAULT_INFO r;
      Tessel_GetDefaultSetInfo(&r, kDevice);
      Tessel_ResumeDefault(&r, kDevice);
      break;
    }
    case 6: {
      char name[40];
      in.fill(name, sizeof name);
      name[sizeof name - 1] = 0;
      Tessel_DeleteUserInfo(name, kDevice);
      break;
    }
    default: {
      auto r = std::make_unique<SDK_ChannelNameConfigAll>();
      Tessel_GetChannelName(r.get(), kDevice);
      break;
    }
  }
  Tessel_UnInit(kDevice);
  g_device = nullptr;
}

// One encode record for the whole run: it is too large to make per input.
ENCODE_CONFIG_INFO& encodeRecord() {
  static auto record = std::make_unique<ENCODE_CONFIG_INFO>();
  return *record;
}

void bitRates(Input& in) {
  ENCODE_CONFIG_INFO& r = encodeRecord();
  std::memset(r.bytes, 0, 64);
  in.fill(r.bytes, 64);  // table choice and channel counts
  const int32_t channel = channelOf(in.byte());
  const int32_t stream = in.byte() % 3;
  // The formats a request may land on: a local block and a digital one.
  in.fill(r.bytes + ENCODE_LOCAL_STREAMS + 396 * (in.byte() % 64), ENCODE_STREAM_SETTINGS_SIZE);
  in.fill(r.bytes + ENCODE_DIGITAL_STREAMS + 396 * size_t(in.byte() % 64) * 65, ENCODE_STREAM_SETTINGS_SIZE);
  in.fill(r.bytes + ENCODE_VIDEO_STANDARD, 4);
  SDK_VIDEO_FORMAT format;
  in.fill(&format, sizeof format);
  int32_t block[BIT_RATE_BLOCK_WORDS];
  std::memset(block, 0x5A, sizeof block);
  Tessel_GetCodeStreamValue(&r, channel, stream, block, kDevice);
  Tessel_FrameChange(&r, channel, format, stream, block, kDevice);
  for (int i = BIT_RATE_VALUES; i < BIT_RATE_BLOCK_WORDS; ++i)
    if (block[i] != 0x5A5A5A5A) abort();  // words the library does not own were written
  for (int i = 0; i < BIT_RATE_VALUES; ++i)
    if (block[i] < 0) abort();  // bit rates are never negative
}

// The replies of the session's own operations, and the texts it builds from
// record bytes that may hold anything.
void sessionReplies(Input& in) {
  const uint8_t choice = in.byte();
  switch (choice % 6) {
    case 0: {
      auto r = std::make_unique<IpcLostLogRecord>();
      tessel::readDropLogSwitch(in.piece(), *r);
      tessel::readDropLog(in.rest(), in.byte(), *r);
      if (r->dropTotal < 0) abort();
      break;
    }
    case 1: {
      // Either list kind into a buffer of exactly the size given.
      const size_t size = (choice & 0x80) ? sizeof(PtzPresetList) : sizeof(PtzTourList);
      auto record = exactBuffer(choice & 0x40 ? size / 2 : size);
      tessel::readPtzList(in.rest(), record.get(), choice & 0x40 ? size / 2 : size);
      break;
    }
    case 2: {
      VolumeConfig r;
      in.fill(&r, sizeof r);
      const int32_t result = tessel::readVolume(in.rest(), r);
      if (result > 0 && result < 100) abort();
      parsesBack("{\"v\": " + tessel::volumeText(r) + "}");
      break;
    }
    case 3: {
      static const char* commands[] = {"GetSafetyAbility",
                                       "GetSafetyQuestion",
                                       "GetVerifyQRCode",
                                       "GetAppQRCode",
                                       "GetIOSAppQRCode",
                                       "CheckSafetyAnswer",
                                       "Other"};
      const char* command = commands[in.byte() % 7];
      const int32_t size = in.word() % 3000;
      auto area = exactBuffer(size_t(size));
      const std::string_view reply = in.rest();
      tessel::readRestoreInfo(command, reply, area.get(), size);
      tessel::restoreSetResult(command, reply);
      break;
    }
    case 4: {
      tessel::fileTransferSize(in.piece());
      const std::string_view channel = in.piece();
      if (auto request = tessel::alarmVoiceRequest(channel, true, in.word())) parsesBack(*request);
      break;
    }
    default: {
      IpcLostLogChannel entry;
      in.fill(&entry, sizeof entry);
      parsesBack(tessel::dropLogResetText(entry));
      PingAddressRecord ping;
      in.fill(&ping, sizeof ping);
      parsesBack(tessel::pingAddressText(ping));
      auto control = std::make_unique<IpcControlCommandRecord>();
      in.fill(control->command, 300);
      parsesBack(tessel::cameraControlText(*control));
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  switch (in.byte() % 6) {
    case 0: jsonRecord(in); break;
    case 1: abilityReply(in); break;
    case 2: recordWriters(in); break;
    case 3: typedOperations(in); break;
    case 4: bitRates(in); break;
    default: sessionReplies(in); break;
  }
  return 0;
}
