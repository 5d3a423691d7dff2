/*
 * Builds an engine function table whose entries answer from one process-wide state that tests fill
 * and inspect. Every entry first gets a generic stub that logs the call and returns a zero value;
 * hand-written lambdas then replace those that need scripted answers. Calls are logged as text in
 * the state, and most lambdas then take its mutex to read or change data. That mutex is not
 * recursive, so logging, which locks it too, must come before an entry's own lock.
 */
#include "FakeEngine.h"

#include <algorithm>
#include <cstring>

namespace facadetest {

namespace {

// Carries a string literal as a template argument, which a plain literal cannot be. N is deduced
// from the literal and includes its terminator, so value can be used as a C string.
template <size_t N>
struct Name {
  constexpr Name(const char (&text)[N]) { std::copy_n(text, N, value); }
  char value[N];
};

// Left undefined on purpose: only the specialisation for function pointers exists, so a table
// field of another type fails to compile.
template <typename F, Name name>
struct Recorded;

// Every export by default: records the call and answers 0 (or false).
template <typename R, typename... A, Name name>
struct Recorded<R (*)(A...), name> {
  static R call(A... args) {
    fakeEngine().record(callText(name.value, args...));
    // R{} is the zero value of the return type: 0, false or a null pointer. A void entry returns
    // nothing.
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

// Locks until the end of the enclosing scope, so use it once per scope and only after record() or
// holdRemoval(), which lock the same mutex.
#define FAKE_LOCK std::lock_guard lock(fakeEngine().mutex)

}  // namespace

// The hook is copied under the lock but run without it, so it can block, or call back into the
// fake engine, while other threads go on using the state.
void FakeEngineState::holdRemoval(int device) {
  std::function<void(int)> hook;
  {
    std::lock_guard lock(mutex);
    hook = beforeRemove;
  }
  if (hook) hook(device);
}

// All tables reach the state through this function, since their captureless lambdas have nowhere
// to keep it. It is created on first use and lives to the end of the process.
FakeEngineState& fakeEngine() {
  static FakeEngineState state;
  return state;
}

// Tables made earlier stay usable, because they read the state at each call and see the defaults
// set here. A new field of the state needs its line here too, or its value carries over into the
// next test.
void FakeEngineState::reset() {
  std::lock_guard lock(mutex);
  calls.clear();
  devices.clear();
  groupDevices.clear();
  oemBlocks.clear();
  vendorCap = 0;
  windows.clear();
  playingWindows.clear();
  recordingWindows.clear();
  soundingWindows.clear();
  plans.clear();
  localRecords.clear();
  localResult = 0;
  openSoundResult = closeSoundResult = 1;
  pauseResult = true;
  captureResult = false;
  playbackStatus = 0;
  // -1 means that GetPlaybackStatus leaves the caller's kind untouched.
  playbackKind = -1;
  playbackResult = 0;
  playSpeed = 1024;
  downloadPath.clear();
  beforeRemove = nullptr;
  removeGroupResult = true;
  addResult = 0;
  lanResults = 0;
  tourGroups.clear();
  userRights.clear();
  projects.clear();
  groupCursor = 0;
  projectCursor = 0;
  alarmSettings.clear();
  alarmSettingsGetResult = 1;
  alarmSettingsSetResult = 1;
  byFunction.clear();
  recordBytes.clear();
  byFunctionResult = 1;
  callback = nullptr;
  user = nullptr;
}

void FakeEngineState::record(const std::string& call) {
  std::lock_guard lock(mutex);
  calls.push_back(call);
}

std::vector<std::string> FakeEngineState::takeCalls() {
  std::lock_guard lock(mutex);
  // Reading and emptying happen under one lock, so a call recorded meanwhile by another thread
  // lands either in this result or in the next one.
  return std::exchange(calls, {});
}

std::vector<std::string> FakeEngineState::callsOf(const std::string& prefix) {
  std::lock_guard lock(mutex);
  std::vector<std::string> found;
  for (const std::string& c : calls) {
    // Searching backwards from position 0 can match only at the start: "UnInit" finds "UnInit()",
    // while "Init" does not.
    if (c.rfind(prefix, 0) == 0) found.push_back(c);
  }
  return found;
}

// Use an id once between resets: a second call replaces the device's record but appends the id to
// the group's list again.
void FakeEngineState::addDevice(int id, int group, int analog, int digital, int deviceType) {
  Kelm_DeviceInfo d = Kelm_DefaultDeviceInfo();
  d.ID = id;
  d.GroupID = group;
  d.AnalogChan = analog;
  d.DigitalChan = digital;
  d.DeviceType = deviceType;
  std::snprintf(d.Name, sizeof d.Name, "device%d", id);
  std::lock_guard lock(mutex);
  devices[id] = d;
  groupDevices[group].push_back(id);
}

std::vector<ByFunctionRequest> FakeEngineState::byFunctionRequests() {
  std::lock_guard lock(mutex);
  return byFunction;
}

namespace {

// Shared by the Get and Set entries, which differ only in the write flag and the logged name. Each
// request is kept in full, and the answer is the scripted byFunctionResult; the caller's record is
// never written to.
int byFunctionCall(bool write, int32_t device, int channel, int function, void* record, int subId, int count,
                   const char* text) {
  fakeEngine().record(callText(write ? "SetDeviceConfigByFunction" : "GetDeviceConfigByFunction", device,
                               channel, function, record, subId, count, text));
  FAKE_LOCK;
  FakeEngineState& s = fakeEngine();
  ByFunctionRequest r{write, device, channel, function, record, subId, count, text ? text : "", {}};
  // The record arrives as an untyped pointer, so its length must come from the test through
  // recordBytes. If that says 16 for a function, 16 bytes are copied, and the caller's record must
  // be at least that long. Without an entry, or with a null record, bytes stays empty.
  const auto size = s.recordBytes.find(function);
  if (record && size != s.recordBytes.end()) {
    const auto* bytes = static_cast<const unsigned char*>(record);
    // The bytes are copied now because the pointer kept in the request may no longer be valid when
    // a test looks at it.
    r.bytes.assign(bytes, bytes + size->second);
  }
  s.byFunction.push_back(std::move(r));
  return s.byFunctionResult;
}

}  // namespace

EngineApi fakeEngineApi() {
  EngineApi api;
#define FAKE_RECORDED(field, export) api.field = &Recorded<decltype(api.field), #field>::call;
  // Fills each exported entry with its stub, taking the signature from the field's own type and
  // the logged name from its spelling. This has to stay ahead of the assignments below, which it
  // would otherwise overwrite.
  NORV_ENGINE_EXPORTS(FAKE_RECORDED)
#undef FAKE_RECORDED

  api.Init = [](int, EngineEventCallback callback, void* user, int type) {
    fakeEngine().record(callText("Init", type));
    FAKE_LOCK;
    // The callback and its user pointer are kept so that a test can send events as the engine
    // would.
    fakeEngine().callback = callback;
    fakeEngine().user = user;
    return 0;
  };
  api.UnInit = [] {
    fakeEngine().record("UnInit()");
    FAKE_LOCK;
    fakeEngine().callback = nullptr;
    return 0;
  };
  api.GetDeviceConfigByFunction = [](int32_t device, int channel, int function, void* record, int subId,
                                     int count, const char* text) {
    return byFunctionCall(false, device, channel, function, record, subId, count, text);
  };
  api.SetDeviceConfigByFunction = [](int32_t device, int channel, int function, void* record, int subId,
                                     int count, const char* text) {
    return byFunctionCall(true, device, channel, function, record, subId, count, text);
  };
  // Not logged, so it does not appear among the calls. An unknown id gives -2 and leaves info
  // untouched.
  api.GetDeviceInfo = [](int32_t id, Kelm_DeviceInfo* info) {
    FAKE_LOCK;
    auto it = fakeEngine().devices.find(id);
    if (it == fakeEngine().devices.end()) return -2;
    *info = it->second;
    return 1;
  };
  // The alarm settings store: a channel without a record reads as the
  // engine's defaults.
  api.GetDeviceAlarmSettingConfig = [](int32_t device, int32_t channel, ChannelAlarmSettings* settings) {
    fakeEngine().record(callText("GetDeviceAlarmSettingConfig", device, channel, settings));
    FAKE_LOCK;
    if (!settings) return -2;
    // A scripted result of 0 or less is returned as it is, before anything is written to settings.
    if (fakeEngine().alarmSettingsGetResult <= 0) return fakeEngine().alarmSettingsGetResult;
    const auto it = fakeEngine().alarmSettings.find({device, channel});
    if (it != fakeEngine().alarmSettings.end()) {
      *settings = it->second;
    } else {
      *settings = Kelm_DefaultChannelAlarmSettings();
      // The defaults belong to no channel, so the requested ids are filled in, as a stored record
      // would have them.
      settings->DevID = device;
      settings->Channel = channel;
    }
    return fakeEngine().alarmSettingsGetResult;
  };
  api.SetDeviceAlarmSettingConfig = [](int32_t device, int32_t channel,
                                       const ChannelAlarmSettings* settings) {
    fakeEngine().record(callText("SetDeviceAlarmSettingConfig", device, channel, settings));
    FAKE_LOCK;
    if (!settings) return 0;
    // A scripted result of 0 plays a refused write: nothing is stored, and a later Get still
    // returns the earlier settings.
    if (fakeEngine().alarmSettingsSetResult != 0) fakeEngine().alarmSettings[{device, channel}] = *settings;
    return fakeEngine().alarmSettingsSetResult;
  };
  // count carries the room in and the number written out: with room for 2 and a group of 3, two
  // devices are copied and both count and the result are 2. A null pointer or no room gives -1.
  api.GetLocalDeviceList = [](int32_t group, Kelm_DeviceInfo* devices, int* count) {
    FAKE_LOCK;
    if (!devices || !count || *count <= 0) return -1;
    int n = 0;
    for (int id : fakeEngine().groupDevices[group]) {
      if (n >= *count) break;
      devices[n++] = fakeEngine().devices[id];
    }
    *count = n;
    return n;
  };
  api.GetGroupList = [](Kelm_DeviceGroupInfo* groups, int* count) {
    FAKE_LOCK;
    int n = 0;
    for (auto& [id, members] : fakeEngine().groupDevices) {
      if (n >= *count) break;
      Kelm_DeviceGroupInfo g = Kelm_DefaultDeviceGroupInfo();
      g.ID = id;
      // Groups are stored only as lists of device ids, so the name is made up from the id: group 3
      // is called "group3".
      std::snprintf(g.Name, sizeof g.Name, "group%d", id);
      groups[n++] = g;
    }
    *count = n;
    return n;
  };
  api.GetGroupInfo = [](int32_t id, Kelm_DeviceGroupInfo* info) {
    FAKE_LOCK;
    if (!info) return -1;
    if (!fakeEngine().groupDevices.count(id)) return 0;
    *info = Kelm_DefaultDeviceGroupInfo();
    info->ID = id;
    std::snprintf(info->Name, sizeof info->Name, "group%d", id);
    return 1;
  };
  // Tells apart a null target (-1), an unknown device (-2) and a known one (1).
  api.CopyOemDeviceStatus = [](int32_t id, OemDeviceStatusInfo* out) {
    FAKE_LOCK;
    if (!out) return -1;
    if (!fakeEngine().devices.count(id)) return -2;
    auto it = fakeEngine().oemBlocks.find(id);
    if (it == fakeEngine().oemBlocks.end())
      std::memset(out, 0, sizeof *out);
    else
      *out = it->second;
    return 1;
  };
  api.GetVendorCap = [] {
    fakeEngine().record("GetVendorCap()");
    FAKE_LOCK;
    return fakeEngine().vendorCap;
  };
  api.RemoveDevice = [](int32_t id) {
    fakeEngine().record(callText("RemoveDevice", id));
    // Called between logging and erasing, and before the lock is taken. While a hook holds the
    // removal here, the call is already visible in the log, the device still exists and other
    // threads can query it.
    fakeEngine().holdRemoval(id);
    FAKE_LOCK;
    fakeEngine().devices.erase(id);
    // The answer is 1 even for an id that was not there.
    return 1;
  };
  api.RemoveGroup = [](int32_t id) {
    fakeEngine().record(callText("RemoveGroup", id));
    FAKE_LOCK;
    // The answer is scripted and groupDevices is not changed, so a removed group is still listed
    // afterwards.
    return fakeEngine().removeGroupResult;
  };
  api.EditGroup = [](int32_t id, const char*) {
    fakeEngine().record(callText("EditGroup", id));
    FAKE_LOCK;
    // Succeeds only for a group that exists; the new name is neither logged nor stored.
    return fakeEngine().groupDevices.count(id) ? 1 : 0;
  };
  api.GetWndChannelInfo = [](int window, int32_t* device, int* channel) {
    FAKE_LOCK;
    auto it = fakeEngine().windows.find(window);
    // A window the test has not mapped gives -37, and both out values keep what they held.
    if (it == fakeEngine().windows.end()) return -37;
    *device = it->second.first;
    *channel = it->second.second;
    return 1;
  };
  api.IsWindowPlaying = [](int window) {
    FAKE_LOCK;
    return fakeEngine().playingWindows.count(window) > 0;
  };
  api.isRecording = [](int window) {
    FAKE_LOCK;
    return fakeEngine().recordingWindows.count(window) > 0;
  };
  api.isSounding = [](int window) {
    FAKE_LOCK;
    return fakeEngine().soundingWindows.count(window) > 0;
  };
  api.OpenSound = [](int window) {
    fakeEngine().record(callText("OpenSound", window));
    FAKE_LOCK;
    // The scripted answer does not touch soundingWindows, so isSounding changes only when the test
    // edits that set.
    return fakeEngine().openSoundResult;
  };
  api.CloseSound = [](int window) {
    fakeEngine().record(callText("CloseSound", window));
    FAKE_LOCK;
    return fakeEngine().closeSoundResult;
  };
  api.GetRecordPlan = [](int window, WindowRecordPlan* plan) {
    FAKE_LOCK;
    auto it = fakeEngine().plans.find(window);
    if (it == fakeEngine().plans.end()) return -1;
    *plan = it->second;
    return 1;
  };
  api.SetRecordPlan = [](const WindowRecordPlan* plan) {
    // The plan is read already for the log entry, so it must not be null.
    fakeEngine().record(callText("SetRecordPlan", plan->Wnd, int(plan->Enable), plan->Begin, plan->End,
                                 int(plan->bDaysWeek)));
    FAKE_LOCK;
    // Stored under the plan's own window number, so GetRecordPlan for that window returns this
    // copy and a second plan replaces the first.
    fakeEngine().plans[plan->Wnd] = *plan;
    return 1;
  };
  api.QureyLocalRecordByChannel = [](int32_t device, int channel, int64_t begin, int64_t end, int type,
                                     Kelm_RecordInfo* records, int* count) {
    // count is logged before it is overwritten, so the entry shows the room the caller offered.
    fakeEngine().record(callText("QureyLocalRecordByChannel", device, channel, begin, end, type, *count));
    FAKE_LOCK;
    // With room for 2 and 5 scripted records, the first 2 are copied and count becomes 2. The
    // records are not filtered by device, channel, time or type, and the result is localResult
    // whatever was copied.
    const int n = std::min<int>(*count, int(fakeEngine().localRecords.size()));
    std::copy_n(fakeEngine().localRecords.begin(), n, records);
    *count = n;
    return fakeEngine().localResult;
  };
  api.PasuePlayback = [](int window) {
    fakeEngine().record(callText("PasuePlayback", window));
    FAKE_LOCK;
    return fakeEngine().pauseResult;
  };
  api.CaptureByChannel = [](int32_t device, int channel, int unused, const char* path, int option) {
    fakeEngine().record(callText("CaptureByChannel", device, channel, unused, path, option));
    FAKE_LOCK;
    return fakeEngine().captureResult;
  };
  api.GetPlaybackStatus = [](int, int* kind) {
    FAKE_LOCK;
    // kind may be null, and it is written only when the test has chosen a value other than -1.
    if (kind && fakeEngine().playbackKind != -1) *kind = fakeEngine().playbackKind;
    return fakeEngine().playbackStatus;
  };
  api.GetPlaySpeed = [](int window) {
    fakeEngine().record(callText("GetPlaySpeed", window));
    FAKE_LOCK;
    return fakeEngine().playSpeed;
  };
  api.PlaybackByFile = [](int window, const Kelm_RecordInfo* files, int count, int64_t start, int64_t end,
                          PlaybackProgressCallback callback, void* user) {
    // The files and the callback appear only in the log; the callback is not called or kept, so no
    // progress is reported from here.
    fakeEngine().record(callText("PlaybackByFile", window, files, count, start, end, callback, user));
    FAKE_LOCK;
    return fakeEngine().playbackResult;
  };
  api.SetDownloadPath = [](const char* folder) {
    fakeEngine().record(callText("SetDownloadPath", folder));
    FAKE_LOCK;
    // A null folder is stored as an empty path, since a std::string cannot be built from a null
    // pointer.
    fakeEngine().downloadPath = folder ? folder : "";
    return 1;
  };
  api.GetDownloadPath = [](char* buffer, int length) {
    fakeEngine().record(callText("GetDownloadPath", static_cast<const char*>(buffer), length));
    FAKE_LOCK;
    if (!buffer || length <= 0) return -1;
    // Writes at most length - 1 characters and a terminator: "/data" in a buffer of 4 becomes
    // "/da". The result is 1 even when the path was cut.
    std::snprintf(buffer, size_t(length), "%s", fakeEngine().downloadPath.c_str());
    return 1;
  };
  api.StartDownloadRecordFile = [](const Kelm_RecordInfo* files, PlaybackProgressCallback callback,
                                   void* user) {
    fakeEngine().record(callText("StartDownloadRecordFile", files, callback, user));
    FAKE_LOCK;
    // addResult is shared by the add entries, both download entries and CreateViewProject, so a
    // test that scripts it for one changes them all.
    return fakeEngine().addResult;
  };
  api.AddDeviceByIP = [](const char* address, int port, const char* user, const char* password, int vendor,
                         const char* name, int32_t group, int a, int b, bool lan) {
    fakeEngine().record(
        callText("AddDeviceByIP", address, port, user, password, vendor, name, group, a, b, lan));
    FAKE_LOCK;
    // Only the scripted result comes back; the devices map is not changed. A test that needs the
    // device to exist afterwards must call addDevice itself.
    return fakeEngine().addResult;
  };
  api.AddDeviceByUUID = [](const char* uuid, const char* user, const char* password, int vendor,
                           const char* name, int32_t group) {
    fakeEngine().record(callText("AddDeviceByUUID", uuid, user, password, vendor, name, group));
    FAKE_LOCK;
    return fakeEngine().addResult;
  };
  api.AddDeviceByID = [](const char* key, const char* user, const char* password, int vendor,
                         const char* name, int32_t group) {
    fakeEngine().record(callText("AddDeviceByID", key, user, password, vendor, name, group));
    FAKE_LOCK;
    return fakeEngine().addResult;
  };
  api.AddGroup = [](const char* name) {
    fakeEngine().record(callText("AddGroup", name));
    FAKE_LOCK;
    return fakeEngine().addResult;
  };
  api.SearchDevice = [](Kelm_LanDeviceInfo* buffer, int* count, bool includeKnown, int time, int kind) {
    fakeEngine().record(callText("SearchDevice", *count, includeKnown, time, kind));
    FAKE_LOCK;
    // lanResults is the number of devices to find, capped by the caller's room: 3 results with
    // room for 8 give "lan0" to "lan2" and a count of 3. Only HostName is written in each entry.
    const int n = std::min(*count, fakeEngine().lanResults);
    for (int i = 0; i < n; ++i) std::snprintf(buffer[i].HostName, sizeof buffer[i].HostName, "lan%d", i);
    *count = n;
    return 0;
  };
  api.GetAllRecordPlanDevices = [](Kelm_RecordPlanDevice* devices, int count) {
    fakeEngine().record(callText("GetAllRecordPlanDevices", count));
    // Writes only the room the caller has, as the engine does, and then
    // claims more than it wrote, so callers that trust the answer show.
    const int room = count > 0 ? std::min(count, KELM_MAX_PLAN_CHANNELS) : KELM_MAX_PLAN_CHANNELS;
    for (int i = 0; i < room; ++i) devices[i].ID = i;
    return 40;
  };
  api.DownloadByTime = [](const TimeDownloadRequest* request, PlaybackProgressCallback callback, void* user) {
    fakeEngine().record(callText("DownloadByTime", request, callback, user));
    FAKE_LOCK;
    return fakeEngine().addResult;
  };
  api.CreateViewProject = [](const char* name, int first, int count) {
    fakeEngine().record(callText("CreateViewProject", name, first, count));
    FAKE_LOCK;
    return fakeEngine().addResult;
  };
  api.GetViewProject = [](int32_t id, ViewProjectInfo* info) {
    fakeEngine().record(callText("GetViewProject", id));
    // Cleared first so that fields not set below read as zero rather than as leftovers from the
    // caller's memory.
    std::memset(info, 0, sizeof *info);
    info->ProjectID = id;
    std::memset(info->Name, 'L', sizeof info->Name);  // a full-width name without a terminator
    return 1;
  };
  api.GetTourGroupCount = [] {
    FAKE_LOCK;
    return int(fakeEngine().tourGroups.size());
  };
  api.GetUserPower = [](int bit) {
    FAKE_LOCK;
    // userRights holds the granted bits by number, so after a reset every right is denied.
    return fakeEngine().userRights.count(bit) ? 1 : 0;
  };
  api.GetFirstTourGroup = [](Kelm_TourGroupInfo* info) {
    FAKE_LOCK;
    FakeEngineState& s = fakeEngine();
    // Restarts the walk even if another was under way, because the state has a single group
    // cursor. With two groups, First gives the first, Next the second, and the following Next
    // returns -2 and leaves info untouched.
    s.groupCursor = 0;
    if (s.tourGroups.empty()) return -2;
    *info = s.tourGroups[s.groupCursor++];
    return 1;
  };
  api.GetNextTourGroup = [](Kelm_TourGroupInfo* info) {
    FAKE_LOCK;
    FakeEngineState& s = fakeEngine();
    if (s.groupCursor >= s.tourGroups.size()) return -2;
    *info = s.tourGroups[s.groupCursor++];
    return 1;
  };
  api.GetFirstTourProject = [](Kelm_ProjectInfo* info) {
    FAKE_LOCK;
    FakeEngineState& s = fakeEngine();
    // Projects have a cursor of their own, so walking them does not disturb a walk over the
    // groups.
    s.projectCursor = 0;
    if (s.projects.empty()) return -2;
    *info = s.projects[s.projectCursor++];
    return 1;
  };
  api.GetNextTourProject = [](Kelm_ProjectInfo* info) {
    FAKE_LOCK;
    FakeEngineState& s = fakeEngine();
    if (s.projectCursor >= s.projects.size()) return -2;
    *info = s.projects[s.projectCursor++];
    return 1;
  };
  return api;
}

}  // namespace facadetest
