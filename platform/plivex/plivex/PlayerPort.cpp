/*
 * Runs one player port, from opening a stream or file to stopping the thread that decodes it.
 * Stream bytes go from inputData through the reader, which cuts them into frames, into the
 * PacketQueue; a DecodeWorker takes them from there, or reads the file itself, and shares the
 * FrameSlot with the port. A source must be opened before play, and closing it stops the worker
 * first, because the worker holds plain pointers to the queue, file, audio and callbacks. m_mutex
 * guards the port's state, m_readerMutex the reader and the input path, m_recordMutex the
 * recorder. Where locks nest, m_mutex is taken first and m_recordMutex last.
 */
#include "plivex/PlayerPort.h"

#include <QFileInfo>
#include <QImage>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "plivex/DecodeWorker.h"
#include "plivex/FrameSlot.h"
#include "plivex/IVideoSurface.h"
#include "plivex/PacketQueue.h"
#include "plivex/PlayerLog.h"
#include "plivex/StreamFile.h"
#include "plivex/StreamRecorder.h"
#include "plivex/YuvConverter.h"
#include "strymo/StrymoApi.h"

namespace plivex {

namespace {
// Playback input waits this long for the decoder to make room before the
// block is refused (the caller then offers it again).
constexpr auto kPlaybackInputWait = std::chrono::milliseconds(2000);
// Largest frame the stream reader of a port holds.
constexpr int kReaderBuffer = 4 * 1024 * 1024;
constexpr int kMaxFluency = 8;

// An explicit format of 1 to 3 wins over the file name; any other value goes by the suffix,
// without regard to case. With format 0, "a.JPEG" gives JPG and "a.gif" falls back to BMP; with
// format 2, "a.png" is still written as JPG.
const char* imageFormatFor(const std::string& path, int format) {
  switch (format) {
    case 1: return "BMP";
    case 2: return "JPG";
    case 3: return "PNG";
    default: break;
  }
  const QString suffix = QFileInfo(QString::fromStdString(path)).suffix().toLower();
  if (suffix == "jpg" || suffix == "jpeg") return "JPG";
  if (suffix == "png") return "PNG";
  return "BMP";
}
}  // namespace

PlayerPort::PlayerPort(int port) : m_port(port), m_slot(std::make_shared<FrameSlot>(port)) {}

// The worker points into this object, so it is joined before any member goes away. That join also
// means a port must not be destroyed from a callback on its own decode thread.
PlayerPort::~PlayerPort() {
  std::unique_lock lock(m_mutex);
  stopLocked(lock);
  std::lock_guard readerLock(m_readerMutex);
  if (m_reader) STRYMO_Destroy(m_reader);
}

// Records the error and returns false, so a caller can refuse in one statement.
bool PlayerPort::fail(PlayerError e) {
  m_lastError = e;
  return false;
}

bool PlayerPort::ok() {
  m_lastError = PlayerError::None;
  return true;
}

// The first two arguments are ignored: no header bytes are needed to open. The requested buffer
// size is clamped, not refused, and becomes the byte capacity of the queue.
bool PlayerPort::openStream(const uint8_t*, uint32_t, uint32_t bufferSize) {
  std::lock_guard lock(m_mutex);
  if (m_source != Source::None) return fail(PlayerError::WrongOrder);
  m_bufferSize = std::clamp(bufferSize, kMinStreamBuffer, kMaxStreamBuffer);
  auto queue = std::make_unique<PacketQueue>(m_bufferSize);
  queue->setLive(m_live);
  // Queue and reader are both made before any member changes, so a failure here leaves the port
  // without a source and it can be opened again.
  StrymoReader* reader = STRYMO_CreateWithBuffer(0, kReaderBuffer);
  if (!reader) return fail(PlayerError::NoMemory);
  std::lock_guard readerLock(m_readerMutex);
  m_queue = std::move(queue);
  m_reader = reader;
  m_source = Source::Stream;
  return ok();
}

bool PlayerPort::setStreamMode(int mode) {
  if (mode != 0 && mode != 1) return fail(PlayerError::BadParameter);
  std::lock_guard lock(m_mutex);
  if (m_worker) return fail(PlayerError::WrongOrder);  // the mode is chosen before play
  m_live = mode == 0;
  // The mode may be set before or after openStream: an existing queue is switched here, a later
  // one takes m_live when it is made.
  if (m_queue) m_queue->setLive(m_live);
  return ok();
}

bool PlayerPort::closeStream() {
  std::unique_lock lock(m_mutex);
  if (m_source != Source::Stream) return fail(PlayerError::WrongOrder);
  // Closing joins the decode thread, which would never end if that thread were the one asking.
  if (m_worker && m_worker->onWorkerThread()) return fail(PlayerError::WrongOrder);
  stopLocked(lock);
  // stopLocked lets go of m_mutex while it joins, so another thread may have closed the source in
  // between; without this second look the reader would be destroyed twice.
  if (m_source != Source::Stream) return fail(PlayerError::WrongOrder);  // closed meanwhile
  std::lock_guard readerLock(m_readerMutex);
  STRYMO_Destroy(m_reader);
  m_reader = nullptr;
  m_queue.reset();
  m_source = Source::None;
  return ok();
}

// Takes m_readerMutex but not m_mutex, so pause, stop and the other controls still get through
// while a playback block waits here for room. Blocks need not line up with frames: the reader
// keeps a partial frame until later bytes complete it. A zero length is accepted, even with a null
// pointer.
bool PlayerPort::inputData(const uint8_t* data, uint32_t length) {
  if (!data && length) return fail(PlayerError::BadParameter);
  std::lock_guard readerLock(m_readerMutex);
  if (!m_reader || !m_queue) return fail(PlayerError::WrongOrder);
  // Playback: wait for room before taking anything, so a refused block can
  // simply be offered again. Live input is never refused.
  if (m_queue->closed()) return fail(PlayerError::WrongOrder);  // stopped
  // Live mode passes at once. In playback mode an empty queue also passes, so a block larger than
  // the whole capacity cannot wait forever. A false result is a time-out or an aborted wait, and
  // the closed flag tells a stopped port from a full one.
  if (!m_queue->waitForRoom(length, kPlaybackInputWait))
    return fail(m_queue->closed() ? PlayerError::WrongOrder : PlayerError::BufferFull);
  // Recorded before parsing, so the file gets the raw input, including frames that are skipped
  // below.
  recordBlock(data, length);
  const int64_t now = monotonicNs();
  size_t used = 0;
  // The reader may take only part of the block, so finished frames are drained after each put to
  // make space for the rest. If it takes 600 of 1000 bytes, the next round offers the remaining
  // 400.
  while (used < length) {
    const int taken = STRYMO_PutData(m_reader, data + used, int(length - used));
    if (taken < 0) return fail(PlayerError::BadParameter);
    used += size_t(taken);
    while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(m_reader)) {
      if (!f->complete) continue;  // too large to hold; the decoder resumes at the next key frame
      Packet p;
      if (!packetFromFrame(f->data, f->length, p)) continue;
      p.inputNs = now;
      if (m_queue->push(std::move(p)) == PacketQueue::PushResult::Closed)
        return fail(PlayerError::WrongOrder);
    }
    // Nothing was taken although the finished frames were just drained, so another round would
    // loop without progress.
    if (taken == 0 && used < length) return fail(PlayerError::BufferFull);
  }
  return ok();
}

