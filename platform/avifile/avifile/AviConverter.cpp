#include "avifile/AviConverter.h"

#include "avifile/AviWriter.h"
#include "avifile/RegularFile.h"
#include "strymo/StrymoApi.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace avifile {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct ReaderDestroyer {
  void operator()(StrymoReader* r) const { STRYMO_Destroy(r); }
};

// Feeds frames to the writer the way a recording does: nothing before the
// first key frame, and after a frame that was lost nothing until the next.
class FrameGate {
 public:
  explicit FrameGate(AviWriter& w) : writer_(w) {}
  void take(const STRYMO_FRAME_INFO& f) {
    if (f.length == 0) return;
    if (!f.complete) {
      keySeen_ = false;
      return;
    }
    if (f.kind == STRYMO_KIND_VIDEO && f.keyFlag == 0) keySeen_ = true;
    if (!keySeen_) return;
    if (writer_.writeFrame(f.data, f.length, f) == 0 && f.kind == STRYMO_KIND_VIDEO) ++videoTaken_;
  }
  int videoTaken() const { return videoTaken_; }

 private:
  AviWriter& writer_;
  bool keySeen_ = false;
  int videoTaken_ = 0;
};

}  // namespace

AviConverter::~AviConverter() {
  cancel();
  wait();
}

bool AviConverter::start(const std::string& source, const std::string& target, Progress progress) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (running_) return false;
  if (worker_.joinable()) worker_.join();  // the last one has ended
  cancel_ = false;
  running_ = true;
  result_ = Result::Running;
  worker_ = std::thread([this, source, target, progress = std::move(progress)] {
    Result r = convert(source, target, progress, cancel_);
    result_ = r;
    running_ = false;
  });
  return true;
}

void AviConverter::wait() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (worker_.joinable()) worker_.join();
}

AviConverter::Result AviConverter::convert(const std::string& source, const std::string& target,
                                           const Progress& progress, const std::atomic<bool>& cancel) {
  auto report = [&](int64_t position, int64_t total) {
    if (progress) progress(position, total);
  };
  auto fail = [&](Result r) {
    report(-1, -1);
    return r;
  };

  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(source.c_str(), "rb"));
  if (!in || std::fseek(in.get(), 0, SEEK_END) != 0) return fail(Result::SourceUnreadable);
  const long end = std::ftell(in.get());
  if (end < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) return fail(Result::SourceUnreadable);
  const int64_t total = end;

  std::unique_ptr<StrymoReader, ReaderDestroyer> reader(STRYMO_Create(0));
  std::unique_ptr<AviWriter> writer = AviWriter::open(target);
  if (!writer) return fail(Result::TargetUnwritable);
  auto discard = [&](Result r) {
    writer.reset();
    removeRegularFile(target);
    return fail(r);
  };
  if (!reader) return discard(Result::WriteFailed);

  FrameGate gate(*writer);
  std::vector<uint8_t> buf(kReadBlock);
  int64_t position = 0;
  for (;;) {
    if (cancel) return discard(Result::Cancelled);
    size_t n = std::fread(buf.data(), 1, buf.size(), in.get());
    if (n == 0) {
      if (std::ferror(in.get())) return discard(Result::SourceUnreadable);
      break;
    }
    size_t done = 0;
    while (done < n) {
      int took = STRYMO_PutData(reader.get(), buf.data() + done, int(n - done));
      if (took <= 0) return discard(Result::WriteFailed);
      done += size_t(took);
      while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(reader.get())) gate.take(*f);
    }
    position += int64_t(n);
    if (position < total) report(position, total);
  }

  if (gate.videoTaken() == 0) return discard(Result::NoVideo);
  if (writer->close() != 0) return discard(Result::WriteFailed);
  report(total, total);
  return Result::Ok;
}

}  // namespace avifile
