// The SDK client fed device answers it cannot trust. A scripted device on
// loopback (tests/support/scripteddevice) answers each connection with the
// input's bytes; the target makes one SDK call and checks what the SDK hands
// out against its promises: text fields terminated, counts within their
// pages, whole alarm records, JSON replies whole or refused with the size
// needed, a download name that names the file written, flag calls 0 or 1.
//
// Input: byte 0 selects the call (Call below, modulo its count), byte 1 holds
// its flags, then up to four segments separated by FE ED 53 45 50: what the
// device sends after the login (or password-recovery) request, or the first
// LAN answer; the answer to the request under test; what it sends on a media
// or upgrade connection; the registry's answer. Call 0 feeds the wire decoder
// everything after byte 1, in pieces of flags + 1 bytes.
#include <QLoggingCategory>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ScriptedDevice.h"
#include "kelmbase/JsonReader.h"
#include "vornet/JsonText.h"
#include "vornet/KestoSdk.h"
#include "vornet/WireProtocol.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The order is part of the input format: split() takes byte 0 modulo kCallCount, so adding,
// removing or moving an entry changes what existing inputs select. With 23 calls, a first byte of
// 0x19 (25) gives 2, kTypedConfig.
enum Call : uint8_t {
  kWireDecoder,
  kChannelRefresh,
  kTypedConfig,
  kFindFile,
  kTalk,
  kDeviceLog,
  kJsonGet,
  kAbility,
  kJsonSet,
  kFileSend,
  kFileExport,
  kControl,
  kLive,
  kPlayback,
  kDownloadByTime,
  kUpgrade,
  kRestore,
  kNetConfig,
  kLanSearch,
  kSerialLogin,
  kUpload,
  kSimpleRequest,
  kDownloadByFile,
  kCallCount
};

constexpr uint8_t kSeparator[] = {0xFE, 0xED, 0x53, 0x45, 0x50};
// Bounds of the waits for the SDK's own threads; runs end long before.
constexpr auto kEventBound = std::chrono::seconds(10);
// Calls time out after this; the scripted device ends every connection first.
constexpr int kCallTimeoutMs = 3000;
// A LAN search listens this long for answers (they come from loopback at once).
constexpr int kLanListenMs = 5;
constexpr size_t kLanEntries = 4;

// The input under test, shown when it breaks a promise (the replay has no crash file).
const uint8_t* g_input = nullptr;
// Set together with g_input at the start of each run; the bytes belong to the caller, so both are
// good for that run only.
size_t g_inputSize = 0;

// Prints the input as hex, 32 bytes to a row, then aborts. SDK threads reach this too, through the
// checks in the callbacks. abort() skips the atexit handlers, so the scratch folder stays behind
// after a broken promise.
[[noreturn]] void broken(const char* promise) {
  std::fprintf(stderr, "vornet_client fuzz: broken promise: %s\ninput:", promise);
  for (size_t i = 0; i < g_inputSize; ++i) std::fprintf(stderr, "%s%02x", i % 32 ? "" : "\n", g_input[i]);
  std::fprintf(stderr, "\n");
  std::abort();
}
// The text names what should hold, not what went wrong; broken() prints it as the promise that was
// broken.
void check(bool ok, const char* promise) {
  if (!ok) broken(promise);
}
// Reads every byte so that ASan checks the range; the volatile sum keeps the compiler from
// dropping the loop. With a size of 0 the pointer is not used.
void touch(const void* data, size_t size) {
  volatile uint8_t sum = 0;
  for (size_t i = 0; i < size; ++i) sum = sum ^ static_cast<const uint8_t*>(data)[i];
  (void)sum;
}

// What the SDK's callback threads reported, for the run to wait on.
struct Reports {
  // Guards both sets: the callbacks insert from SDK threads while the run reads them in waitFor().
  std::mutex mutex;
  std::condition_variable changed;
  // Holds login handles. Nothing erases an entry during the process, so the waits tell one run
  // from another by the handle's number alone.
  std::set<int32_t> lostLogins;
  std::set<int32_t> endedTransfers;  // position end or failure seen