// Drops everything read but not yet decoded, while the port goes on playing.
bool PlayerPort::resetSourceBuffer() {
  std::lock_guard lock(m_mutex);
  if (m_source != Source::Stream) return fail(PlayerError::WrongOrder);
  // Must come before m_readerMutex is taken: a waiting inputData holds that lock, and this call
  // would otherwise sit out its wait of up to two seconds.
  m_queue->abortWaits();  // an input waiting for room gives up: its data is being dropped
  {
    std::lock_guard readerLock(m_readerMutex);
    // Reader and queue are emptied under one lock, so no input can slip in between and join a new
    // block to half of an old frame.
    STRYMO_Reset(m_reader);
    m_queue->clear();
  }
  if (m_worker) m_worker->resetDecoder();
  return ok();
}

bool PlayerPort::resetBuffer(int kind) {
  switch (kind) {
    case 1:  // source buffer
      return resetSourceBuffer();
    case 2:  // audio source: shares the video's queue
    case 4:  // audio render: samples already handed to the sink play out
      return ok();
    case 3: {  // decoded video
      std::lock_guard lock(m_mutex);
      if (m_worker) m_worker->resetDecoder();
      return ok();
    }
    default: return fail(PlayerError::BadParameter);
  }
}

bool PlayerPort::openFile(const std::string& path) {
  int64_t videoFrames = 0;
  {
    std::lock_guard lock(m_mutex);
    if (m_source != Source::None) return fail(PlayerError::WrongOrder);
    std::string error;
    auto file = StreamFile::open(path, &error);
    if (!file) {
      qCWarning(lcPlayer) << "PlayerPort::openFile: port" << m_port << QString::fromStdString(path)
                          << error.c_str();
      return fail(PlayerError::FileError);
    }
    videoFrames = file->videoCount();
    m_file = std::move(file);
    m_source = Source::File;
    // The result is recorded before the callback runs, and the function then returns plain true,
    // so an error left by a port call inside the callback is not wiped.
    ok();
  }
  // Outside the port's lock: the callback may ask the port about the file.
  m_fileRef.invoke(int32_t(m_port), videoFrames);
  return true;
}

