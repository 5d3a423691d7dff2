/*
 * Gives the player tests their input and fake devices. A stream is encoded on first request,
 * cached, and then fed to a port in pieces or written to a file. Played sound collects in a
 * RecordedAudio shared with the test. Captured sound goes the other way: the test pushes bytes,
 * and the sink given to start receives them in whole blocks. The stream cache and the capture
 * state are process-wide, each behind its own mutex.
 */
#include "PlayerTestSupport.h"

#include <QDir>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "SmallStream.h"
#include "plivex/FrameSlot.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace plivextest {

QApplication& app() {
  // QApplication keeps references to argc and argv, so both must live as long as it does.
  static int argc = 1;
  static char name[] = "plivex_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);  // lives to process exit
  return *application;
}

synthvideo::StreamFormat smallSpec(framehead::VideoCodec codec) {
  return kelmtest::smallStreamProfile(codec, "PLAYER", 400);
}

framehead::FrameTime startTime() {
  framehead::FrameTime t;
  t.year = 2024;
  t.month = 5;
  t.day = 17;
  t.hour = 10;
  t.minute = 20;
  t.second = 30;
  return t;
}

const std::vector<uint8_t>& privateStream(framehead::VideoCodec codec, bool withAudio) {
  static std::mutex mutex;
  static std::map<std::pair<int, bool>, std::vector<uint8_t>> cache;
  std::lock_guard lock(mutex);
  // An empty entry means not encoded yet. The lock is held during encoding, so a second caller
  // waits instead of encoding again. The returned reference outlives the lock because map entries
  // do not move and none is erased.
  auto& entry = cache[{int(codec), withAudio}];
  if (entry.empty()) {
#if defined(__SANITIZE_ADDRESS__)
    // libx265 keeps a few internal blocks until process exit; they are not ours.
    __lsan::ScopedDisabler outsideLibraryLeaks;
#endif
    entry = synthvideo::makePrivateStream(smallSpec(codec), withAudio, startTime());
  }
  return entry;
}

std::string writeStreamFile(const std::string& name, framehead::VideoCodec codec, bool withAudio) {
  const QString dir =
      QDir::temp().filePath(QString("plivex_tests_%1").arg(QCoreApplication::applicationPid()));
  QDir().mkpath(dir);
  const std::string path = QDir(dir).filePath(QString::fromStdString(name)).toStdString();
  const auto& data = privateStream(codec, withAudio);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // The caller gets an empty path when the file cannot be created.
  if (!f) return {};
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
  return path;
}

// The last piece may be shorter: 12000 bytes in pieces of 5000 go in as 5000, 5000 and 2000. A
// piece of zero would never advance.
bool feed(int port, const std::vector<uint8_t>& data, size_t piece) {
  for (size_t at = 0; at < data.size(); at += piece) {
    const size_t n = std::min(piece, data.size() - at);
    if (!PLIVEX_InputData(port, data.data() + at, uint32_t(n))) return false;
  }
  return true;
}

PLIVEX_FrameStats statsOf(int port) {
  PLIVEX_FrameStats s{};
  PLIVEX_GetFrameStats(port, &s);
  return s;
}

// Results are ignored, since a port may have nothing open to stop or close. Callbacks and settings
// are reset too, because tests use the same port number again.
void releasePort(int port) {
  PLIVEX_Stop(port);
  PLIVEX_StopSoundShare(port);
  PLIVEX_CloseStream(port);
  PLIVEX_CloseFile(port);
  PLIVEX_SetDecCallBack(port, nullptr, nullptr);
  PLIVEX_RigisterDrawFun(port, nullptr, nullptr);
  PLIVEX_SetFileEndCallBack(port, nullptr, nullptr);
  PLIVEX_SetInfoFrameCallBack_V2(port, nullptr, nullptr);
  PLIVEX_SetRecordErrorCallBack(port, nullptr, nullptr);
  PLIVEX_SetColor(port, 0, 64, 64, 64, 64);
  PLIVEX_SetDisplayRegion(port, 0, nullptr, nullptr, 0);
  PLIVEX_SetStreamOpenMode(port, PLIVEX_STREAM_LIVE);
}

plivex::PaintState paintOnce(plivex::FrameSlot& slot) {
  struct Recorder : plivex::PaintTarget {
    plivex::PaintState seen;
    Result drawPicture(const plivex::PaintState& state) override {
      seen = state;
      return {};
    }
  } recorder;
  // A paint that finds the slot held (a publishing thread between its steps)
  // is handed nothing and asks to paint again, as a surface does.
  constexpr auto kBound = std::chrono::seconds(20);
  // The bound keeps a slot that is never released from hanging the test; the state returned then
  // has neither frame nor image.
  const auto end = std::chrono::steady_clock::now() + kBound;
  while (!slot.paint(recorder) && !recorder.seen.frame && !recorder.seen.image &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::yield();
  return recorder.seen;
}

void FakeAudioOutput::write(const int16_t* samples, size_t count) {
  std::lock_guard lock(m_sink->mutex);
  m_sink->samples.insert(m_sink->samples.end(), samples, samples + count);
  m_sink->writes.push_back(count);
}

namespace {
struct CaptureState {
  std::mutex mutex;
  plivex::IAudioCapture::BlockSink sink;
  plivex::CaptureFormat format;
  std::vector<uint8_t> pending;
};
CaptureState& captureState() {
  static CaptureState state;
  return state;
}
}  // namespace

bool FakeAudioCapture::start(const plivex::CaptureFormat& format, BlockSink sink) {
  auto& s = captureState();
  std::lock_guard lock(s.mutex);
  // The state is shared by all instances, so a second start fails until stop clears the sink.
  if (s.sink) return false;
  s.sink = std::move(sink);
  s.format = format;
  s.pending.clear();
  return true;
}

void FakeAudioCapture::stop() {
  auto& s = captureState();
  std::lock_guard lock(s.mutex);
  s.sink = nullptr;
}

void FakeAudioCapture::push(const std::vector<uint8_t>& bytes) {
  auto& s = captureState();
  std::lock_guard lock(s.mutex);
  if (!s.sink) return;
  s.pending.insert(s.pending.end(), bytes.begin(), bytes.end());
  // Bytes short of a block wait for the next push: with blocks of 320, pushing 500 delivers one
  // block and keeps 180.
  const size_t block = size_t(s.format.blockBytes);
  size_t used = 0;
  while (s.pending.size() - used >= block) {
    // The sink runs under the mutex, so it must not call start, stop or push itself. In return, no
    // block is delivered once stop has returned.
    s.sink(s.pending.data() + used, block);
    used += block;
  }
  s.pending.erase(s.pending.begin(), s.pending.begin() + ptrdiff_t(used));
}

plivex::CaptureFormat FakeAudioCapture::lastFormat() {
  auto& s = captureState();
  std::lock_guard lock(s.mutex);
  return s.format;
}

}  // namespace plivextest
