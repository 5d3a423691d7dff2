// The device record search over the real bus: request 402 and the events of
// the playback module's answers.
#include <QMutex>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "FacadeFixture.h"
#include "core/EngineVocabulary.h"

using facadetest::FacadeFixture;
using kelmtest::RecordedEvent;

namespace {
class RecordSearchTest : public FacadeFixture {};
constexpr int kDevice = 21;
}  // namespace

TEST_F(RecordSearchTest, TheRequestCarriesTheQuery) {
  struct Row {
    int type;
    int picture;
  } rows[] = {{8, 1}, {6, 0}, {7, 1}, {0, 0}};
  const int64_t start = (int64_t(5) << 32) + 1700000000, end = (int64_t(9) << 32) + 1700003600;
  size_t n = 0;
  for (const Row& r : rows) {
    ASSERT_EQ(Kelm_Client_QueryDeviceRecord(kDevice, 3, start, end, r.type, 77), 0);
    const ProcessMessage m = waitForMessage(ModuleId::Playback, ++n);
    EXPECT_EQ(m.code(), 402);
    EXPECT_EQ(m.kind(), MessageKind::Request);
    for (int w = 4; w <= 14; ++w) {
      const int32_t want = w == 4    ? 3
                           : w == 5  ? r.picture
                           : w == 6  ? r.type
                           : w == 7  ? 77
                           : w == 11 ? kDevice
                           : w == 13 ? 1700000000
                           : w == 14 ? 1700003600
                                     : 0;
      EXPECT_EQ(m.word(w), want) << "type " << r.type << " word " << w;
    }
    EXPECT_EQ(m.body.payload()[0], 0);
  }
}

namespace {
// Keeps what the program would read of each (1, 12) event during its call.
struct FoundFiles {
  QMutex mutex;
  std::vector<std::pair<int, std::string>> files;  // result, file name ("" without a record)
  static int callback(int category, int event, int, int, int result, intptr_t pointer, intptr_t, int,
                      void* user) {
    if (category != 1 || event != 12) return 0;
    auto* self = static_cast<FoundFiles*>(user);
    std::string name;
    if (pointer) {
      Kelm_RecordInfo r;
      std::memcpy(&r, reinterpret_cast<const void*>(pointer), sizeof r);
      if (r.Origin == 1 && r.DeviceID == kDevice) name = r.FileName;
    }
    QMutexLocker lock(&self->mutex);
    self->files.emplace_back(result, name);
    return 0;
  }
  size_t size() {
    QMutexLocker lock(&mutex);
    return files.size();
  }
};
}  // namespace

TEST_F(RecordSearchTest, ThreeFilesGiveThreeEventsInTheDevicesOrderAndAnEmptyAnswerOneWithoutRecord) {
  FoundFiles found;
  ASSERT_EQ(Kelm_Client_Init(0, &FoundFiles::callback, &found, 0), 0);
  for (int i = 0; i < 3; ++i) {
    ClientEvent e;
    e.code() = BusCode::RecordSearchResult;
    e.result() = 1;
    e.word(11) = kDevice;
    e.word(12) = 3;
    Kelm_RecordInfo file{};
    file.DeviceID = kDevice;
    file.Channel = 3;
    file.Origin = 1;
    std::snprintf(file.FileName, sizeof file.FileName, "file%d.h264", i);
    std::memcpy(e.payload(), &file, sizeof file);
    notifyFrom(ModuleId::Playback, e);
  }
  ClientEvent empty;
  empty.code() = BusCode::RecordSearchResult;
  empty.result() = -1;
  empty.word(11) = kDevice;
  notifyFrom(ModuleId::Playback, empty);

  ASSERT_TRUE(kelmtest::waitFor([&] { return found.size() >= 4; }));
  const std::vector<std::pair<int, std::string>> want = {
      {1, "file0.h264"}, {1, "file1.h264"}, {1, "file2.h264"}, {-1, ""}};
  EXPECT_EQ(found.files, want);
  // Back to the fixture's recorder before `found` goes.
  ASSERT_EQ(Kelm_Client_Init(0, &kelmtest::EventRecorder::callback, &m_events, 0), 0);
}
