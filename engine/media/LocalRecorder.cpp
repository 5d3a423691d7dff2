/*
 * Writes each record kind either through an AVI writer or into a raw file opened for appending.
 * openLocked() makes that choice from the name, and writeFrame() and writeRaw() then each skip the
 * kinds that were opened the other way. The public methods take m_mutex and the helpers ending in
 * Locked expect it held, because the mutex is not recursive. m_held belongs to the plan kind
 * alone.
 */
#include "media/LocalRecorder.h"

#include <QDir>
#include <QFileInfo>
#include <cstring>

#include "media/MediaLog.h"

namespace media {

namespace {
constexpr const char* kAppendMode = "ab+";

// Makes the folder before the last "/" (one level); true when there is none
// or it exists afterwards.
bool makeFolder(const std::string& path) {
  const size_t slash = path.rfind('/');
  // A bare name or one directly under the root needs no folder.
  if (slash == std::string::npos || slash == 0) return true;
  const QString folder = QString::fromStdString(path.substr(0, slash));
  if (QFileInfo(folder).isDir()) return true;
  return QDir().mkdir(folder);
}
}  // namespace

LocalRecorder::~LocalRecorder() {
  std::lock_guard lock(m_mutex);
  for (Kind& k : m_kinds) closeLocked(k);
}

bool LocalRecorder::isAviName(const std::string& path) {
  const size_t dot = path.rfind('.');
  // The comparison is case-sensitive and needs the dot: "a.avi" matches, while "a.AVI" and "avi"
  // are recorded raw.
  return dot != std::string::npos && path.compare(dot + 1, std::string::npos, "avi") == 0;
}

std::string LocalRecorder::h265Name(const std::string& aviName) {
  if (aviName.size() < 3) return aviName + "h265";
  return aviName.substr(0, aviName.size() - 3) + "h265";
}

void LocalRecorder::flushHeldLocked(Kind& k) {
  // Without an open file the held block is dropped, so this must run before the file is closed.
  if (!m_held.empty() && k.file) std::fwrite(m_held.data(), 1, m_held.size(), k.file);
  m_held.clear();
}

void LocalRecorder::closeLocked(Kind& k) {
  if (&k == &m_kinds[kPlanKind]) flushHeldLocked(k);
  if (k.file) {
    std::fclose(k.file);
    k.file = nullptr;
  }
  if (k.avi) {
    if (k.avi->close() != 0) qCWarning(lcMedia) << "AVI recording closed without a complete file";
    k.avi.reset();
  }
  k.name.clear();
}

bool LocalRecorder::openLocked(int kind, const std::string& path, bool allowAvi) {
  Kind& k = m_kinds[size_t(kind)];
  if (path.empty() || path.size() > kMaxName || !makeFolder(path)) return false;
  if (k.open()) {
    // A start on a recording kind ends it; the caller asks first.
    closeLocked(k);
    return false;
  }
  // allowAvi is false only when switchToRaw() reopens a kind, which forces the raw branch whatever
  // the name.
  if (allowAvi && isAviName(path)) {
    k.avi = avifile::AviWriter::open(path);
    if (!k.avi) return false;
    k.name = path;
    return true;
  }
  k.file = std::fopen(path.c_str(), kAppendMode);
  if (!k.file) return false;
  // A raw plan recording keeps no name: only its AVI name is asked for.
  if (kind != kPlanKind || !allowAvi) k.name = path;
  if (kind == kPlanKind) {
    m_held.clear();
    // Reserving once lets writeRaw() hold any block up to kHeldCapacity without allocating again.
    m_held.reserve(kHeldCapacity);
  }
  return true;
}

bool LocalRecorder::start(int kind, const std::string& path) {
  if (!validKind(kind)) return false;
  std::lock_guard lock(m_mutex);
  return openLocked(kind, path, true);
}

bool LocalRecorder::stop(int kind, bool streamIsH265, int* isH265) {
  if (!validKind(kind)) return false;
  std::lock_guard lock(m_mutex);
  // Set for every valid kind, even when nothing was open and the result is false.
  if (isH265) *isH265 = streamIsH265 ? 1 : 0;
  Kind& k = m_kinds[size_t(kind)];
  const bool wasOpen = k.open();
  closeLocked(k);
  return wasOpen;
}

bool LocalRecorder::isRecording(int kind) const {
  if (!validKind(kind)) return false;
  std::lock_guard lock(m_mutex);
  return m_kinds[size_t(kind)].open();
}

bool LocalRecorder::writesRaw(int kind) const {
  if (!validKind(kind)) return false;
  std::lock_guard lock(m_mutex);
  return m_kinds[size_t(kind)].file != nullptr;
}

std::string LocalRecorder::name(int kind) const {
  if (!validKind(kind)) return {};
  std::lock_guard lock(m_mutex);
  return m_kinds[size_t(kind)].name;
}

bool LocalRecorder::writeFrame(const STRYMO_FRAME_INFO& frame) {
  std::lock_guard lock(m_mutex);
  bool any = false;
  for (Kind& k : m_kinds) {
    // A kind without an AVI writer is passed over; its data comes through writeRaw().
    if (!k.avi) continue;
    any = true;
    k.avi->writeFrame(frame.data, frame.length, frame);
  }
  return any;
}

void LocalRecorder::writeRaw(int kind, const uint8_t* data, size_t length) {
  if (!validKind(kind) || !data || length == 0) return;
  std::lock_guard lock(m_mutex);
  Kind& k = m_kinds[size_t(kind)];
  if (!k.file) return;
  if (kind != kPlanKind) {
    std::fwrite(data, 1, length, k.file);
    return;
  }
  // The older block goes out first to keep the stream in order. With blocks A, B and C, A is
  // written when B arrives, B when C arrives, and C when the recording closes.
  flushHeldLocked(k);
  if (length > kHeldCapacity) {
    std::fwrite(data, 1, length, k.file);
    return;
  }
  m_held.assign(data, data + length);
}

void LocalRecorder::switchToRaw(int kind) {
  if (!validKind(kind)) return;
  std::lock_guard lock(m_mutex);
  Kind& k = m_kinds[size_t(kind)];
  if (!k.avi || !isAviName(k.name)) return;
  // Copied because the name is cleared before the file is removed and the new name is derived from
  // it.
  const std::string aviName = k.name;
  k.avi.reset();  // the file is dropped: nothing of an H.265 stream belongs in it
  k.name.clear();
  if (!QFile::remove(QString::fromStdString(aviName)))
    qCWarning(lcMedia) << "cannot remove an abandoned AVI file";
  QFile::remove(QString::fromStdString(aviName + ".idx"));
  // The writer is gone by now, so openLocked() finds the kind idle and opens the file instead of
  // closing the kind and returning false.
  if (!openLocked(kind, h265Name(aviName), false))
    qCWarning(lcMedia) << "cannot open the raw file of an H.265 recording";
}

}  // namespace media