bool PlayerPort::closeFile() {
  std::unique_lock lock(m_mutex);
  if (m_source != Source::File) return fail(PlayerError::WrongOrder);
  if (m_worker && m_worker->onWorkerThread()) return fail(PlayerError::WrongOrder);
  stopLocked(lock);
  if (m_source != Source::File) return fail(PlayerError::WrongOrder);  // closed meanwhile
  m_file.reset();
  m_source = Source::None;
  return ok();
}

// Starts the decode thread, or resumes it when one exists. Each start builds a new worker, while
// the queue, the slot and the stored settings carry over from before.
bool PlayerPort::play(IVideoSurface* surface) {
  std::lock_guard lock(m_mutex);
  // While another thread is inside stopLocked the old worker still exists but is ending, so
  // resuming it would have no effect.
  if (m_source == Source::None || m_stopping) return fail(PlayerError::WrongOrder);
  if (m_worker) {
    // Playing already: resume after a pause or steps. Without a window the
    // picture stays where it is (callers resume with play(port, none)).
    if (surface) m_slot->setSurface(surface);
    m_worker->setPaused(false);
    return ok();
  }
  m_slot->setSurface(surface);
  WorkerContext ctx;
  ctx.port = m_port;
  ctx.live = m_source == Source::Stream && m_live;
  // The worker gets either a queue or a file, the other pointer being null. They are borrowed:
  // both must outlive the worker, which is why closeStream and closeFile stop it before freeing
  // them.
  ctx.queue = m_source == Source::Stream ? m_queue.get() : nullptr;
  ctx.file = m_source == Source::File ? m_file.get() : nullptr;
  ctx.slot = m_slot;
  ctx.audio = &m_audio;
  ctx.callbacks = &m_callbacks;
  // stopLocked closed the queue; without reopening it every push and inputData call would be
  // refused.
  if (m_queue) m_queue->reopen();
  m_slot->resetCounters();
  if (m_queue) m_queue->resetDropped();
  m_worker = std::make_unique<DecodeWorker>(std::move(ctx));
  m_worker->setFluency(m_fluency);
  // Speed and position chosen before play are handed over before the thread starts, so they are in
  // place from its first step. changeSpeed takes a difference, so two earlier calls of fast()
  // arrive as +2.
  if (m_pendingSpeed) m_worker->changeSpeed(m_pendingSpeed);
  // Zero is a real position, the start of the file, so a negative value stands for no seek.
  if (m_pendingSeek >= 0.0f) m_worker->seek(m_pendingSeek);
  m_pendingSeek = -1.0f;
  m_worker->start();
  return ok();
}

