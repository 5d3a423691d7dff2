// Engine events through the facade's callback, one table per category: each
// row is (event, words, payload) and what must come out: the signals with
// their owned values (in order, the facade's own queued slots included), the
// log entries, the toasts, the engine calls and the alarm sounds.
//
// Payloads live in heap buffers that are overwritten and freed as soon as the
// callback returns, as the engine's are; the signals must carry copies.
#include <QDateTime>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "FacadeFixture.h"

namespace facadetest {
namespace {

// What an event word points to.
struct Payload {
  enum Kind { kNone, kInt, kText, kBytes, kLogEntry, kRecordFile, kLanRecord } kind = kNone;
  intptr_t value = 0;  // kInt
  std::string text;    // kText
  int size = 0;        // kBytes: the block holds 0x11, 0x22, 0x33 ... of this size
};

Payload none() { return {}; }
Payload integer(intptr_t v) { return {Payload::kInt, v, {}, 0}; }
Payload text(std::string t) { return {Payload::kText, 0, std::move(t), 0}; }
Payload block(int size) { return {Payload::kBytes, 0, {}, size}; }
Payload logEntry() { return {Payload::kLogEntry, 0, {}, 0}; }
Payload recordFile() { return {Payload::kRecordFile, 0, {}, 0}; }
Payload lanRecord() { return {Payload::kLanRecord, 0, {}, 0}; }

struct EventRow {
  const char* name;
  int event;
  int a, b, c;
  Payload d;
  Payload e;
  int f;
  QStringList signalTexts;
  QStringList logs = {};
  QStringList notices = {};
  std::vector<std::string> calls = {};
  QStringList sounds = {};
};

void PrintTo(const EventRow& row, std::ostream* os) { *os << row.name; }

// Owns one payload for the length of a callback.
class PayloadBuffer {
 public:
  explicit PayloadBuffer(const Payload& p) : m_payload(p) {
    switch (p.kind) {
      case Payload::kText:
        m_bytes.assign(p.text.begin(), p.text.end());
        m_bytes.push_back('\0');
        break;
      case Payload::kBytes:
        m_bytes.resize(size_t(p.size));
        for (size_t i = 0; i < m_bytes.size(); ++i) m_bytes[i] = char(0x11 * (1 + i % 15));
        break;
      case Payload::kLogEntry: {
        Kelm_LogInfo entry;
        std::memset(&entry, 0, sizeof entry);
        entry.LogType = 0;
        entry.SubLogType = 4;
        entry.DeviceID = 5;
        entry.ChannelID = 1;
        entry.Status = 2;
        std::strcpy(entry.DeviceName, "dvr");
        std::memset(entry.Info, 'i', sizeof entry.Info - 1);  // the whole 255-byte text
        append(entry);
        break;
      }
      case Payload::kRecordFile: {
        Kelm_RecordInfo file;
        std::memset(&file, 0, sizeof file);
        file.DeviceID = 5;
        file.Channel = 1;
        std::strcpy(file.FileName, "a.h264");
        append(file);
        break;
      }
      case Payload::kLanRecord: {
        Kelm_LanDeviceInfo lan = Kelm_DefaultLanDeviceInfo();
        std::strcpy(lan.HostName, "suggested");
        append(lan);
        break;
      }
      default: break;
    }
  }
  ~PayloadBuffer() { std::fill(m_bytes.begin(), m_bytes.end(), char(0xAA)); }

  intptr_t word() const {
    if (m_payload.kind == Payload::kInt) return m_payload.value;
    return m_bytes.empty() ? 0 : reinterpret_cast<intptr_t>(m_bytes.data());
  }

