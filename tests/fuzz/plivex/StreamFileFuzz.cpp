// The player's file mode fed arbitrary file contents. Byte 0 holds flags
// (bit 0: also convert the file to AVI and play the result); the rest is the
// file. Beyond crashes, a wrong result ends the run:
//  - every frame the index lists can be read (a cut-short chunk in the index
//    would end playback early),
//  - the port reports the index's frame count and plays the file to its end,
//  - a conversion either leaves a playable AVI or no file at all.
// Playback is stepped frame by frame, so nothing waits for frame times, and
// no surface is attached.
#include <unistd.h>

#include <QLoggingCategory>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "plivex/PlivexApi.h"
#include "plivex/StreamFile.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {

constexpr int kPort = 0;
constexpr uint8_t kConvertFlag = 0x01;
// Bound for a playback or conversion to finish; far above what a small input
// takes, so only a hang reaches it.
constexpr auto kDeadline = std::chrono::seconds(60);
// Steps given to play a file through: more than the pictures it can yield.
constexpr int64_t kExtraSteps = 8;

std::string g_input;
std::string g_converted;

[[noreturn]] void fail(const char* why) {
  std::fprintf(stderr, "stream file fuzz: %s\n", why);
  std::abort();
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// One-shot signal from a player callback to the fuzzing thread.
struct Signal {
  std::mutex mutex;
  std::condition_variable cv;
  int64_t value = -1;
  bool fired = false;

  void fire(int64_t v) {
    std::lock_guard lock(mutex);
    value = v;
    fired = true;
    cv.notify_all();
  }
  bool wait() {
    std::unique_lock lock(mutex);
    return cv.wait_for(lock, kDeadline, [&] { return fired; });
  }
};

// Reads every indexed frame; returns the video frame count, -1 when the file
// does not open.
int64_t checkIndex(const std::string& path) {
  auto file = plivex::StreamFile::open(path);
  if (!file) return -1;
  plivex::Packet packet;
  for (size_t i = 0; i < file->entryCount(); ++i)
    if (!file->read(i, packet)) fail("an indexed frame cannot be read");
  const int64_t count = file->videoCount();
  for (int64_t n = 0; n < count; ++n) {
    const size_t entry = file->entryOfVideo(n);
    if (entry >= file->entryCount() || file->keyEntryAtOrBefore(n) > entry) fail("video numbering broken");
    (void)file->epochSecondsOfVideo(n);
    (void)file->millisOfVideo(n);
  }
  return count;
}

void playToEnd(const std::string& path, int64_t videoFrames) {
  Signal indexed, ended;
  PLIVEX_SetFileRefCallBack(
      kPort, [](int32_t, int64_t frames, void* user) { static_cast<Signal*>(user)->fire(frames); }, &indexed);
  const bool opened = PLIVEX_OpenFile(kPort, path.c_str()) == 1;
  PLIVEX_SetFileRefCallBack(kPort, nullptr, nullptr);
  if (opened != (videoFrames >= 0)) fail("the port and the index disagree on whether the file opens");
  if (!opened) return;
  if (!indexed.fired || indexed.value != videoFrames) fail("the port reports another frame count");

  PLIVEX_SetFileEndCallBack(
      kPort, [](int32_t, void* user) { static_cast<Signal*>(user)->fire(1); }, &ended);
  if (PLIVEX_Play(kPort, nullptr) != 1) fail("an opened file does not play");
  // Each step shows one picture at once; a packet yields at most one.
  for (int64_t i = 0; i < videoFrames + kExtraSteps; ++i)
    if (PLIVEX_OneByOne(kPort) != 1) fail("a step was refused");
  if (!ended.wait()) fail("playback never reached the end of the file");
  PLIVEX_Stop(kPort);
  PLIVEX_SetFileEndCallBack(kPort, nullptr, nullptr);
  PLIVEX_CloseFile(kPort);
}

void convertAndPlay() {
  std::error_code ec;
  std::filesystem::remove(g_converted, ec);
  Signal done;
  auto progress = [](int64_t position, int64_t total, void* user) {
    if (position == total || position < 0) static_cast<Signal*>(user)->fire(position < 0 ? 0 : 1);
  };
  if (PLIVEX_ConvertToAvi(g_input.c_str(), g_converted.c_str(), 2, progress, &done) != 1)
    fail("a readable file cannot be converted");
  if (!done.wait()) fail("the conversion never ended");
  const bool converted = done.value == 1;
  if (!converted) {
    if (std::filesystem::exists(g_converted, ec)) fail("a failed conversion left its target");
    return;
  }
  const int64_t frames = checkIndex(g_converted);
  if (frames <= 0) fail("a finished conversion gave no playable AVI");
  playToEnd(g_converted, frames);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  av_log_set_level(AV_LOG_QUIET);
  QLoggingCategory::setFilterRules("kelm.*=false");
  const auto dir =
      std::filesystem::temp_directory_path() / ("kelm_fuzz_streamfile_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  g_input = (dir / "input.bin").string();
  g_converted = (dir / "converted.avi").string();
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(g_input).parent_path(), ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t flags = data[0];
  if (!writeFile(g_input, data + 1, size - 1)) fail("cannot write the input file");
  playToEnd(g_input, checkIndex(g_input));
  if (flags & kConvertFlag) convertAndPlay();
  return 0;
}
