#include "plivex/StreamRecorder.h"

namespace plivex {

std::unique_ptr<StreamRecorder> StreamRecorder::open(const std::string& path, std::string* error) {
  std::unique_ptr<StreamRecorder> r(new StreamRecorder);
  r->m_file.reset(std::fopen(path.c_str(), "wb"));
  if (!r->m_file) {
    if (error) *error = "cannot create " + path;
    return nullptr;
  }
  return r;
}

StreamRecorder::~StreamRecorder() { close(); }

bool StreamRecorder::write(const uint8_t* data, size_t length) {
  if (!m_file || m_failed) return false;
  if (std::fwrite(data, 1, length, m_file.get()) != length) m_failed = true;
  return !m_failed;
}

bool StreamRecorder::close() {
  if (!m_file) return !m_failed;
  if (std::fflush(m_file.get()) != 0) m_failed = true;
  m_file.reset();
  return !m_failed;
}

}  // namespace plivex
