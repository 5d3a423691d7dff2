// The recordings a simulated device claims to hold: for every channel, one
// file per minute over the hours before the simulator started, with record
// types in a fixed rhythm (regular, motion, alarm, manual). Their content is
// the channel's live loop, so playback and download have real pictures.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "vornet/KestoRecords.h"

namespace devicesim {

struct RecordFile {
  int channel = 0;
  std::time_t begin = 0;
  std::time_t end = 0;
  char tag = 'R';  // R regular, M motion, A alarm, H manual
  std::string name;
};

class RecordCatalogue {
 public:
  static constexpr int kFileSeconds = 60;
  static constexpr int kHours = 6;

  RecordCatalogue(int channels, std::time_t now);

  // Files of a channel overlapping [begin, end) of the given SDK file type
  // (0 all, 1 alarm, 2 motion, 3 regular, 4 manual), at most max, in time order.
  std::vector<RecordFile> search(int channel, int fileType, std::time_t begin, std::time_t end,
                                 size_t max) const;
  bool findByName(const std::string& name, RecordFile& out) const;
  std::time_t first() const { return m_first; }
  std::time_t last() const { return m_last; }

  static std::time_t toTime(const int32_t fields[6]);  // year, month, day, hour, minute, second (local)
  static std::time_t toTime(const SdkDateTime& t);
  static SdkDateTime toDateTime(std::time_t t);
  static SdkFileRecord toRecord(const RecordFile& f, uint32_t kilobytes);

 private:
  RecordFile fileAt(int channel, std::time_t begin) const;

  int m_channels;
  std::time_t m_first;
  std::time_t m_last;
};

}  // namespace devicesim
