// One window of a monitor-scheme task: the device channels it shows, with a
// walk cursor and a tour cursor that cycles through them.
//
// Threads: none of its own; the scheme's owner guards every use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "store/xml/MonitorSchemeRecords.h"

class XMLWindow {
 public:
  explicit XMLWindow(int32_t number = 0) : m_number(number) {}

  int32_t number() const { return m_number; }
  const std::vector<XMLChannel>& channels() const { return m_channels; }

  XMLChannel& addChannel(int32_t id, int32_t no, int32_t subStream, int32_t timeSpan, int32_t presetPos);
  // Appends a copy: 0, or -1 for none.
  int insertChannel(const XMLChannel* channel);
  // Removes the first channel of that device and number: 0, or -1.
  int removeChannel(int32_t id, int32_t no);
  void clearChannels();
  const XMLChannel* firstChannel();
  const XMLChannel* nextChannel();
  // The tour through the channels: without advance the first channel (the
  // cursor goes there); with advance the next one, starting over at the
  // first after the last. Null when there is no channel.
  const XMLChannel* nextTourChannel(bool advance);
  // Both cursors to the first channel.
  void resetCursors();
  std::unique_ptr<XMLWindow> clone() const { return std::make_unique<XMLWindow>(*this); }

  bool operator==(const XMLWindow& other) const {
    return m_number == other.m_number && m_channels == other.m_channels;
  }

 private:
  int32_t m_number;
  std::vector<XMLChannel> m_channels;
  size_t m_cursor = 0;
  std::ptrdiff_t m_tourCursor = 0;  // -1: before the first channel
};
