// An engine table for tests: every export records its call as text
// ("StartPreview(3,7,1,0,0)") and answers from a small in-memory state, so
// the facade runs and its argument order shows without an engine.
// Threads: any thread may call; the state is under one mutex.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "EngineApi.h"

namespace facadetest {

// One request by function id as the engine received it: its arguments and a
// copy of the record's bytes at the call (the record pointer stays, so a test
// can fill a read's record as the engine would before answering).
struct ByFunctionRequest {
  bool write = false;
  int device = 0;
  int channel = 0;
  int function = 0;
  void* record = nullptr;
  int subId = 0;
  int count = 0;
  std::string text;  // "" for no text
  std::vector<unsigned char> bytes;
};

struct FakeEngineState {
  std::mutex mutex;
  std::vector<std::string> calls;
  std::map<int, Kelm_DeviceInfo> devices;
  std::map<int, std::vector<int>> groupDevices;  // group -> device ids
  std::map<int, OemDeviceStatusInfo> oemBlocks;  // device -> its status block
  int vendorCap = 0;
  std::map<int, std::pair<int, int>> windows;  // window -> (device, channel)
  std::set<int> playingWindows;
  std::set<int> recordingWindows;
  std::set<int> soundingWindows;
  std::map<int, WindowRecordPlan> plans;
  std::vector<Kelm_RecordInfo> localRecords;
  int localResult = 0;
  int openSoundResult = 1;
  int closeSoundResult = 1;
  bool pauseResult = true;
  bool captureResult = false;  // answer of CaptureByChannel (true: started)
  int playbackStatus = 0;
  int playbackKind = -1;   // written to GetPlaybackStatus's second argument when not -1
  int playbackResult = 0;  // answer of PlaybackByFile
  int playSpeed = 1024;
  std::string downloadPath;
  int addResult = 0;  // answer of the AddDevice... calls and AddUser/AddGroup
  int lanResults = 0;
  std::vector<Kelm_TourGroupInfo> tourGroups;
  std::set<int> userRights;  // bits GetUserPower answers 1 for
  std::vector<Kelm_ProjectInfo> projects;
  // The group and project walks go on independently, as the engine's do: a
  // project walk inside a group walk (a page loading a group's projects as
  // the group is announced) leaves the group walk where it was.
  size_t groupCursor = 0;
  size_t projectCursor = 0;
  // Alarm linkage records by (device, channel) and the answers of the get
  // and set calls.
  std::map<std::pair<int, int>, ChannelAlarmSettings> alarmSettings;
  int alarmSettingsGetResult = 1;
  int alarmSettingsSetResult = 1;
  // Requests by function id; the engine's table gives no record size, so the
  // bytes copied per function come from recordBytes (none when unknown).
  std::vector<ByFunctionRequest> byFunction;
  std::map<int, int> recordBytes;
  int byFunctionResult = 1;  // what both by-function calls return
  // Run by RemoveDevice first, outside the lock, on the calling thread: a
  // test holds a removal there (the engine waiting for a logout).
  std::function<void(int)> beforeRemove;
  bool removeGroupResult = true;
  EngineEventCallback callback = nullptr;
  void* user = nullptr;

  void reset();
  // Runs beforeRemove for the device, if set.
  void holdRemoval(int device);
  void record(const std::string& call);
  std::vector<std::string> takeCalls();
  // Calls whose text starts with prefix.
  std::vector<std::string> callsOf(const std::string& prefix);
  void addDevice(int id, int group, int analog, int digital, int deviceType = 2);
  std::vector<ByFunctionRequest> byFunctionRequests();
};

FakeEngineState& fakeEngine();
EngineApi fakeEngineApi();

// Text of one argument as the call log shows it.
template <typename T>
std::string argText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "1" : "0";
  } else if constexpr (std::is_integral_v<T>) {
    return std::to_string(value);
  } else if constexpr (std::is_same_v<T, QString>) {
    return value.toStdString();
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return value ? std::string("\"") + value + "\"" : std::string("null");
  } else if constexpr (std::is_pointer_v<T>) {
    return value ? "p" : "null";
  } else {
    return "rec";
  }
}

template <typename... A>
std::string callText(const char* name, const A&... args) {
  std::string text = std::string(name) + "(";
  bool first = true;
  ((text += (first ? "" : ","), text += argText(args), first = false), ...);
  return text + ")";
}

}  // namespace facadetest