// Ends the worker and empties the input path. The caller holds m_mutex and gets it back held, but
// it is released during the join, so state checked before the call must be checked again. It must
// not run on the decode thread. With no worker it still clears the queue, the pending settings and
// the slot's surface link.
void PlayerPort::stopLocked(std::unique_lock<std::mutex>& lock) {
  // Only one thread may join. A second stopper waits here, then finds m_worker empty and goes on
  // with the clearing below, which does no harm when repeated.
  m_stopped.wait(lock, [&] { return !m_stopping; });
  if (m_queue) {
    // Input waiting for room gives up, and a stopped port takes no more
    // until it plays again.
    m_queue->abortWaits();
    m_queue->close();
  }
  if (m_worker) {
    // Set before unlocking, so play() cannot start or resume anything while the lock is free.
    m_stopping = true;
    m_worker->requestStop();
    // A callback running on the decode thread may call port methods that need m_mutex; joining
    // with the lock held would leave both threads waiting for each other.
    lock.unlock();
    m_worker->join();
    lock.lock();
    m_worker.reset();
    m_stopping = false;
    m_stopped.notify_all();
  }
  m_pendingSpeed = 0;
  m_pendingSeek = -1.0f;
  m_slot->detach();
  if (m_queue) {
    // Taking this lock waits for an inputData call in progress, which the abort and close above
    // have sent on its way. Clearing after that also removes packets it queued late, so the next
    // play starts without old data.
    std::lock_guard readerLock(m_readerMutex);
    m_queue->clear();
    if (m_reader) STRYMO_Reset(m_reader);
  }
}

bool PlayerPort::stop() {
  std::unique_lock lock(m_mutex);
  if (m_source == Source::None && !m_worker) return fail(PlayerError::WrongOrder);
  // A callback of this port's own decode thread cannot wait for that thread.
  if (m_worker && m_worker->onWorkerThread()) return fail(PlayerError::WrongOrder);
  stopLocked(lock);
  return ok();
}

bool PlayerPort::requirePlaying() {
  if (!m_worker) return fail(PlayerError::WrongOrder);
  return true;
}

bool PlayerPort::pause(bool on) {
  std::lock_guard lock(m_mutex);
  if (!requirePlaying()) return false;
  m_worker->setPaused(on);
  return ok();
}

// Before play the step is only counted, up to the worker's limit, and play() applies the total.
// Once playing, the worker changes speed at once; live streams refuse because they cannot run
// ahead of their source.
bool PlayerPort::fast() {
  std::lock_guard lock(m_mutex);
  if (!m_worker) {
    if (m_source == Source::None) return fail(PlayerError::WrongOrder);
    m_pendingSpeed = std::min(m_pendingSpeed + 1, DecodeWorker::kMaxSpeed);
    return ok();
  }
  if (m_live) {
    // m_live may be set while a file is open, since setStreamMode works without a source, so the
    // source has to be checked too.
    if (m_source == Source::Stream) return fail(PlayerError::NotSupported);
  }
  m_worker->changeSpeed(+1);
  return ok();
}

bool PlayerPort::slow() {
  std::lock_guard lock(m_mutex);
  if (!m_worker) {
    if (m_source == Source::None) return fail(PlayerError::WrongOrder);
    m_pendingSpeed = std::max(m_pendingSpeed - 1, DecodeWorker::kMinSpeed);
    return ok();
  }
  if (m_source == Source::Stream && m_live) return fail(PlayerError::NotSupported);
  m_worker->changeSpeed(-1);
  return ok();
}

int PlayerPort::speed() {
  std::lock_guard lock(m_mutex);
  return m_worker ? m_worker->speed() : m_pendingSpeed;
}

bool PlayerPort::stepForward() {
  std::lock_guard lock(m_mutex);
  if (!requirePlaying()) return false;
  if (m_source == Source::Stream && m_live) return fail(PlayerError::NotSupported);
  m_worker->stepForward();
  return ok();
}

bool PlayerPort::stepBack() {
  std::lock_guard lock(m_mutex);
  if (!requirePlaying()) return false;
  // Going back needs frames already passed, which a file can supply and a stream queue cannot.
  // Stepping forward has no such need and works for playback streams as well.
  if (m_source != Source::File) return fail(PlayerError::NotSupported);
  if (!m_worker->stepBack()) return fail(PlayerError::WrongOrder);
  return ok();
}