  // The predicate runs with the mutex held, so it may read the sets directly but must not call
  // add(). It is tested before the first sleep, so an event that came earlier is not missed.
  // Running out of time is not reported: the caller simply carries on.
  template <typename Pred>
  void waitFor(Pred pred) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, kEventBound, pred);
  }
  // `set` must be one of this object's own sets, since the mutex protects no other.
  void add(std::set<int32_t>& set, int32_t value) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      set.insert(value);
    }
    // Notified after the lock is released, so a woken waiter does not block at once on the mutex.
    changed.notify_all();
  }
};
// Global because the callbacks are registered with a null user pointer and have no other way to
// the run.
Reports g_reports;
fs::path g_folder;

// ------------------------------------------------------------ SDK callbacks

void onDisconnect(int32_t login, const char*, int32_t, void*) { g_reports.add(g_reports.lostLogins, login); }

int onMessage(int32_t, const char* buffer, uint32_t length, void*, int32_t kind, int32_t) {
  if (kind == KESTO_MSG_ALARM) {
    // The length is checked before the copy, so a shorter message cannot make memcpy read past it.
    // The copy also avoids relying on the alignment of a char buffer.
    check(buffer && length == sizeof(SdkAlarmInfo), "an alarm message is one whole alarm record");
    SdkAlarmInfo alarm;
    std::memcpy(&alarm, buffer, sizeof alarm);
    check(vornet::isTerminated(alarm.description), "an alarm's description is terminated");
  } else if (kind == KESTO_MSG_NOTICE) {
    // Here the length counts the terminating zero. It must be tested for 0 first, because length -
    // 1 would wrap around to 4294967295.
    check(buffer && length >= 1 && buffer[length - 1] == 0, "a notice is terminated");
  }
  return 1;
}

// Takes the data of both live view and playback.
int onData(int32_t, int32_t, const uint8_t* buffer, uint32_t size, void*) {
  touch(buffer, size);
  return 1;
}

void onPosition(int32_t handle, int32_t, int32_t current, void*) {
  check(current >= KESTO_POSITION_FAILED, "a position is a count or a mark");
  // A failure ends a transfer as much as a regular end does; without it waitForTransfer() would
  // sit out the whole kEventBound on every failed transfer.
  if (current == KESTO_POSITION_END || current == KESTO_POSITION_FAILED)
    g_reports.add(g_reports.endedTransfers, handle);
}

void onVoice(int32_t, const uint8_t* buffer, uint32_t length, uint8_t, void*) { touch(buffer, length); }
// These three get only numbers and the user pointer, so there is no buffer to check.
void onUpgrade(int32_t, int32_t, int32_t, int32_t, void*) {}
void onSendFile(int32_t, int32_t, int32_t, int32_t, void*) {}
void onReceiveFile(int32_t, int32_t, int32_t, int32_t, void*) {}

void onUpload(int32_t, int32_t, const char* data, uint32_t length, void*) {
  // Unlike a notice, the length leaves out the terminator: for 5 bytes of data the zero is at
  // index 5. Empty data must still be a pointer to a zero.
  check(data && data[length] == 0, "uploaded data is terminated");
}

// Each array decays to a pointer inside its pair, so its size travels with it. A text field added
// to the LAN entry needs a line here to be checked.
void checkLanEntry(const SdkLanEntry& e) {
  for (auto [field, size] : {std::pair{e.hostName, sizeof e.hostName},
                             {e.text1, sizeof e.text1},
                             {e.text2, sizeof e.text2},
                             {e.text3, sizeof e.text3},
                             {e.mac, sizeof e.mac},
                             {e.serial, sizeof e.serial},
                             {e.text316, sizeof e.text316},
                             {e.text444, sizeof e.text444}})
    check(vornet::isTerminated(field, size), "every text of a LAN answer is terminated");
}

