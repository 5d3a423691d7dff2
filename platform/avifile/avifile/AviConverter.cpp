/*
 * Turns a source file into an AVI by passing 64 KiB blocks to the stream reader, and each frame
 * that comes out through FrameGate to AviWriter. start() does this on a worker thread and
 * convert() on the caller's; both go through run() and then reportEnd(). Worker and callers share
 * the atomic cancel, running and result values, while the mutex covers the thread handle. Once the
 * target is open, each failing exit of run() removes it.
 */
#include "avifile/AviConverter.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "avifile/AviWriter.h"
#include "avifile/RegularFile.h"
#include "strymo/StrymoApi.h"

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
  explicit FrameGate(AviWriter& w) : m_writer(w) {}
  void take(const STRYMO_FRAME_INFO& f) {
    if (f.length == 0) return;
    // Closes the gate: of key, delta, incomplete, delta, key, only the first, second and fifth
    // reach the writer. Audio waits for the key frame too.
    if (!f.complete) {
      m_keySeen = false;
      return;
    }
    if (f.kind == STRYMO_KIND_VIDEO && f.keyFlag == 0) m_keySeen = true;
    if (!m_keySeen) return;
    if (m_writer.writeFrame(f.data, f.length, f) == 0 && f.kind == STRYMO_KIND_VIDEO) ++m_videoTaken;
  }
  int videoTaken() const { return m_videoTaken; }

 private:
  AviWriter& m_writer;
  bool m_keySeen = false;
  int m_videoTaken = 0;
};

}  // namespace

AviConverter::~AviConverter() {
  cancel();
  wait();
}

bool AviConverter::start(const std::string& source, const std::string& target, Progress progress) {
  std::thread previous;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) return false;
    // Moved out first, because assigning to a std::thread that is still joinable terminates the
    // program.
    previous = std::move(m_worker);
    m_cancel = false;
    // Set before the thread exists, so a worker that ends at once cannot have its false
    // overwritten.
    m_running = true;
    m_result = Result::Running;
    m_worker = std::thread([this, source, target, progress = std::move(progress)] {
      int64_t total = 0;
      const Result r = run(source, target, progress, m_cancel, &total);
      // Final before the last report, so the progress function may read the
      // result or start the next conversion.
      m_result = r;
      m_running = false;
      reportEnd(progress, r, total);
    });
  }
  // Joined outside the lock: the old worker may still be in its last report and call start() or
  // wait(), which need the mutex.
  finishThread(previous);
  return true;
}

void AviConverter::wait() {
  std::thread t;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_worker.get_id() == std::this_thread::get_id()) return;  // from the progress function
    t = std::move(m_worker);
  }
  finishThread(t);
}

void AviConverter::finishThread(std::thread& t) {
  if (!t.joinable()) return;
  // A conversion started from the last report of the previous one runs on
  // that worker: it cannot join itself, and touches nothing of ours any more.
  if (t.get_id() == std::this_thread::get_id())
    t.detach();
  else
    t.join();
}

void AviConverter::reportEnd(const Progress& progress, Result r, int64_t total) {
  if (!progress) return;
  if (r == Result::Ok)
    progress(total, total);
  else
    progress(-1, -1);
}

AviConverter::Result AviConverter::convert(const std::string& source, const std::string& target,
                                           const Progress& progress, const std::atomic<bool>& cancel) {
  int64_t total = 0;
  const Result r = run(source, target, progress, cancel, &total);
  reportEnd(progress, r, total);
  return r;
}

AviConverter::Result AviConverter::run(const std::string& source, const std::string& target,
                                       const Progress& progress, const std::atomic<bool>& cancel,
                                       int64_t* totalOut) {
  auto report = [&](int64_t position, int64_t total) {
    if (progress) progress(position, total);
  };

  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(source.c_str(), "rb"));
  if (!in || std::fseek(in.get(), 0, SEEK_END) != 0) return Result::SourceUnreadable;
  const long end = std::ftell(in.get());
  if (end < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) return Result::SourceUnreadable;
  const int64_t total = end;
  *totalOut = total;

  std::unique_ptr<StrymoReader, ReaderDestroyer> reader(STRYMO_Create(0));
  std::unique_ptr<AviWriter> writer = AviWriter::open(target);
  if (!writer) return Result::TargetUnwritable;
  // The writer is destroyed first, since its destructor still finishes the file. This leaves gate
  // with a dangling reference, so return right after calling it.
  auto discard = [&](Result r) {
    writer.reset();
    removeRegularFile(target);
    return r;
  };
  if (!reader) return discard(Result::WriteFailed);

  FrameGate gate(*writer);
  std::vector<uint8_t> buf(kReadBlock);
  int64_t position = 0;
  for (;;) {
    if (cancel) return discard(Result::Cancelled);
    size_t n = std::fread(buf.data(), 1, buf.size(), in.get());
    if (n == 0) {
      // A count of 0 means either end of file or a read error; only ferror tells them apart.
      if (std::ferror(in.get())) return discard(Result::SourceUnreadable);
      break;
    }
    size_t done = 0;
    // The reader may take part of a block, so finished frames are drained after each call before
    // the rest is offered.
    while (done < n) {
      int took = STRYMO_PutData(reader.get(), buf.data() + done, int(n - done));
      if (took <= 0) return discard(Result::WriteFailed);
      done += size_t(took);
      while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(reader.get())) gate.take(*f);
    }
    position += int64_t(n);
    // The call with position == total is left to reportEnd(). A 150,000-byte source reports 65,536
    // and 131,072 here, then (150,000, 150,000) once the target is closed.
    if (position < total) report(position, total);
  }

  if (gate.videoTaken() == 0) return discard(Result::NoVideo);
  if (writer->close() != 0) return discard(Result::WriteFailed);
  return Result::Ok;
}

}  // namespace avifile
