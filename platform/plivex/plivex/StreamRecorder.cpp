#include "plivex/StreamRecorder.h"

#include <QFileInfo>
#include <QString>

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

bool StreamRecorder::write(const uint8_t* data, size_t length) {
  if (m_failed) return false;
  if (m_avi) return writeAvi(data, length);
  if (!m_file) return false;
  if (std::fwrite(data, 1, length, m_file.get()) != length) m_failed = true;
  return !m_failed;
}

bool StreamRecorder::writeAvi(const uint8_t* data, size_t length) {
  size_t used = 0;
  while (used < length) {
    const int taken = STRYMO_PutData(m_reader.get(), data + used, int(length - used));
    if (taken < 0) return false;
    used += size_t(taken);
    // The writer itself waits for the first key frame and refuses what it cannot use.
    while (const STRYMO_FRAME_INFO* f = STRYMO_NextFrame(m_reader.get()))
      if (f->complete) m_avi->writeFrame(f->data, f->length, *f);
    if (taken == 0) break;
  }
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
  if (!m_file) return !m_failed;
  if (std::fflush(m_file.get()) != 0) m_failed = true;
  m_file.reset();
  return !m_failed;
}

}  // namespace plivex