void onLanFound(const SdkLanEntry* entry, void*) {
  check(entry != nullptr, "a LAN answer is there");
  checkLanEntry(*entry);
}

// ------------------------------------------------------------------ input

struct Input {
  uint8_t call = 0;
  uint8_t flags = 0;
  // run() hands them to the device's script in this order. Segments the input does not reach stay
  // empty.
  Bytes segments[4];
};

// Needs at least two bytes. For example 19 01 AA FE ED 53 45 50 BB gives call 2, flags 1, segment
// 0 = AA and segment 1 = BB; the separator itself is in neither.
Input split(const uint8_t* data, size_t size) {
  Input in;
  in.call = uint8_t(data[0] % kCallCount);
  in.flags = data[1];
  size_t segment = 0;
  for (size_t i = 2; i < size;) {
    // The fourth segment is the last: after three separators a further one is plain data, which
    // keeps the index within segments[]. The size test keeps memcmp inside the input, so a
    // separator cut off at the end is data too.
    if (segment < 3 && size - i >= sizeof kSeparator &&
        std::memcmp(data + i, kSeparator, sizeof kSeparator) == 0) {
      ++segment;
      i += sizeof kSeparator;
      continue;
    }
    in.segments[segment].push_back(data[i++]);
  }
  return in;
}

// Registry answers may name any address: one that is a text becomes the
// loopback address, a port in range the scripted device's, so the SDK only
// ever reaches the scripted device. Types stay as the input has them.
Bytes loopbackRegistry(const Bytes& segment, uint16_t devicePort) {
  vornet::WireDecoder decoder;
  decoder.feed(segment.data(), segment.size());
  vornet::WireMessage m;
  // Without one whole message holding a JSON object there is no address to replace, and the bytes
  // go out as they came.
  if (decoder.next(m) != vornet::WireDecoder::Status::Message) return segment;
  Json::Value reply;
  if (!kelmbase::parseJsonObject(m.json, reply)) return segment;
  if (reply["address"].isString()) reply["address"] = "127.0.0.1";
  if (reply["port"].isInt() && reply["port"].asInt() > 0 && reply["port"].asInt() < 65536)
    reply["port"] = devicePort;
  m.json = vornet::toJson(reply);
  Bytes out = vornet::encodeWireMessage(m);
  // What the decoder still buffers was not part of the first message. If that message took 70 of
  // 100 bytes, 30 are buffered, used is 70, and the last 30 follow the rewritten message
  // unchanged.
  const size_t used = segment.size() - decoder.buffered();
  out.insert(out.end(), segment.begin() + ptrdiff_t(used), segment.end());
  return out;
}

// ------------------------------------------------------------------ calls

void wireDecoder(const uint8_t* data, size_t size, uint8_t flags) {
  // One decoder lives through all pieces, so messages split between two feeds are put together.
  // Flags of 3 and 10 bytes of data give pieces of 4, 4 and 2.
  vornet::WireDecoder decoder;
  const size_t piece = size_t(flags) + 1;
  for (size_t pos = 0; pos < size; pos += piece) {
    decoder.feed(data + pos, std::min(piece, size - pos));
    vornet::WireMessage m;
    vornet::WireDecoder::Status s;
    // One piece may complete several messages, so all are taken before the next feed.
    while ((s = decoder.next(m)) == vornet::WireDecoder::Status::Message) {
      check(m.json.size() <= vornet::kMaxJsonLength && m.binary.size() <= vornet::kMaxBinaryLength,
            "a decoded message keeps the size limits");
      touch(m.json.data(), m.json.size());
      touch(m.binary.data(), m.binary.size());
    }
    // An error ends the run; any other status here means that more bytes are wanted.
    if (s == vornet::WireDecoder::Status::Error) return;
  }
}

