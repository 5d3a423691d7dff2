/*
 * Keeps channels in the order they were added, with two independent positions: m_cursor is the
 * index to return next, m_tourCursor the index returned last. A removal shifts each one that it
 * affects, so neither skips a channel.
 */
#include "store/xml/XMLWindow.h"

XMLChannel& XMLWindow::addChannel(int32_t id, int32_t no, int32_t subStream, int32_t timeSpan,
                                  int32_t presetPos) {
  m_channels.push_back({id, no, subStream, timeSpan, presetPos});
  return m_channels.back();
}

int XMLWindow::insertChannel(const XMLChannel* channel) {
  if (!channel) return -1;
  m_channels.push_back(*channel);
  return 0;
}

int XMLWindow::removeChannel(int32_t id, int32_t no) {
  for (size_t i = 0; i < m_channels.size(); ++i) {
    if (m_channels[i].id != id || m_channels[i].no != no) continue;
    m_channels.erase(m_channels.begin() + std::ptrdiff_t(i));
    if (m_cursor > i) --m_cursor;
    // The tour goes on with the channel after the removed one.
    if (m_tourCursor >= std::ptrdiff_t(i)) --m_tourCursor;
    return 0;
  }
  return -1;
}

void XMLWindow::clearChannels() {
  m_channels.clear();
  resetCursors();
}

const XMLChannel* XMLWindow::firstChannel() {
  m_cursor = 0;
  return nextChannel();
}

const XMLChannel* XMLWindow::nextChannel() {
  return m_cursor < m_channels.size() ? &m_channels[m_cursor++] : nullptr;
}

const XMLChannel* XMLWindow::nextTourChannel(bool advance) {
  if (m_channels.empty()) return nullptr;
  // With three channels, advancing from 0 gives 1, 2, then 0 again, as 2 + 1 is not below 3. From
  // -1, left when the first channel is removed at cursor 0, it gives the new first one.
  if (advance && m_tourCursor + 1 < std::ptrdiff_t(m_channels.size())) {
    ++m_tourCursor;
  } else {
    m_tourCursor = 0;
  }
  return &m_channels[size_t(m_tourCursor)];
}

void XMLWindow::resetCursors() {
  m_cursor = 0;
  m_tourCursor = 0;
}
