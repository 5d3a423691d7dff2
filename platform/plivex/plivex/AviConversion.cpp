#include "plivex/AviConversion.h"

#include <cstdio>

#include "avifile/AviConverter.h"

namespace plivex {

AviConversion& AviConversion::instance() {
  static AviConversion conversion;
  return conversion;
}

AviConversion::AviConversion() : m_converter(std::make_unique<avifile::AviConverter>()) {}

AviConversion::~AviConversion() {
  m_converter->cancel();
  m_converter->wait();
}

bool AviConversion::start(const std::string& source, const std::string& target, Progress progress, void* user,
                          PlayerError* error) {
  std::lock_guard lock(m_mutex);
  if (m_converter->running()) {
    *error = PlayerError::WrongOrder;
    return false;
  }
  m_converter->wait();  // the previous worker has ended; join it
  // A source that cannot be read fails at once rather than through the callback.
  if (std::FILE* f = std::fopen(source.c_str(), "rb")) {
    std::fclose(f);
  } else {
    *error = PlayerError::FileError;
    return false;
  }
  const bool started = m_converter->start(source, target, [progress, user](int64_t done, int64_t total) {
    if (progress) progress(done, total, user);
  });
  *error = started ? PlayerError::None : PlayerError::WrongOrder;
  return started;
}

bool AviConversion::cancel() {
  std::lock_guard lock(m_mutex);
  if (!m_converter->running()) return false;
  m_converter->cancel();
  m_converter->wait();
  return true;
}

}  // namespace plivex