// Call this straight after the SDK call it judges, because the reason for a failure comes from
// KESTO_GetLastError().
void checkText(int ret, const std::vector<char>& buffer, uint32_t sizeOut) {
  if (ret == 1) {
    const size_t n = strnlen(buffer.data(), buffer.size());
    // The size told leaves out the terminator: "{}" in a 16-byte buffer must report 2. Comparing
    // it with strnlen also catches a zero in the middle of the text.
    check(n < buffer.size() && n == sizeOut, "a reply text is terminated and its length told");
  } else if (KESTO_GetLastError() == KESTO_ERR_PARAM) {
    // A parameter error either has no size to tell (0) or must tell more than the buffer holds:
    // for 16 bytes, a told size of 16 breaks the promise.
    check(sizeOut == 0 || sizeOut > buffer.size(), "a reply text that does not fit tells the size needed");
  }
}

void waitForTransfer(int32_t handle) {
  g_reports.waitFor([&] { return g_reports.endedTransfers.count(handle) > 0; });
}

fs::path fileIn(const char* name) { return g_folder / name; }

// Runs the call under test of a logged-in session; true when it made a
// request on the control connection (which the scripted device answers and ends).
bool sessionCall(const Input& in, int32_t login) {
  // The return value must be right: a branch that returns true without having sent a request
  // leaves run() waiting out kEventBound for a connection nobody ends.
  const uint8_t f = in.flags;
  switch (in.call) {
    case kTypedConfig: {
      static const uint32_t kSizes[] = {4, 229, 1024, 65536};
      // A heap buffer of just the chosen size lets ASan see a write past it; flags of 6 pick index
      // 2, 1024 bytes.
      std::vector<uint8_t> buffer(kSizes[f & 3]);
      uint32_t sizeOut = 0;
      KESTO_GetDevConfig(login, KESTO_CMD_SYSTEM_FUNCTION, -1, buffer.data(), uint32_t(buffer.size()),
                         &sizeOut, kCallTimeoutMs);
      return true;
    }
    case kFindFile: {
      // Gives 1 to 64 records: flags of 200 give 1 + 8 = 9.
      const uint32_t capacity = 1 + f % 64;
      std::vector<SdkFileRecord> files(capacity);
      SdkFindCondition condition{};
      // Starts at -1 so that a success which never sets the count fails the check below.
      int count = -1;
      if (KESTO_FindFile(login, &condition, files.data(), capacity * sizeof(SdkFileRecord), &count,
                         kCallTimeoutMs) > 0) {
        check(count >= 0 && uint32_t(count) <= capacity && count <= 64, "a search page holds what was asked");
        for (int i = 0; i < count; ++i)
          check(vornet::isTerminated(files[size_t(i)].fileName), "file names are terminated");
      }
      return true;
    }
    case kTalk: {
      const int32_t voice = KESTO_StartVoiceCom_NVR_IPC(login, f & 1 ? -1 : 0, onVoice, nullptr);
      if (voice > 0) {
        const uint8_t audio[160] = {};
        KESTO_SendVoiceData(voice, audio, sizeof audio);
        KESTO_StopVoiceCom(voice);
      }
      return true;
    }
    case kDeviceLog: {
      SdkLogCondition condition{};
      auto page = std::make_unique<SdkLogResult>();
      if (KESTO_QueryDeviceLog(login, &condition, page.get(), sizeof(SdkLogResult), kCallTimeoutMs) > 0) {
        check(page->count >= 0 && page->count <= KESTO_LOG_PAGE_ITEMS, "a log page holds at most a page");
        // Goes through every item, not just the first `count`: the page starts zeroed, so unused
        // items must still be terminated.
        for (const SdkLogItem& item : page->items)
          check(vornet::isTerminated(item.type) && vornet::isTerminated(item.data),
                "log texts are terminated");
      }
      return true;
    }
    case kJsonGet:
    case kAbility: {
      static const uint32_t kSizes[] = {1, 16, 256, 65536};
      // Filled with 'x' so that a missing terminator shows; a zeroed buffer would hide it.
      std::vector<char> buffer(kSizes[f & 3], 'x');
      uint32_t sizeOut = 0;
      const int ret =
          in.call == kJsonGet
              ? KESTO_GetDevConfig_JsonV2(login, "General.General", 1042, -1, buffer.data(),
                                          uint32_t(buffer.size()), &sizeOut, kCallTimeoutMs)
              : KESTO_GetChannelAbility_Json(login, "ChannelSystemFunction@AbAlarm", -1, buffer.data(),
                                             uint32_t(buffer.size()), &sizeOut, kCallTimeoutMs);
      checkText(ret, buffer, sizeOut);
      return true;
    }
    case kJsonSet: {
      static const uint32_t kSizes[] = {1, 16, 256, 65536};
      std::vector<char> reply(kSizes[f & 3], 'x');
      if (KESTO_SetDevConfig_JsonV2_EX(login, "General.General", 1040, -1, "{}", 2, reply.data(),
                                       uint32_t(reply.size()), kCallTimeoutMs) == 1)
        check(vornet::isTerminated(reply.data(), reply.size()), "a set's reply text is terminated");
      return true;
    }
    case kFileSend: {
      const fs::path file = fileIn("send.bin");
      // The temporary stream closes at the end of this statement, so the content is on disk before
      // the SDK opens the file.
      std::ofstream(file, std::ios::binary) << "firmware";
      KESTO_SendFileDataToDevice(login, file.c_str(), onSendFile, nullptr);
      return true;
    }
    case kFileExport:
      KESTO_ExportFileFromDevice(login, fileIn("export.bin").c_str(), 64, 0, 1, onReceiveFile, nullptr,
                                 kCallTimeoutMs);
      fs::remove(fileIn("export.bin"));
      return true;
    case kControl: {
      const int ret = KESTO_ControlDevice(login, f & 1, kCallTimeoutMs);
      check(ret == 0 || ret == 1, "a flag call answers 0 or 1");
      return true;
    }
    case kLive: {
      SdkRealPlayClient client{};
      client.stream = f & 1;
      const int32_t play = KESTO_RealPlayStart(login, &client);
      if (play > 0) {
        KESTO_SetRealDataCallback(play, onData, nullptr);
        // Stopped right after the start, without waiting for data, so the stop may meet a stream
        // that is still opening or delivering.
        KESTO_RealPlayStop(play, 0);
      }
      return false;
    }
    case kPlayback: {
      int32_t play;
      // Bit 0 chooses by file or by time, bit 1 adds a control call, and the higher bits form its
      // arguments. Flags of 27 play by file and send control 27 >> 2 = 6, % 5 = 1, with value 27
      // >> 4 = 1.
      if (f & 1) {
        SdkFileRecord file{};
        vornet::copyText(file.fileName, sizeof file.fileName, "/sim/ch0/file.h264");
        play = KESTO_PlayBackByFile(login, &file, onPosition, onData, nullptr);
      } else {
        SdkFindCondition condition{};
        play = KESTO_PlayBackByTime(login, &condition, onData, nullptr, onPosition, nullptr);
      }
      if (play > 0) {
        if (f & 2) KESTO_PlayBackControl(play, (f >> 2) % 5, f >> 4, 0);
        waitForTransfer(play);
        KESTO_StopPlayBack(play);
      }
      return false;
    }
    case kDownloadByTime: {
      SdkFindCondition condition{};
      const int32_t download =
          KESTO_DownloadByTime(login, &condition, g_folder.c_str(), 1, onPosition, nullptr, 0);
      if (download > 0) {
        // The SDK writes the name into the condition. It must be known to end before it is used as
        // a path below, and the file must exist as soon as the call returns.
        check(vornet::isTerminated(condition.fileName), "the download's name is terminated");
        check(fs::exists(g_folder / condition.fileName), "the download's name names the file written");
        waitForTransfer(download);
        KESTO_StopDownload(download);
        fs::remove(g_folder / condition.fileName);
      }
      return false;
    }
    case kDownloadByFile: {
      SdkFileRecord file{};
      vornet::copyText(file.fileName, sizeof file.fileName, "/sim/ch0/file.h264");
      const int32_t download =
          KESTO_DownloadByFile(login, &file, fileIn("download.bin").c_str(), onPosition, nullptr, 0);
      if (download > 0) {
        waitForTransfer(download);
        KESTO_StopDownload(download);
      }
      // Outside the branch above, so a file left by a refused download goes too; removing a
      // missing file is no error.
      fs::remove(fileIn("download.bin"));
      return false;
    }
    case kUpgrade: {
      const fs::path file = fileIn("firmware.bin");
      std::ofstream(file, std::ios::binary) << "firmware";
      const int32_t upgrade = KESTO_Upgrade(login, file.c_str(), 0, onUpgrade, nullptr);
      if (upgrade > 0) {
        const auto until = std::chrono::steady_clock::now() + kEventBound;
        // State 2 is taken as still running. onUpgrade records nothing, so the end is found by
        // polling, with a deadline so that a stuck upgrade cannot hang the run.
        while (KESTO_GetUpgradeState(upgrade) == 2 && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        KESTO_CloseUpgradeHandle(upgrade);
      }
      return false;
    }
    case kUpload: {
      const int ret = KESTO_StartUploadData(login, 0, onUpload, nullptr, "netflow");
      // Pushed data follows the answer; the lost connection below says it all came.
      g_reports.waitFor([&] { return g_reports.lostLogins.count(login) > 0; });
      // The connection is already lost here, so this covers stopping an upload on a dead session.
      if (ret > 0) KESTO_StopUploadData(login, 0, "netflow");
      return true;
    }
    case kSimpleRequest:
      switch (f % 4) {
        case 0: {
          const SdkDateTime t{2024, 3, 31, 0, 2, 0, 0, 0};
          KESTO_SetDeviceTime(login, &t, 0);
          break;
        }
        // The low two bits chose this case; the other six give a command from 0 to 63.
        case 1: KESTO_PtzControl(login, 0, f >> 2, 0, 4); break;
        case 2: KESTO_SubscribeAlarm(login); break;
        default: KESTO_SetDevConfig(login, KESTO_CMD_LANGUAGE, -1, "\0\0\0\0", 4, kCallTimeoutMs); break;
      }
      return true;
    default:  // kChannelRefresh, kSerialLogin: the login is what is tested
      return false;
  }
}

void runNoLogin(const Input& in, kelmtest::ScriptedDevice& device) {
  if (in.call == kRestore) {
    static const uint32_t kSizes[] = {1, 16, 256, 65536};
    std::vector<char> buffer(kSizes[in.flags & 3], 'x');
    uint32_t sizeOut = 0;
    const int ret = KESTO_GetRestorePwdInfo("127.0.0.1", device.devicePort(), "GetSafetyAbility",
                                            buffer.data(), uint32_t(buffer.size()), &sizeOut, 0);
    checkText(ret, buffer, sizeOut);
    return;
  }
  // Must come before the search: the port belongs to the device made for this run.
  KESTO_SetLanSearchPort(device.lanPort());
  if (in.call == kNetConfig) {
    SdkNetConfig config{};
    KESTO_SetConfigOverNet(20, 254, &config, sizeof config, kLanListenMs);
  } else if (in.flags & 4) {
    // Here onLanFound checks each entry; the other way below checks those left in the buffer.
    KESTO_SearchLanCallback(onLanFound, nullptr, kLanListenMs);
  } else {
    std::vector<SdkLanEntry> entries(kLanEntries);
    uint32_t bytes = 0;
    if (KESTO_SearchLan(entries.data(), uint32_t(entries.size() * sizeof(SdkLanEntry)), &bytes,
                        kLanListenMs) > 0) {
      // Checked before the loop, which relies on it to stay within the kLanEntries entries.
      check(bytes % sizeof(SdkLanEntry) == 0 && bytes <= entries.size() * sizeof(SdkLanEntry),
            "a LAN search fills whole entries of the buffer");
      for (size_t i = 0; i < bytes / sizeof(SdkLanEntry); ++i) checkLanEntry(entries[i]);
    }
  }
}

void run(const Input& in) {
  // A new device for each run, so nothing scripted for one input reaches the next. It has to be
  // started before its ports are used and scripted before the SDK connects.
  kelmtest::ScriptedDevice device;
  if (!device.start()) broken("the scripted device starts");
  kelmtest::ScriptedDevice::Script script;
  const bool lan = in.call == kNetConfig || in.call == kLanSearch;
  (lan ? script.lan : script.control) = in.segments[0];
  script.answer = in.segments[1];
  script.media = in.segments[2];
  script.registry = loopbackRegistry(in.segments[3], device.devicePort());
  device.setScript(script);
  if (lan || in.call == kRestore) {
    runNoLogin(in, device);
    return;
  }
  SdkDeviceInfo info{};
  int error = 0;
  int32_t login;
  if (in.call == kSerialLogin) {
    const std::string registry = "127.0.0.1:" + std::to_string(device.registryPort());
    KESTO_SetP2PServer(0, registry.c_str(), 0);
    login = KESTO_Login("SIM00000001", 0, "admin", "x", &info, &error, KESTO_LOGIN_CLOUD_SERIAL);
  } else {
    login = KESTO_Login("127.0.0.1", device.devicePort(), "admin", "x", &info, &error, KESTO_LOGIN_DIRECT);
  }
  // A refused login is a fair outcome for arbitrary bytes; no session exists, so there is nothing
  // to wait for or log out.
  if (login <= 0) return;
  check(vornet::isTerminated(info.softwareVersion) && vornet::isTerminated(info.serialNumber) &&
            vornet::isTerminated(info.deviceText) && vornet::isTerminated(info.cloudErrorText),
        "the login's texts are terminated");
  // Every call ends with a request on the control connection, which the
  // device answers and ends: the lost connection then says that every event
  // before it has been handed to its callback.
  if (!sessionCall(in, login)) KESTO_ChannelRefresh(login, 0, 0);
  // Waiting before the logout lets the callbacks finish their checks while the session and the
  // device still exist.
  g_reports.waitFor([&] { return g_reports.lostLogins.count(login) > 0; });
  KESTO_Logout(login);
}

}  // namespace

