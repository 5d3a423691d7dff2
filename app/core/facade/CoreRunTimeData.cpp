/*
 * Adapts the play, reconnect and resume records of the run-time data to the interface the facade's
 * users see. Every override goes through data(), which picks the store given at construction or
 * the process-wide one, so the object keeps no records of its own. A lookup gets an optional
 * record from the store and turns it into a bool plus out parameters, which are written only when
 * a record was found. closeTalk() is the one method that changes several parts of the store in one
 * call.
 */
#include "CoreRunTimeData.h"

#include "core/services/CGlobalData.h"

namespace {

// Talk device and channel of no talk.
constexpr int kNoTalk = -1;

IRunTimeData::PlayInfo toPlayInfo(const WindowPlayInfo& info) {
  // Filled by position: the order here must follow the members of PlayInfo. The values are plain
  // numbers, so a swapped pair could compile and go unnoticed.
  return {info.deviceId, info.channel, info.window, info.streamType};
}

}  // namespace

CoreRunTimeData::CoreRunTimeData(CGlobalData* data) : m_data(data) {}

// Chosen on every call, not in the constructor, so building the object with null does not yet
// touch CGlobalData::Instance(). The result is a changeable reference even from a const method,
// because constness covers the pointer and not what it points to.
CGlobalData& CoreRunTimeData::data() const { return m_data ? *m_data : *CGlobalData::Instance(); }

void CoreRunTimeData::addPlayInfo(int device, int channel, int window, int stream) {
  // The two trailing flags are fixed at false for every record added through this interface; a
  // caller has no way to set them.
  data().addPlayInfo(device, channel, window, stream, false, false);
}

bool CoreRunTimeData::playInfoByWnd(int window, PlayInfo* out) const {
  const auto info = data().playInfoByWnd(window);
  // A null out makes the call a plain test for existence. On a miss *out keeps its old content, so
  // a caller must check the answer before using it.
  if (info && out) *out = toPlayInfo(*info);
  return info.has_value();
}

bool CoreRunTimeData::playInfoByChannel(int device, int channel, PlayInfo* out) const {
  const auto info = data().playInfoByChannel(device, channel);
  if (info && out) *out = toPlayInfo(*info);
  return info.has_value();
}

void CoreRunTimeData::removePlayInfoByWnd(int window) { data().removePlayInfoByWnd(window); }

void CoreRunTimeData::removePlayInfoByChannel(int device, int channel) {
  data().removePlayInfoByChannel(device, channel);
}

void CoreRunTimeData::addReconnectInfo(int device, int channel, int window, int stream) {
  // Filled by position as well: device, channel, window, stream. Keep this order in step with
  // ReconnectInfo.
  data().addReconnectInfo(ReconnectInfo{device, channel, window, stream});
}

bool CoreRunTimeData::findReconnectInfo(int device, int channel, int* window, int* stream) const {
  const auto info = data().findReconnectInfo(device, channel);
  if (!info) return false;
  // Each out pointer may be null on its own, so a caller can ask for the window only, the stream
  // only, or just whether a record exists.
  if (window) *window = info->window;
  if (stream) *stream = info->streamType;
  return true;
}

void CoreRunTimeData::removeReconnectInfo(int device, int channel) {
  data().removeReconnectInfo(device, channel);
}

bool CoreRunTimeData::isResumePreview() const { return data().isResumePreview(); }

bool CoreRunTimeData::takeResumeInfo(int device, int channel, int* window, int* stream) {
  // The store is asked even when both out pointers are null. Unlike findReconnectInfo() this
  // method is not const, so do not treat it as a harmless repeatable lookup.
  const auto info = data().takeResumeInfo(device, channel);
  if (!info) return false;
  if (window) *window = info->window;
  if (stream) *stream = info->streamType;
  return true;
}

bool CoreRunTimeData::closeTalk(int device) {
  DeviceTalkState* state = data().deviceTalkState(device);
  // Checked before anything is written: for a device without a talk state the answer is false, and
  // the current talk device and channel stay as they were.
  if (!state) return false;
  // Written through the store's pointer, so no separate call is needed to put the state back.
  state->talkOpen = false;
  data().setTalkDevice(kNoTalk);
  data().setTalkChannel(kNoTalk);
  return true;
}

QString CoreRunTimeData::soundPath() const { return data().soundPath(); }
