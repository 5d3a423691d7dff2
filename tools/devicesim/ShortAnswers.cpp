/*
 * Keeps the cuts in the order they were added; a read takes the first entry that matches its
 * command and uses up one of its times.
 */
#include "ShortAnswers.h"

namespace devicesim {

void ShortAnswers::add(uint32_t command, size_t bytes, int times) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_entries.push_back({command, bytes, times});
}

void ShortAnswers::clear() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_entries.clear();
}

void ShortAnswers::applyToAny(std::vector<uint8_t>& text) { apply(kAnyCommand, text); }

void ShortAnswers::apply(uint32_t command, std::vector<uint8_t>& record) {
  std::lock_guard<std::mutex> lock(m_mutex);
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->command != command && it->command != kAnyCommand) continue;
    // A record already short enough stays as it is but still uses up one time.
    if (record.size() > it->bytes) record.resize(it->bytes);
    if (--it->times <= 0) m_entries.erase(it);
    return;
  }
}

}  // namespace devicesim
