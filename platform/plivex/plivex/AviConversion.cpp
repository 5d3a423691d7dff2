#include "plivex/AviConversion.h"

#include <cstdio>

namespace plivex {

AviConversion& AviConversion::instance() {
  static AviConversion conversion;
  return conversion;
}

AviConversion::~AviConversion() { cancel(); }

void AviConversion::joinFinished() {
  if (m_thread.joinable() && !m_running) m_thread.join();
}

bool AviConversion::start(const std::string& source, const std::string& target, Progress progress,
                          void* user, PlayerError* error) {
  (void)source;
  (void)target;
  (void)progress;
  (void)user;
  std::lock_guard lock(m_mutex);
  joinFinished();
  if (m_running) {
    *error = PlayerError::WrongOrder;
    return false;
  }
  *error = PlayerError::NotSupported;
  return false;
}

bool AviConversion::cancel() {
  std::lock_guard lock(m_mutex);
  if (!m_thread.joinable()) return false;
  m_cancel = true;
  m_thread.join();
  m_cancel = false;
  return true;
}

}  // namespace plivex