 private:
  template <typename T>
  void append(const T& value) {
    m_bytes.resize(sizeof value);
    std::memcpy(m_bytes.data(), &value, sizeof value);
  }
  Payload m_payload;
  std::vector<char> m_bytes;
};

class EventTableTest : public FacadeTest, public ::testing::WithParamInterface<EventRow> {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    fakeEngine().addDevice(5, 0, 4, 0);
    {
      std::lock_guard lock(fakeEngine().mutex);
      fakeEngine().windows[9] = {5, 2};
    }
    m_runTime.addPlayInfo(5, 1, 3, 0);
    m_runTime.talking.insert(5);
    m_settings.alarms = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    m_settings.sounds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  }

  void run(int category) {
    const EventRow& row = GetParam();
    {
      const PayloadBuffer d(row.d);
      const PayloadBuffer e(row.e);
      EngineEventCallback callback = nullptr;
      void* user = nullptr;
      {
        std::lock_guard lock(fakeEngine().mutex);
        callback = fakeEngine().callback;
        user = fakeEngine().user;
      }
      ASSERT_TRUE(callback);
      std::thread engine(
          [&] { callback(category, row.event, row.a, row.b, row.c, d.word(), e.word(), row.f, user); });
      engine.join();
    }  // the payload is overwritten and freed before any queued slot runs
    settle();

    EXPECT_EQ(m_signals->all(), row.signalTexts);
    QStringList logs;
    for (const Kelm_LogInfo& entry : m_logs.entries()) logs << logText(entry);
    EXPECT_EQ(logs, row.logs);
    EXPECT_EQ(m_notice.texts(), row.notices);
    EXPECT_EQ(fakeEngine().takeCalls(), row.calls);
    EXPECT_EQ(m_sounds.played, row.sounds);
  }
};

// ---- Category 1: devices and management ---------------------------------------

class DeviceEvents : public EventTableTest {};
TEST_P(DeviceEvents, Dispatch) { run(1); }

const QString kInfo255(255, 'i');

INSTANTIATE_TEST_SUITE_P(
    Table, DeviceEvents,
    ::testing::Values(
        EventRow{"changed", 1, 5, 0, 0, none(), none(), 0, {"updateDeviceInfo(dev{5})"}},
        EventRow{"changed_unknown", 1, 9, 0, 0, none(), none(), 0, {}},
        EventRow{"login_online",
                 3,
                 5,
                 0,
                 7,
                 none(),
                 none(),
                 0,
                 {"updateDeviceStatus(5,1)", "updateDeviceInfo(dev{5})", "deviceConnected(5)",
                  "autoRealPlay(5)", "updateDeviceDisconnectStatus(5,1)"}},
        EventRow{"login_refused",
                 3,
                 5,
                 0,
                 -3,
                 none(),
                 none(),
                 0,
                 {"updateDeviceStatus(5,-3)", "updateDeviceInfo(dev{5})", "deviceDisconected(5,-3)",
                  "updateDeviceDisconnectStatus(5,-3)"}},
        EventRow{"state",
                 4,
                 5,
                 0,
                 0,
                 none(),
                 none(),
                 0,
                 {"updateDeviceStatus(5,0)", "deviceDisconected(5,0)", "updateDeviceDisconnectStatus(5,0)"}},
        // A talk that starts takes back the words of an earlier failed one.
        EventRow{"talk_started",
                 5,
                 5,
                 1,
                 0,
                 none(),
                 none(),
                 0,
                 {"windowMessage(3,\"\")"},
                 {"log{0,14,5,1,0,operator,}"}},
        EventRow{"talk_refused",
                 5,
                 5,
                 1,
                 -4,
                 none(),
                 none(),
                 0,
                 {"openTalkFail(5,1,-4,0)"},
                 {},
                 {"Not Support Talk"}},
        EventRow{"talk_failed",
                 5,
                 5,
                 1,
                 -9,
                 none(),
                 none(),
                 0,
                 {"openTalkFail(5,1,-9,0)"},
                 {},
                 {"Open Talk Failed"}},
        EventRow{"talk_without_microphone",
                 5,
                 5,
                 -1,
                 -3,
                 none(),
                 none(),
                 8,
                 {"openTalkFail(5,-1,-3,8)", "windowMessage(3,\"Open Talk Failed: no microphone\")"},
                 {},
                 {"Open Talk Failed"}},
        EventRow{"talk_stopped", 6, 5, 1, 0, none(), none(), 0, {}, {"log{0,15,5,1,0,operator,}"}},
        EventRow{"talk_stop_failed", 6, 5, 1, -1, none(), none(), 0, {}},
        EventRow{"reboot_done",
                 7,
                 5,
                 0,
                 1,
                 none(),
                 none(),
                 0,
                 {"notifyRebootResult(5,1)"},
                 {},
                 {"Reboot device success"}},
        EventRow{"reboot_failed",
                 7,
                 5,
                 0,
                 -3,
                 none(),
                 none(),
                 0,
                 {"notifyRebootResult(5,-3)"},
                 {},
                 {"Reboot error,Offline"}},
        EventRow{"device_log_entry",
                 10,
                 5,
                 0,
                 3,
                 logEntry(),
                 none(),
                 0,
                 {"deviceLogInfoSearch(log{0,4,5,1,2,dvr," + kInfo255 + "},3)"}},
        EventRow{"device_log_entry_null",
                 10,
                 5,
                 0,
                 3,
                 none(),
                 none(),
                 0,
                 {"deviceLogInfoSearch(log{0,0,0,0,0,,},3)"}},
        EventRow{"device_log_page", 11, 5, 1, 2, none(), none(), 0, {"emitLoginfoDeviceBtnState(5,1,2)"}},
        EventRow{
            "record_found", 12, 5, 1, 7, recordFile(), none(), 0, {"recordSearched(5,1,rec{5,1,a.h264},7)"}},
        EventRow{"record_found_null", 12, 5, 1, -1, none(), none(), 0, {"recordSearched(5,1,rec{0,0,},-1)"}},
        EventRow{"record_started", 13, 5, 1, 0, none(), none(), 0, {}, {"log{0,7,5,1,0,operator,}"}},
        EventRow{"record_stopped", 14, 5, 1, 0, none(), none(), 0, {}, {"log{0,8,5,1,0,operator,}"}},
        EventRow{"auto_address",
                 15,
                 5,
                 0,
                 1,
                 lanRecord(),
                 none(),
                 0,
                 {"updateGetAutoGetAddressInfo(5,1,lan{suggested})"}},
        EventRow{"address_changed",
                 16,
                 5,
                 0,
                 1,
                 none(),
                 none(),
                 0,
                 {"updateModifyDeviceIPResult(5,1)", "updateModifyDeviceIPResultOnTableView(5,1)"}},
        EventRow{"log_cleared",
                 17,
                 5,
                 0,
                 1,
                 none(),
                 none(),
                 0,
                 {"notifyClearLogResult(5,1)"},
                 {},
                 {"Clear device log success"}},
        EventRow{"log_clear_failed",
                 17,
                 5,
                 0,
                 -4,
                 none(),
                 none(),
                 0,
                 {"notifyClearLogResult(5,-4)"},
                 {},
                 {"Clear device log error,Timeout"}},
        EventRow{"unused_2", 2, 5, 0, 0, none(), none(), 0, {}},
        EventRow{"unused_8", 8, 5, 0, 0, none(), none(), 0, {}},
        EventRow{"unknown", 99, 5, 0, 0, none(), none(), 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Category 2: live-view stream state ---------------------------------------

class LiveEvents : public EventTableTest {};
TEST_P(LiveEvents, Dispatch) { run(2); }

INSTANTIATE_TEST_SUITE_P(
    Table, LiveEvents,
    ::testing::Values(
        EventRow{"opened_sub",
                 0,
                 5,
                 1,
                 1,
                 none(),
                 none(),
                 0,
                 {"updateRealPlayStatus(5,1,1)", "realPlayStarted(5,1,1)", "windowMessage(3,\"\")"},
                 {"log{0,5,5,1,0,operator,Stream Type:Sub Stream}"}},
        EventRow{"opened_main",
                 0,
                 5,
                 1,
                 0,
                 none(),
                 none(),
                 0,
                 {"updateRealPlayStatus(5,1,0)", "realPlayStarted(5,1,0)", "windowMessage(3,\"\")"},
                 {"log{0,5,5,1,0,operator,Stream Type:Main Stream}"}},
        EventRow{"open_failed",
                 0,
                 5,
                 1,
                 1,
                 none(),
                 none(),
                 -2,
                 {"updateRealPlayStatus(5,1,-1)", "previewFailed(5,1,-2)",
                  "windowMessage(3,\"Device Not Exist\")"}},
        EventRow{"closed",
                 1,
                 5,
                 1,
                 0,
                 none(),
                 none(),
                 0,
                 {"updateRealPlayStatus(5,1,2)", "realPlayStoped(5,1)"},
                 {"log{0,6,5,1,0,operator,}"}},
        EventRow{"dropped",
                 3,
                 5,
                 1,
                 3,
                 none(),
                 none(),
                 1,
                 {"closeVideoByDeviceDisConnect(5,1,3,1)", "windowMessage(3,\"Offline\")"},
                 {},
                 {},
                 {"StopPreviewByWnd(3,1)"}},
        EventRow{"sub_connection_lost",
                 4,
                 5,
                 1,
                 0,
                 none(),
                 none(),
                 0,
                 {"deviceSubDisconnect(5,1)"},
                 {},
                 {},
                 {"StartPreview(5,3,1,0,0)"}},
        EventRow{"unused_2", 2, 5, 1, 0, none(), none(), 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Category 3: windows, recording, capture, playback, download, PTZ ---------

class MediaEvents : public EventTableTest {};
TEST_P(MediaEvents, Dispatch) { run(3); }

const std::string kLongName(300, 'n');
const QString kCutName(255, 'n');

INSTANTIATE_TEST_SUITE_P(
    Table, MediaEvents,
    ::testing::Values(
        EventRow{"video_shown",
                 0,
                 5,
                 2,
                 7,
                 none(),
                 none(),
                 0,
                 {"showVideoRsp(7,33554437)", "showFishEyeEnable(7,5,2)"}},
        EventRow{
            "video_removed", 1, 5, 2, 7, none(), none(), 0, {"closeVideoRsp(7)", "showFishEyeEnable(7,5,2)"}},
        EventRow{"capture_failed", 2, 5, 2, 3, none(), none(), 0, {}, {}, {"Capture Failed!"}},
        EventRow{"captured",
                 2,
                 5,
                 2,
                 3,
                 text("/snap/a.bmp"),
                 none(),
                 0,
                 {"capturePicture(5,2,3,\"/snap/a.bmp\")"}},
        EventRow{"captured_config",
                 2,
                 5,
                 2,
                 -1,
                 text("/snap/b.bmp"),
                 none(),
                 0,
                 {"capturePictureByDeviceConfig(5,2,-1,\"/snap/b.bmp\")"}},
        EventRow{"captured_plate",
                 2,
                 5,
                 2,
                 -1,
                 text("/snap/c.bmp"),
                 none(),
                 1,
                 {"capturePictureByPlateFunction(5,2,-1,\"/snap/c.bmp\")"}},
        EventRow{"record_on", 3, 5, 2, 3, integer(1), none(), 0, {"updateRecordStatus(5,2,3,true)"}},
        EventRow{"record_off", 4, 5, 2, 3, integer(0), none(), 0, {"updateRecordStatus(5,2,3,true)"}},
        EventRow{"record_off_set", 4, 5, 2, 3, integer(1), none(), 0, {"updateRecordStatus(5,2,3,false)"}},
        EventRow{"resolution", 7, 5, 2, 3, none(), none(), 0, {"resolutionChanged(5,2,3)"}},
        EventRow{"playback_opened", 8, 5, 2, 300, none(), none(), 0, {"openPlaybackRsp(300,33554437)"}},
        EventRow{"playback_closed", 9, 5, 2, 300, none(), none(), 0, {"closePlayBackRsp(300)"}},
        EventRow{"download_file_pos",
                 10,
                 5,
                 2,
                 3,
                 text("file"),
                 text("folder"),
                 50,
                 {"updateDownloadFilesPos(5,2,3,\"file\",\"folder\",50)"}},
        EventRow{"download_file_pos_long",
                 10,
                 5,
                 2,
                 3,
                 text(kLongName),
                 text("f"),
                 50,
                 {"updateDownloadFilesPos(5,2,3,\"" + kCutName + "\",\"f\",50)"}},
        EventRow{"download_time_pos",
                 11,
                 5,
                 2,
                 3,
                 text("first"),
                 text("second"),
                 50,
                 {"downloadByTimePosChanged(5,2,3,\"second\",\"first\",50)"}},
        EventRow{"download_file_state",
                 12,
                 5,
                 2,
                 -1,
                 text("file"),
                 none(),
                 0,
                 {"updateDownloadFileState(5,2,\"file\",-1)"}},
        EventRow{"download_time_state",
                 13,
                 5,
                 2,
                 -2,
                 text("file"),
                 none(),
                 0,
                 {"downloadByTimeState(5,2,\"file\",-2)"}},
        EventRow{"playback_started", 14, 5, 2, 0, none(), none(), 0, {}},
        EventRow{"playback_stopped",
                 15,
                 5,
                 2,
                 1,
                 none(),
                 integer(4),
                 1,
                 {"playbackStoped(true,5,2,4)", "emitChangedPausedStyle(false)"},
                 {"log{0,10,5,2,0,operator,Device Playback}"}},
        EventRow{"playback_resumed",
                 15,
                 5,
                 2,
                 0,
                 none(),
                 none(),
                 0,
                 {"playbackStoped(false,5,2,0)", "emitChangedPausedStyle(true)"},
                 {"log{0,9,5,2,0,operator,Local Playback}"}},
        EventRow{"playback_speed",
                 16,
                 5,
                 2,
                 2,
                 none(),
                 none(),
                 0,
                 {"playbackFastedSpeed(2)", "playbackSlowedSpeed(2)"}},
        EventRow{"window_mode_no_page", 17, 5, 2, 4, none(), none(), 0, {}},
        EventRow{"ptz_add_point",
                 18,
                 5,
                 2,
                 17,
                 integer(1),
                 none(),
                 0,
                 {"updatePtzCtrResult(17,1)"},
                 {"log{0,16,5,2,0,operator,}"},
                 {"Add Point Success"}},
        EventRow{"ptz_delete_tour",
                 18,
                 5,
                 2,
                 30,
                 integer(-1),
                 none(),
                 0,
                 {"updatePtzCtrResult(30,-1)"},
                 {"log{0,16,5,2,0,operator,}"},
                 {"Delete Tour Success"}},
        EventRow{"ptz_other",
                 18,
                 5,
                 2,
                 1,
                 integer(1),
                 none(),
                 0,
                 {"updatePtzCtrResult(1,1)"},
                 {"log{0,16,5,2,0,operator,}"}},
        EventRow{"sound_on", 19, 5, 2, 1, integer(0), none(), 0, {}, {"log{0,12,5,2,0,operator,}"}},
        EventRow{"sound_off", 19, 5, 2, 0, integer(0), none(), 0, {}, {"log{0,13,5,2,0,operator,}"}},
        EventRow{"color", 20, 5, 2, 50, none(), none(), 0, {}, {"log{0,17,5,2,0,operator,}"}},
        EventRow{"login", 21, 0, 0, 0, none(), none(), 0, {}, {"log{0,1,-1,-1,0,operator,}"}},
        EventRow{"view_removed",
                 22,
                 0,
                 0,
                 0,
                 text("Front door"),
                 none(),
                 0,
                 {},
                 {"log{0,19,-1,-1,0,operator,View Name : Front door}"}},
        EventRow{"video_picture",
                 23,
                 5,
                 2,
                 3,
                 block(8),
                 integer(6),
                 8,
                 {"showVideoPicture(5,bytes[8:11223344],8,2,6,3)"}},
        EventRow{"plate_picture",
                 24,
                 5,
                 2,
                 0,
                 text("AB123"),
                 integer(0),
                 0,
                 {"showPlatePicture(5,2,9,\"AB123\",bytes[0:],\"\")"}},
        EventRow{"plate_picture_no_window",
                 24,
                 6,
                 0,
                 0,
                 text("AB123"),
                 integer(0),
                 0,
                 {"showPlatePicture(6,0,0,\"AB123\",bytes[0:],\"\")"}},
        EventRow{"converted",
                 26,
                 0,
                 0,
                 0,
                 text("/nonexistent/x.h264"),
                 none(),
                 0,
                 {"emitRemoveConverFile(\"/nonexistent/x.h264\")", "emitConverSuccess()"}},
        EventRow{"converted_no_path", 26, 0, 0, 0, none(), none(), 0, {"emitConverSuccess()"}},
        // A failed conversion removes nothing, even a path it were given.
        EventRow{"convert_failed",
                 26,
                 -1,
                 0,
                 0,
                 text("/nonexistent/x.h264"),
                 none(),
                 0,
                 {},
                 {},
                 {"Convert failed"}},
        EventRow{"proportion", 27, 5, 1, 4, none(), none(), 0, {"changeVideoProportion(4,true)"}},
        EventRow{"record_file_path",
                 28,
                 5,
                 2,
                 3,
                 text("/rec/a.h264"),
                 none(),
                 0,
                 {"updateRecordFilePath(5,2,3,\"/rec/a.h264\")"}},
        EventRow{"too_many_previews",
                 29,
                 5,
                 2,
                 4,
                 none(),
                 none(),
                 0,
                 {"exceedMaxChanelNum(4)"},
                 {},
                 {"The number of serial number previews reaches the maximum limit"}},
        EventRow{"unused_25", 25, 5, 2, 4, none(), none(), 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Category 4: configuration results ----------------------------------------

class ConfigEvents : public EventTableTest {};
TEST_P(ConfigEvents, Dispatch) { run(4); }

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigEvents,
    ::testing::Values(
        EventRow{"read",
                 0,
                 5,
                 0,
                 47,
                 block(16),
                 integer(16),
                 1,
                 {"deviceConfigUpdated(5,0,47,bytes[16:11223344],16,1)"}},
        EventRow{"read_null",
                 0,
                 5,
                 0,
                 47,
                 none(),
                 integer(16),
                 -3,
                 {"deviceConfigUpdated(5,0,47,bytes[0:],16,-3)"}},
        EventRow{"saved_output_mode",
                 1,
                 5,
                 0,
                 42,
                 integer(1),
                 none(),
                 0,
                 {"outputModeConfigChanged(5,0)", "deviceConfigSaved(5,0,42,1)"}},
        EventRow{"saved_output_mode_failed",
                 1,
                 5,
                 0,
                 42,
                 integer(-1),
                 none(),
                 0,
                 {"deviceConfigSaved(5,0,42,-1)"}},
        EventRow{"saved", 1, 5, 0, 47, integer(1), none(), 0, {"deviceConfigSaved(5,0,47,1)"}},
        EventRow{"alarm_out",
                 1,
                 5,
                 -1,
                 343,
                 integer(1),
                 none(),
                 0,
                 {"devAlarmOutResult(1)"},
                 {},
                 {"Manual alarm success"}},
        EventRow{"alarm_out_failed",
                 1,
                 5,
                 -1,
                 343,
                 integer(-4),
                 none(),
                 0,
                 {"devAlarmOutResult(-4)"},
                 {},
                 {"Manual alarm failed,Timeout"}},
        EventRow{"bit_rate_block",
                 2,
                 5,
                 0,
                 41,
                 block(128),
                 none(),
                 1,
                 {"getQualifiedRate(5,0,1,bytes[128:11223344])"}},
        EventRow{"bit_rate_value",
                 3,
                 5,
                 0,
                 1,
                 block(128),
                 none(),
                 2,
                 {"deviceConfigGetEncodeBitRateValue(5,0,1,bytes[128:11223344],2)"}},
        EventRow{"channel_names",
                 4,
                 5,
                 0,
                 1,
                 block(4096),
                 none(),
                 0,
                 {"updateChannelNames(5,bytes[4096:11223344],1)"}},
        EventRow{"decoder_status",
                 5,
                 5,
                 0,
                 1,
                 block(13696),
                 none(),
                 0,
                 {"updateDecoderStatus(5,bytes[13696:11223344],1)"}},
        EventRow{"fish_eye", 6, 5, 2, 3, none(), none(), 1, {"updateFishEyeEnable(5,true,2,3)"}},
        EventRow{"oem_status", 7, 5, -1, 0, none(), none(), 0, {"updateOemDeviceStatusInfo(5)"}},
        EventRow{"get_light",
                 8,
                 5,
                 0,
                 0,
                 none(),
                 none(),
                 1,
                 {"updateGetDeviceConfigByFunction_LPRLightControl(5,0,0,1)"}},
        EventRow{"get_import_export",
                 8,
                 5,
                 0,
                 7,
                 none(),
                 none(),
                 1,
                 {"updateGetDeviceConfigByFunction_LPRBlackWhiteImportExportConfig(5,0,7,1)"}},
        EventRow{"get_open_gate", 8, 5, 0, 11, none(), none(), 1, {}},
        EventRow{"get_area",
                 8,
                 5,
                 0,
                 12,
                 none(),
                 none(),
                 1,
                 {"updateGetDeviceConfigByFunction_LPRAreaSetConfig(5,0,12,1)"}},
        EventRow{"get_unknown", 8, 5, 0, 9, none(), none(), 1, {}},
        EventRow{"set_open_gate",
                 9,
                 5,
                 0,
                 11,
                 none(),
                 none(),
                 1,
                 {"updateSetDeviceConfigByFunction_LPROpenGateConfig(5,0,11,1)"}},
        EventRow{"set_import_export", 9, 5, 0, 7, none(), none(), 1, {}},
        // The decoder's answer to a split: a refusal must reach the box.
        EventRow{"set_decoder_split", 9, 5, 0, 13, none(), none(), -11200, {"decoderSplitSet(5,-11200)"}},
        EventRow{"get_decoder_split", 8, 5, 0, 13, none(), none(), 1, {}},
        EventRow{"set_entry_exit",
                 9,
                 5,
                 0,
                 10,
                 none(),
                 none(),
                 0,
                 {"updateSetDeviceConfigByFunction_LPREntryExitSetConfig(5,0,10,0)"}},
        EventRow{"batch_upgrade",
                 10,
                 5,
                 2,
                 3,
                 integer(4),
                 integer(5),
                 60,
                 {"updateDeviceBatchUpgradeProgress(5,60,2,3,4,5)"}},
        EventRow{"upgrade",
                 10,
                 5,
                 0,
                 3,
                 integer(4),
                 integer(5),
                 60,
                 {"updateDeviceUpgradeProgress(5,60,0,3,4,5)"}},
        EventRow{"unknown", 11, 5, 0, 3, none(), none(), 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Category 7: engine texts ----------------------------------------------------

class TextEvents : public EventTableTest {};
TEST_P(TextEvents, Dispatch) { run(7); }

INSTANTIATE_TEST_SUITE_P(
    Table, TextEvents,
    ::testing::Values(
        EventRow{"notice", 1, 0, 0, 0, text("Disk almost full"), none(), 0, {}, {}, {"Disk almost full"}},
        EventRow{"store_error", 0, 0, 0, 0, text("sql error"), none(), 0, {}},
        EventRow{"other", 2, 0, 0, 0, text("x"), none(), 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Category 8: alarms (every AlarmGlobal switch on) ---------------------------

class AlarmEvents : public EventTableTest {};
TEST_P(AlarmEvents, Dispatch) { run(8); }

INSTANTIATE_TEST_SUITE_P(
    Table, AlarmEvents,
    ::testing::Values(EventRow{"video_loss_start",
                               0,
                               5,
                               2,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,0,5,2,0,,})"},
                               {"log{1,0,5,2,0,operator,}"},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,2,p)"},
                               {"/sounds/en/lost.wav"}},
                      EventRow{"video_loss_end",
                               0,
                               5,
                               2,
                               1700000000,
                               integer(1),
                               none(),
                               0,
                               {"alarmInfo(log{1,0,5,2,1,,})"},
                               {"log{1,0,5,2,1,operator,}"}},
                      EventRow{"input_start",
                               1,
                               5,
                               2,
                               1700000000,
                               integer(1),
                               none(),
                               0,
                               {"alarmInfo(log{1,1,5,2,1,,})"},
                               {"log{1,1,5,2,1,operator,}"},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,2,p)"},
                               {"/sounds/en/outAlarm.wav"}},
                      EventRow{"input_quiet",
                               1,
                               5,
                               2,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,1,5,2,0,,})"},
                               {"log{1,1,5,2,0,operator,}"}},
                      EventRow{"motion_never_logged",
                               2,
                               5,
                               2,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,2,5,2,0,,})"},
                               {},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,2,p)"},
                               {"/sounds/en/motion.wav"}},
                      EventRow{"analysis",
                               3,
                               5,
                               2,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,3,5,2,0,,})"},
                               {"log{1,3,5,2,0,operator,}"},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,2,p)"},
                               {"/sounds/en/analyze.wav"}},
                      EventRow{"masking",
                               4,
                               5,
                               2,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,4,5,2,0,,})"},
                               {"log{1,4,5,2,0,operator,}"},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,2,p)"},
                               {"/sounds/en/cover.wav"}},
                      EventRow{"disk_full",
                               5,
                               5,
                               0,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,5,5,0,0,,})"},
                               {"log{1,5,5,0,0,operator,}"},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,0,p)"},
                               {"/sounds/en/diskfull.wav"}},
                      EventRow{"disk_error",
                               6,
                               5,
                               0,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,6,5,0,0,,})"},
                               {"log{1,6,5,0,0,operator,}"},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,0,p)"},
                               {"/sounds/en/diskerror.wav"}},
                      EventRow{"blur_never", 7, 5, 2, 1700000000, integer(0), none(), 0, {}},
                      EventRow{"human",
                               8,
                               5,
                               2,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,8,5,2,0,,})"},
                               {"log{1,8,5,2,0,operator,}"},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,2,p)"},
                               {"/sounds/en/humanDetect.wav"}},
                      EventRow{"face",
                               9,
                               5,
                               2,
                               1700000000,
                               integer(0),
                               none(),
                               0,
                               {"alarmInfo(log{1,9,5,2,0,,})"},
                               {"log{1,9,5,2,0,operator,}"},
                               {},
                               {"GetDeviceAlarmSettingConfig(5,2,p)"},
                               {"/sounds/en/facedetect.wav"}},
                      EventRow{"type_10_never", 10, 5, 2, 1700000000, integer(0), none(), 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace facadetest