bool PlayerPort::setPlayPosition(float fraction) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
  if (!(fraction >= 0.0f && fraction <= 1.0f)) return fail(PlayerError::BadParameter);
  std::lock_guard lock(m_mutex);
  if (m_source != Source::File) return fail(PlayerError::NotSupported);
  if (!m_worker) {
    // A local file is opened, positioned, then played: play starts there.
    m_pendingSeek = fraction;
    return ok();
  }
  m_worker->seek(fraction);
  return ok();
}

float PlayerPort::playPosition() {
  std::lock_guard lock(m_mutex);
  if (m_source != Source::File) return 0.0f;
  // Before play the answer is the position play() will start from; the unset value -1 reads as 0.
  if (!m_worker) return std::max(0.0f, m_pendingSeek);
  const int64_t count = m_file->videoCount();
  const int64_t current = std::max<int64_t>(0, m_worker->currentIndex());
  // With one frame or none the division below would be by zero, so the position is just start or
  // end. Otherwise the last frame maps to 1: with 101 frames, index 50 gives 50 / 100 = 0.5.
  if (count <= 1) return m_worker->atEnd() ? 1.0f : 0.0f;
  return float(double(current) / double(count - 1));
}

// A file answers from its own index, using frame 0 before play or before a first frame is decoded.
// A stream has only the worker's clock, and a negative value there, meaning no time known yet,
// gives 0.
uint32_t PlayerPort::playedTime() {
  std::lock_guard lock(m_mutex);
  if (m_source == Source::File) {
    const int64_t current = m_worker ? std::max<int64_t>(0, m_worker->currentIndex()) : 0;
    return uint32_t(m_file->epochSecondsOfVideo(current));
  }
  if (!m_worker || m_worker->currentEpochMs() < 0) return 0;
  return uint32_t(m_worker->currentEpochMs() / 1000);
}

int64_t PlayerPort::playedMillis() {
  std::lock_guard lock(m_mutex);
  // Only files have a time per frame index, so -1 tells a stream or an empty port from a real 0.
  if (m_source != Source::File) return -1;
  const int64_t current = m_worker ? std::max<int64_t>(0, m_worker->currentIndex()) : 0;
  return m_file->millisOfVideo(current);
}

bool PlayerPort::setSound(bool on) {
  if (!m_audio.setSoundOn(on)) return fail(PlayerError::AudioError);
  return ok();
}

bool PlayerPort::setVolume(uint16_t volume) {
  m_audio.setVolume(volume);
  return ok();
}

// One value out of range refuses the whole set, so a partly changed colour is never applied.
bool PlayerPort::setColor(const ColorAdjust& color) {
  auto inRange = [](int v) { return v >= 0 && v <= ColorAdjust::kMax; };
  if (!inRange(color.brightness) || !inRange(color.contrast) || !inRange(color.saturation) ||
      !inRange(color.hue))
    return fail(PlayerError::BadParameter);
  std::lock_guard lock(m_mutex);
  m_params.color = color;
  // The slot gets the full parameter set each time, so changing the colour keeps the region and
  // the render switch as they were.
  m_slot->setParams(m_params);
  return ok();
}

ColorAdjust PlayerPort::color() {
  std::lock_guard lock(m_mutex);
  return m_params.color;
}

bool PlayerPort::setDisplayRegion(const DisplayRegion& region) {
  // The edges matter only when the region is enabled: left 10 with right 10 is an empty area and
  // is refused, but with enabled off any numbers pass.
  if (region.enabled && (region.right <= region.left || region.bottom <= region.top))
    return fail(PlayerError::BadParameter);
  std::lock_guard lock(m_mutex);
  m_params.region = region;
  m_slot->setParams(m_params);
  return ok();
}

// Tries the running worker first, then the newest frame in the slot, then the size stored in the
// file, so a file can answer before it plays. On failure the caller's variables stay untouched.
bool PlayerPort::pictureSize(int32_t* width, int32_t* height) {
  if (!width || !height) return fail(PlayerError::BadParameter);
  std::lock_guard lock(m_mutex);
  int w = 0, h = 0;
  if (m_worker && m_worker->pictureWidth() > 0) {
    w = m_worker->pictureWidth();
    h = m_worker->pictureHeight();
  } else if (const VideoFrame last = m_slot->latest()) {
    w = last.width();
    h = last.height();
  } else if (m_file) {
    w = int(m_file->width());
    h = int(m_file->height());
  }
  if (w <= 0 || h <= 0) return fail(PlayerError::NoPicture);
  *width = w;
  *height = h;
  return ok();
}