// Called once, before the first input. SDK setup is done here because it holds for the whole
// process, while devices and logins belong to single runs.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Malformed answers are the point here: their warnings would drown the output.
  QLoggingCategory::setFilterRules(QStringLiteral("kelm.*=false"));
  // A writable array, because mkdtemp puts the chosen name in place of the X characters.
  char pattern[] = "/tmp/kelm-fuzz-vornet-XXXXXX";
  if (!::mkdtemp(pattern)) return 0;
  g_folder = pattern;
  // atexit takes a plain function, so the lambda captures nothing and uses the global folder,
  // which was constructed earlier and therefore outlives the handler. The error_code overload
  // keeps a failed removal from throwing during exit.
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(g_folder, ignored);
  });
  KESTO_Init(onDisconnect, nullptr);
  KESTO_SetMessageCallback(onMessage, nullptr);
  KESTO_SetConnectSettings(kCallTimeoutMs, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // Set before anything can fail, so that broken() shows the right bytes.
  g_input = data;
  g_inputSize = size;
  const Input in = split(data, size);
  if (in.call == kWireDecoder) {
    // Gets the raw bytes rather than the segments, so a separator in the input is fed to the
    // decoder like any other data.
    wireDecoder(data + 2, size - 2, in.flags);
    return 0;
  }
  run(in);
  return 0;
}
