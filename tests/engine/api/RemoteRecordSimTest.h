// What the remote playback and download tests share: devicesim's record
// catalogue (one-minute files over the hours before it started), the record
// search through Kelm_Client_QueryDeviceRecord, and the program's view of the
// engine's answers: every (1, 12) record, the media events (3, n) with their
// texts copied while the callback runs, and the progress callback's reports.
#pragma once

#include <QMutex>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "EngineSimTest.h"
#include "KelmClient.h"

namespace kelmtest {

class RemoteRecordSimTest : public EngineSimTest {
 protected:
  static constexpr int kMinute = 60;
  static constexpr int kHour = 3600;

  // One (1, 12) event: a record found (status 1) or an answer without one.
  struct Found {
    int device, channel, status;
    Kelm_RecordInfo record;
  };
  // One event of category 3; text and text7 are the texts that the payload
  // pointer and a7 point to (events 2 and 10-13).
  struct Media {
    int a3, a4, a5, a8;
    std::string text, text7;
  };
  // One call of the progress callback.
  struct Progress {
    int handle, position;
    int64_t time;
  };

  static void SetUpTestSuite() {
    s_started = std::time(nullptr);
    startSimulator();
  }
  static void TearDownTestSuite() { stopSimulator(); }

  // The first second of a catalogue minute, hoursBack hours before the simulator started.
  static int64_t catalogueMinute(int hoursBack) {
    return s_started - s_started % kMinute - int64_t(hoursBack) * kHour;
  }

  // Searches a channel over [first, first + minutes) as the program does;
  // the (1, 12) events of this search up to and with its end mark.
  std::vector<Found> search(int device, int channel, int64_t first, int minutes, int owner) {
    const size_t before = found().size();
    EXPECT_EQ(
        Kelm_Client_QueryDeviceRecord(device, channel, first, first + int64_t(minutes) * kMinute, 0, owner),
        0);
    EXPECT_TRUE(waitFor([&] {
      const std::vector<Found> all = found();
      return all.size() > before && all.back().status < 0;
    })) << "the search ends";
    const std::vector<Found> all = found();
    return std::vector<Found>(all.begin() + long(before), all.end());
  }
  // The record file that starts at that minute, as the search reports it.
  Kelm_RecordInfo recordAt(int device, int channel, int64_t minute) {
    const std::vector<Found> answer = search(device, channel, minute, 1, 1);
    EXPECT_EQ(answer.size(), 2u) << "one file and the end mark";
    return answer.size() == 2 ? answer.front().record : Kelm_RecordInfo{};
  }

  std::vector<Found> found() const {
    QMutexLocker lock(&m_mutex);
    return m_found;
  }
  std::vector<Media> media(int event) const {
    QMutexLocker lock(&m_mutex);
    std::vector<Media> out;
    for (const auto& [e, m] : m_media)
      if (e == event) out.push_back(m);
    return out;
  }
  std::vector<Progress> progress() const {
    QMutexLocker lock(&m_mutex);
    return m_progress;
  }
  std::vector<int> positions(int handle) const {
    std::vector<int> out;
    for (const Progress& p : progress())
      if (p.handle == handle) out.push_back(p.position);
    return out;
  }

  // The progress callback given to the exports, with the fixture as user.
  static void onProgress(int handle, int position, int timeLow, int timeHigh, void* user) {
    auto* self = static_cast<RemoteRecordSimTest*>(user);
    const int64_t time = int64_t(uint64_t(uint32_t(timeHigh)) << 32 | uint32_t(timeLow));
    QMutexLocker lock(&self->m_mutex);
    self->m_progress.push_back({handle, position, time});
  }

  void onEngineEvent(int category, int event, int a3, int a4, int a5, intptr_t pointer, intptr_t a7,
                     int a8) override {
    EngineSimTest::onEngineEvent(category, event, a3, a4, a5, pointer, a7, a8);
    QMutexLocker lock(&m_mutex);
    if (category == KELM_EVENT_DEVICE && event == kRecordFound) {
      Found f{a3, a4, a5, {}};
      if (a5 == kOneRecord && pointer)
        std::memcpy(&f.record, reinterpret_cast<const void*>(pointer), sizeof f.record);
      m_found.push_back(f);
    } else if (category == KELM_EVENT_MEDIA) {
      Media m{a3, a4, a5, a8, {}, {}};
      const bool texts = event == kSnapshot || (event >= kFileDownload && event <= kTimeDownloadState);
      if (texts && pointer) m.text = reinterpret_cast<const char*>(pointer);
      if ((event == kFileDownload || event == kTimeDownload) && a7)
        m.text7 = reinterpret_cast<const char*>(a7);
      m_media.emplace_back(event, m);
    }
  }

  // Events of the record search and of downloads.
  static constexpr int kRecordFound = 12;
  static constexpr int kOneRecord = 1;
  static constexpr int kSnapshot = 2;
  static constexpr int kFileDownload = 10;
  static constexpr int kTimeDownload = 11;
  static constexpr int kTimeDownloadState = 13;

 private:
  static inline int64_t s_started = 0;
  mutable QMutex m_mutex;
  std::vector<Found> m_found;
  std::vector<std::pair<int, Media>> m_media;
  std::vector<Progress> m_progress;
};

}  // namespace kelmtest