bool PlayerPort::catchPicture(const std::string& path, int format) {
  if (path.empty()) return fail(PlayerError::BadParameter);
  ColorAdjust color;
  {
    // Only the colour is copied under the lock. Converting and writing the image can take long,
    // and holding m_mutex for it would stall the port's other calls.
    std::lock_guard lock(m_mutex);
    color = m_params.color;
  }
  const VideoFrame frame = m_slot->latest();
  if (!frame) return fail(PlayerError::NoPicture);
  YuvConverter converter;
  const QImage image = converter.toImage(*frame.picture, color);
  if (image.isNull()) return fail(PlayerError::DecodeError);
  if (!image.save(QString::fromStdString(path), imageFormatFor(path, format))) {
    qCWarning(lcPlayer) << "PlayerPort::catchPicture: port" << m_port << "cannot write"
                        << QString::fromStdString(path);
    return fail(PlayerError::FileError);
  }
  return ok();
}

bool PlayerPort::startRecord(const std::string& path, int) {
  std::lock_guard lock(m_mutex);
  if (m_source != Source::Stream) return fail(PlayerError::WrongOrder);
  // Checked before the file is created: a second start must not truncate the
  // file of the recording that runs.
  {
    std::lock_guard recordLock(m_recordMutex);
    if (m_recorder) return fail(PlayerError::WrongOrder);
  }
  std::string error;
  // Opened without m_recordMutex, so creating the file does not hold up inputData, which takes
  // that lock for every block.
  auto recorder = StreamRecorder::open(path, &error);
  if (!recorder) {
    qCWarning(lcPlayer) << "PlayerPort::startRecord: port" << m_port << error.c_str();
    return fail(PlayerError::FileError);
  }
  std::lock_guard recordLock(m_recordMutex);
  m_recorder = std::move(recorder);  // starts are serialised by m_mutex: still none
  // A new recording forgets the failure of an earlier one, which stopRecord would otherwise report
  // against it.
  m_recordFailed = false;
  return ok();
}

bool PlayerPort::stopRecord() {
  std::unique_ptr<StreamRecorder> recorder;
  bool endedByFailure = false;
  {
    std::lock_guard recordLock(m_recordMutex);
    // Moved out under the lock and closed outside it: input sees no recorder at once and need not
    // wait for the file to be finished.
    recorder = std::move(m_recorder);
    // A write failure is reported once. After one, the first stopRecord returns FileError and the
    // next WrongOrder.
    endedByFailure = std::exchange(m_recordFailed, false);
  }
  if (endedByFailure) return fail(PlayerError::FileError);
  if (!recorder) return fail(PlayerError::WrongOrder);
  if (!recorder->close()) return fail(PlayerError::FileError);
  return ok();
}

// Called by inputData for each accepted block. A failed write ends the recording but not the
// input, so playing goes on.
void PlayerPort::recordBlock(const uint8_t* data, uint32_t length) {
  std::unique_ptr<StreamRecorder> ended;
  {
    std::lock_guard recordLock(m_recordMutex);
    if (!m_recorder || m_recorder->write(data, length)) return;
    // Taking the recorder out makes later blocks skip recording, and m_recordMutex is free again
    // by the time the callback runs, so that callback may call stopRecord.
    ended = std::move(m_recorder);
    m_recordFailed = true;
  }
  qCWarning(lcPlayer) << "PlayerPort::recordBlock: port" << m_port
                      << "recording ended, a write failed:" << ended->error().c_str();
  ended->close();  // keeps what reached the file
  m_recordError.invoke(int32_t(m_port), int32_t(PlayerError::FileError));
}

bool PlayerPort::setFluency(int level) {
  if (level < 0 || level > kMaxFluency) return fail(PlayerError::BadParameter);
  std::lock_guard lock(m_mutex);
  // Kept as well as passed on, because each play() builds a new worker and has to set the level
  // again.
  m_fluency = level;
  if (m_worker) m_worker->setFluency(level);
  return ok();
}

