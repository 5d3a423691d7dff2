/*
 * Splits recording into two paths chosen once in open(): a plain file takes each block as it is,
 * while the AVI path feeds blocks to the stream reader and passes each complete frame it yields to
 * the AVI writer. Failures on both paths meet in failWrite(), whose flag makes later write() calls
 * return at once. close() reports that same flag, and the destructor calls it too.
 */
#include "plivex/StreamRecorder.h"

#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>

#include "avifile/AviWriter.h"
#include "plivex/PlayerLog.h"
#include "strymo/StrymoApi.h"

namespace plivex {

namespace {
constexpr int kReaderBuffer = 4 * 1024 * 1024;  // largest frame the AVI path holds

bool isAviName(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).suffix().compare("avi", Qt::CaseInsensitive) == 0;
}
}  // namespace

void StreamRecorder::ReaderCloser::operator()(StrymoReader* r) const { STRYMO_Destroy(r); }

std::unique_ptr<StreamRecorder> StreamRecorder::open(const std::string& path, std::string* error) {
  std::unique_ptr<StreamRecorder> r(new StreamRecorder);
  if (isAviName(path)) {
    r->m_avi = avifile::AviWriter::open(path);
    r->m_reader.reset(STRYMO_CreateWithBuffer(0, kReaderBuffer));
    if (!r->m_avi || !r->m_reader) {
      if (error) *error = "cannot create " + path;
      return nullptr;
    }
    return r;
  }
  r->m_file.reset(std::fopen(path.c_str(), "wb"));
  if (!r->m_file) {
    if (error) *error = "cannot create " + path;
    return nullptr;
  }
  return r;
}

StreamRecorder::~StreamRecorder() { close(); }

bool StreamRecorder::failWrite(const char* why) {
  // Keeps only the first reason. With no text given it reads errno, which the write paths zero
  // beforehand so that an older error is not reported.
  if (!m_failed) m_error = why ? why : std::strerror(errno);
  m_failed = true;
  return false;
}

bool StreamRecorder::write(const uint8_t* data, size_t length) {
  if (m_failed) return false;
  if (m_avi) return writeAvi(data, length);
  if (!m_file) return false;
  errno = 0;
  // fwrite alone may only fill the stdio buffer; the flush hands the block to the system, so a
  // full disk shows in this call.
  if (std::fwrite(data, 1, length, m_file.get()) != length || std::fflush(m_file.get()) != 0)
    return failWrite();
  return true;
}

bool StreamRecorder::writeAvi(const uint8_t* data, size_t length) {
  errno = 0;
  size_t used = 0;
  while (used < length) {
    const int taken = STRYMO_PutData(m_reader.get(), data + used, int(length - used));
    if (taken < 0) break;
    used += size_t(taken);
    // The writer itself waits for the first key frame and refuses what it
    // cannot use; only a failed write ends the recording.
    while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(m_reader.get())) {
      // A refused frame is skipped unless the writer says it has failed or is full.
      if (!f->complete || m_avi->writeFrame(f->data, f->length, *f) == 0) continue;
      if (m_avi->failed()) return failWrite();
      if (m_avi->full()) return failWrite("the AVI file reached the 4 GiB it can address");
    }
    if (taken == 0) break;
  }
  if (!m_avi->flush()) return failWrite();
  return true;
}

bool StreamRecorder::close() {
  if (m_avi) {
    if (m_avi->isOpen() && m_avi->close() < 0) {
      m_failed = true;
      qCWarning(lcPlayer) << "StreamRecorder::close: the AVI file could not be completed";
    }
    return !m_failed;
  }
  // After a first close the file is null, so a repeated call, such as the destructor's, just
  // returns the same result.
  if (!m_file) return !m_failed;
  if (std::fflush(m_file.get()) != 0) m_failed = true;
  m_file.reset();
  return !m_failed;
}

}  // namespace plivex
