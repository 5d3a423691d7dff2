/*
 * Keeps scripted answers in a first-in, first-out list under one mutex: add() appends an entry
 * with a count, and take() spends one count of the front entry.
 */
#include "FileSendAnswers.h"

namespace devicesim {

void FileSendAnswers::add(Answer answer, int times) {
  if (times < 1) return;
  std::lock_guard lock(m_mutex);
  m_entries.push_back({answer, times});
}

std::optional<FileSendAnswers::Answer> FileSendAnswers::take() {
  std::lock_guard lock(m_mutex);
  if (m_entries.empty()) return std::nullopt;
  const Answer answer = m_entries.front().answer;
  // With times 2, the first take() leaves 1 and the second erases the entry.
  if (--m_entries.front().times <= 0) m_entries.erase(m_entries.begin());
  return answer;
}

}  // namespace devicesim
