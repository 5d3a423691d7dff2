// The recordings a simulated device claims to hold: for every channel, one
// file per minute over the hours before the simulator started, with record
// types in a fixed rhythm (regular, motion, alarm, manual). Their content is
// the channel's live loop, so playback and download have real pictures.
// Beside them, as recorders keep them, sets of their own: key clips and
// video-analysis clips every ten minutes, and one-second JPEG picture records
// (one a minute typed by that minute's file, one per key and analysis clip).
// The "all" searches (video and picture) list only the minute rhythm, so the
// answers of every search of the minute files stay what they were.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "vornet/KestoRecords.h"

namespace devicesim {

// The set a record belongs to.
enum class RecordSet { Minute, Key, Analysis };

struct RecordFile {
  int channel = 0;
  std::time_t begin = 0;
  std::time_t end = 0;
  char tag = 'R';  // R regular, M motion, A alarm, H manual, K key, I video analysis
  RecordSet set = RecordSet::Minute;
  bool picture = false;  // a JPEG picture record, not a video file
  std::string name;
};

class RecordCatalogue {
 public:
  static constexpr int kFileSeconds = 60;
  static constexpr int kHours = 6;
  // Key and analysis clips: at these minutes of every ten.
  static constexpr int kSetMinutes = 10;
  static constexpr int kKeyMinute = 1;
  static constexpr int kAnalysisMinute = 6;
  // Pictures lie this far into their minute and last a second.
  static constexpr int kPictureSecond = 30;
  static constexpr int kSetPictureSecond = 40;
  // SDK file types beyond the video ones (0 all, 1 alarm, 2 motion, 3 regular, 4 manual).
  static constexpr int kKeyFileType = 5;
  static constexpr int kAllPicturesFileType = 10;  // 11..14: as 1..4, pictures
  static constexpr int kKeyPicturesFileType = 15;
  static constexpr int kAnalysisFileType = 18;  // its second text "jpg" asks for pictures

  RecordCatalogue(int channels, std::time_t now);

  // Records of a channel overlapping [begin, end) of the given SDK file type,
  // at most max, in time order; pictureText is the condition's second text
  // (it tells analysis pictures from analysis clips). Unknown types find nothing.
  std::vector<RecordFile> search(int channel, int fileType, std::time_t begin, std::time_t end, size_t max,
                                 const std::string& pictureText = {}) const;
  bool findByName(const std::string& name, RecordFile& out) const;
  std::time_t first() const { return m_first; }
  std::time_t last() const { return m_last; }

  static std::time_t toTime(const int32_t fields[6]);  // year, month, day, hour, minute, second (local)
  static std::time_t toTime(const SdkDateTime& t);
  static SdkDateTime toDateTime(std::time_t t);
  static SdkFileRecord toRecord(const RecordFile& f, uint32_t kilobytes);

 private:
  // The record of a set in the minute starting at minute; false when the set has none there.
  bool recordAt(int channel, std::time_t minute, RecordSet set, bool picture, RecordFile& out) const;

  int m_channels;
  std::time_t m_first;
  std::time_t m_last;
};

}  // namespace devicesim
