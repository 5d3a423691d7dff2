/*
 * Turns a paging step into a row-id bound; the caller then reports the rows it reads through
 * onRow, which records the page's real ends for later steps.
 */
#include "core/logs/LogPageCursor.h"

void LogPageCursor::reset() {
  m_pageIndex = 0;
  m_firstId.fill(0);
  m_lastId.fill(0);
}

LogPageCursor::Plan LogPageCursor::begin(int logType, int step) {
  if (logType != m_queryLogType) {
    m_queryLogType = logType;
    reset();
    return {};
  }
  const auto slot = [this](int index) { return static_cast<std::size_t>(index); };
  switch (step) {
    case Next:
      if (m_pageIndex + 1 >= kMaxPages) return {Start::FromId, firstId(), false};
      ++m_pageIndex;
      // The copied ids stand until onRow replaces them, so a next page without rows keeps the old
      // last id, and another next reads after that same id.
      m_firstId[slot(m_pageIndex)] = m_firstId[slot(m_pageIndex - 1)];
      m_lastId[slot(m_pageIndex)] = m_lastId[slot(m_pageIndex - 1)];
      return {Start::AfterId, lastId(), true};
    case Previous:
      if (m_pageIndex == 0) return {Start::FromId, firstId(), false};
      m_firstId[slot(m_pageIndex)] = 0;
      m_lastId[slot(m_pageIndex)] = 0;
      --m_pageIndex;
      return {Start::FromId, firstId(), true};
    default: reset(); return {};
  }
}

void LogPageCursor::onRow(int rowId, bool firstOfPage) {
  if (firstOfPage) m_firstId[static_cast<std::size_t>(m_pageIndex)] = rowId;
  m_lastId[static_cast<std::size_t>(m_pageIndex)] = rowId;
}
