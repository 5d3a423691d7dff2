#include "AlarmLogWords.h"

#include <array>
#include <string_view>

#include "vornet/KestoRecords.h"

namespace devicesim {

namespace {

struct Kind {
  int event;
  std::string_view name;
  bool numbered;  // the channel's or input's number follows the name
};
// The SDK's events under the log's kind names; blur is found by the video
// analysis, so it is logged as its kind.
constexpr std::array<Kind, 12> kKinds{{
    {KESTO_ALARM_LOCAL_INPUT, "LocalAlarm", true},
    {KESTO_ALARM_NET_INPUT, "AlarmNet", true},
    {KESTO_ALARM_MANUAL, "AlarmManual", true},
    {KESTO_ALARM_MOTION, "MotionDetect", true},
    {KESTO_ALARM_VIDEO_LOSS, "LossDetect", true},
    {KESTO_ALARM_BLIND, "BlindDetect", true},
    {KESTO_ALARM_DISK_ERROR, "StorageFailure", false},
    {KESTO_ALARM_DISK_FULL, "StorageLowSpace", false},
    {KESTO_ALARM_ANALYSIS, "VideoAnalyze", false},
    {KESTO_ALARM_BLUR, "VideoAnalyze", false},
    {KESTO_ALARM_HUMAN, "HumanDetect", false},
    {KESTO_ALARM_FACE, "FaceDetection", false},
}};

}  // namespace

std::optional<AlarmLogWords::Words> AlarmLogWords::of(int event, int channel, bool started) {
  for (const Kind& k : kKinds) {
    if (k.event != event) continue;
    Words words{started ? "EventStart" : "EventStop", std::string(k.name)};
    if (k.numbered) words.data += std::to_string(channel + 1);
    return words;
  }
  return std::nullopt;
}

}  // namespace devicesim