bool PlayerPort::setPortOption(int option, int32_t value) {
  std::lock_guard lock(m_mutex);
  switch (option) {
    case 0: m_fisheyeValue = value; return ok();
    case 1:
      // Goes to the slot along with the colour and region; option 0 is simply stored for
      // portOption to read back.
      m_params.renderEnabled = value != 0;
      m_slot->setParams(m_params);
      return ok();
    default: return fail(PlayerError::BadParameter);
  }
}

bool PlayerPort::portOption(int option, int32_t* value) {
  if (!value) return fail(PlayerError::BadParameter);
  std::lock_guard lock(m_mutex);
  switch (option) {
    case 0: *value = m_fisheyeValue; return ok();
    case 1: *value = m_params.renderEnabled ? 1 : 0; return ok();
    default: return fail(PlayerError::BadParameter);
  }
}

// Shows a ready-made RGBA picture through the slot without a source or worker. The pixels are
// copied, so the caller may free its buffer on return.
bool PlayerPort::presentImage(const uint8_t* rgba, int32_t width, int32_t height, int32_t stride) {
  constexpr int32_t kMaxSide = 8192;  // larger than any window
  constexpr int32_t kBytesPerPixel = 4;
  // The sides are bounded before width is multiplied, so the product stays at or below 8192 * 4 =
  // 32768 and cannot overflow.
  if (!rgba || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      stride < width * kBytesPerPixel)
    return fail(PlayerError::BadParameter);
  auto image = std::make_shared<QImage>(width, height, QImage::Format_RGBA8888);
  if (image->isNull()) return fail(PlayerError::NoMemory);
  // Copied row by row because the caller's rows may be padded: at width 3 and stride 16, each row
  // copies 12 bytes and skips 4.
  for (int32_t row = 0; row < height; ++row)
    std::memcpy(image->scanLine(row), rgba + size_t(row) * size_t(stride), size_t(width) * kBytesPerPixel);
  m_slot->presentImage(std::move(image));
  return ok();
}

bool PlayerPort::windowSize(int32_t* width, int32_t* height) {
  if (!width || !height) return fail(PlayerError::BadParameter);
  const QSize size = m_slot->paintSize();
  // An empty size means the slot has no painted area to report.
  if (size.isEmpty()) return fail(PlayerError::WrongOrder);
  *width = size.width();
  *height = size.height();
  return ok();
}

bool PlayerPort::setPortMode(int mode) {
  if (mode != 1 && mode != 2) return fail(PlayerError::BadParameter);
  std::lock_guard lock(m_mutex);
  m_portMode = mode;
  return ok();
}

bool PlayerPort::setPlayParameter(int value) {
  std::lock_guard lock(m_mutex);
  m_playParameter = value;
  return ok();
}

// The worker holds a pointer to m_callbacks, so a function set during play lands in the same
// object the worker uses.
void PlayerPort::setDecodedCallback(DecodedFunction f, void* user) { m_callbacks.decoded.set(f, user); }

void PlayerPort::setInfoFrameCallback(InfoFrameFunction f, void* user) { m_callbacks.infoFrame.set(f, user); }

void PlayerPort::setFileEndCallback(FileEndFunction f, void* user) { m_callbacks.fileEnd.set(f, user); }

void PlayerPort::setFileRefCallback(FileRefFunction f, void* user) { m_fileRef.set(f, user); }

void PlayerPort::setRecordErrorCallback(RecordErrorFunction f, void* user) { m_recordError.set(f, user); }

void PlayerPort::setDrawCallback(void (*f)(int32_t, void*, void*), void* user) {
  m_slot->setDrawFunction(f, user);
}

// Decoded frames and CPU time belong to the worker and read 0 once it is gone. The drop count
// lives in the queue and survives a stop until the next play() resets it.
FrameStats PlayerPort::stats() {
  std::lock_guard lock(m_mutex);
  FrameStats s;
  s.decoded = m_worker ? m_worker->decodedCount() : 0;
  s.presented = m_slot->presented();
  s.skipped = m_slot->skipped();
  s.dropped = m_queue ? m_queue->dropped() : 0;
  s.decodeCpuSeconds = m_worker ? m_worker->cpuSeconds() : 0.0;
  return s;
}

}  // namespace plivex
