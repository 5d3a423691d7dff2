// The five local recordings of one real-play session (manual, device alarm,
// plan, motion, alarm input): starting and stopping each on the session's
// decode channel, with the folder and file names of the record index.
//
//   manual, device alarm   the player's recorder of the channel
//   plan (vendor 7: the player's recorder), motion, alarm input
//                          the channel's three local record files
//
// Files lie at "<folder>/Ch<channel + 1>_<device name>/<file>"
// (core/util/RecordPaths, which the facade's index uses too); the folder is
// created with every missing level. A folder or file name that a notice
// could not carry whole (255 bytes) is refused, so no notice ever names a
// file other than the one written; so is a caller's folder that is empty or
// relative, which would put the files at the root or in the working folder.
//
// Plan, motion and alarm-input starts that change the running flag raise
// event (3,3) and their successful stops (3,4), through the event sink.
//
// Threads: the monitor module's thread and its packaging worker, both under
// the session-map mutex; the decode channel serialises itself against the
// stream's data thread. The recorder holds no lock of its own.
#pragma once

#include <QDateTime>
#include <array>
#include <functional>
#include <optional>

#include "KelmRecordFolders.h"
#include "KelmRecords.h"
#include "modules/monitor/RecordActivity.h"

namespace media {
class CDecodeChannel;
}

class SessionRecorder {
 public:
  // The longest base folder or file name a notice carries whole, in bytes:
  // the pages refuse record disks whose folders would be longer.
  static constexpr int kMaxNoticeText = KELM_MAX_RECORD_FOLDER_BYTES;
  // The vendor whose plan files the player's recorder writes.
  static constexpr int kPlayerRecordedVendor = 7;
  static constexpr const char* kMotionFolder = KELM_MOTION_RECORD_FOLDER;
  static constexpr const char* kAlarmFolder = KELM_ALARM_RECORD_FOLDER;

  // What the session gives for one call.
  struct Target {
    media::CDecodeChannel* channel = nullptr;  // null: the session has none
    std::optional<Kelm_DeviceInfo> device;     // empty: the data centre has no record
    int realPlayHandle = 0;
    int deviceId = 0;
    int channelNo = 0;
    int window = 0;
  };
  // (event, device, channel, window, value): the session's application events.
  using EventSink = std::function<void(int event, int device, int channel, int window, int value)>;

  // now: local time for names and start times; empty = RecordClock.
  // events: empty = the engine core's event callback.
  explicit SessionRecorder(std::function<QDateTime()> now = {}, EventSink events = {});

  RecordActivity& activity(RecordActivityKind kind) { return m_activities[size_t(kind)]; }
  const RecordActivity& activity(RecordActivityKind kind) const { return m_activities[size_t(kind)]; }
  bool running(RecordActivityKind kind) const { return activity(kind).running; }

  bool startManual(const Target& t, int recorderType, const QString& base);
  void stopManual(const Target& t);
  bool startDeviceAlarm(const Target& t, int recorderType, const QString& alarmBase, const QString& name,
                        int32_t start, int32_t end);
  void stopDeviceAlarm(const Target& t);

  bool startPlan(const Target& t, int recorderType, const QString& base);
  bool stopPlan(const Target& t);
  bool isPlanRecording(const Target& t);
  bool startMotion(const Target& t, const QString& base);
  bool stopMotion(const Target& t);
  bool isMotionRecording(const Target& t);
  bool startAlarmInput(const Target& t, const QString& base);
  bool stopAlarmInput(const Target& t);
  bool isAlarmInputRecording(const Target& t);

  // After the session's stream was closed: the manual flag goes off (the
  // player's recording ended with the port).
  void resetAfterClose() { activity(RecordActivityKind::Manual).running = false; }

  QDateTime now() const;
  int32_t nowSeconds() const { return int32_t(now().toSecsSinceEpoch()); }

 private:
  // The three local record files (plan, motion, alarm input).
  bool startLocal(const Target& t, RecordActivityKind kind, int recorderType, const QString& base);
  bool stopLocal(const Target& t, RecordActivityKind kind);
  bool isLocal(const Target& t, RecordActivityKind kind);
  // The channel folder of the device, made; empty when it cannot be used.
  QString makeChannelFolder(const Target& t, const QString& base) const;
  void raise(int event, const Target& t, int value) const;

  std::function<QDateTime()> m_now;
  EventSink m_events;
  std::array<RecordActivity, 5> m_activities;
};
