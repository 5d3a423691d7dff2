// What a device writes into its operation log when an alarm starts or ends:
// the type keyword "EventStart" or "EventStop" and a data text that begins
// with the alarm kind's name ("MotionDetect", "StorageLowSpace" ...); the
// kinds raised on a channel or an input follow it with that channel's or
// input's number, counted from 1, as the log reader expects.
//
// Pure; any thread.
#pragma once

#include <optional>
#include <string>

namespace devicesim {

class AlarmLogWords {
 public:
  struct Words {
    std::string type;
    std::string data;
  };
  // The entry of an SDK alarm event on a channel (0-based); none for an
  // event the log has no kind for (it names fifteen kinds, the SDK more).
  static std::optional<Words> of(int event, int channel, bool started);
};

}  // namespace devicesim
