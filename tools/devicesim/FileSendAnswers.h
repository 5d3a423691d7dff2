// How a device answers the files clients send it, switched by the control
// command `filesend-answer`: the next sends are taken and listed as usual,
// then answered as done, as lost (the transfer broke off) or refused with a
// device code (103 over the limit, 109 no such file), so a client's handling
// of each outcome can be tested. Without one, a file is taken and an empty
// one refused.
//
// Thread-safe.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

namespace devicesim {

class FileSendAnswers {
 public:
  // States of a send's answer, as the SDK's callback reports them.
  static constexpr int kDone = 1;
  static constexpr int kRefused = 2;
  static constexpr int kLost = 3;

  struct Answer {
    int state = kDone;
    int code = 0;  // the refusal's device code
  };

  // The next `times` sends answer `answer`.
  void add(Answer answer, int times);
  // The answer due for this send, if one was set.
  std::optional<Answer> take();

 private:
  struct Entry {
    Answer answer;
    int times;
  };
  std::mutex m_mutex;
  std::vector<Entry> m_entries;
};

}  // namespace devicesim
