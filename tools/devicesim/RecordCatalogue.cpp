#include "RecordCatalogue.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "kelmbase/LocalTime.h"
#include "vornet/JsonText.h"

namespace devicesim {

namespace {
// Record types by minute: mostly regular, then motion, alarm and manual.
constexpr char kRhythm[] = {'R', 'R', 'M', 'A', 'R', 'H'};
// Tags of the SDK's video file types 0..4 (0: any).
constexpr char kTypeTags[] = {0, 'A', 'M', 'R', 'H'};
constexpr int kVideoTypes = int(sizeof(kTypeTags));
constexpr RecordSet kSets[] = {RecordSet::Minute, RecordSet::Key, RecordSet::Analysis};

// What a search of an SDK file type asks for.
struct Selection {
  RecordSet set = RecordSet::Minute;
  bool picture = false;
  char tag = 0;  // 0: any
};

bool selectionOf(int fileType, const std::string& pictureText, Selection& s) {
  if (fileType >= 0 && fileType < kVideoTypes) {
    s.tag = kTypeTags[fileType];
  } else if (fileType >= RecordCatalogue::kAllPicturesFileType &&
             fileType < RecordCatalogue::kAllPicturesFileType + kVideoTypes) {
    s.picture = true;
    s.tag = kTypeTags[fileType - RecordCatalogue::kAllPicturesFileType];
  } else if (fileType == RecordCatalogue::kKeyFileType || fileType == RecordCatalogue::kKeyPicturesFileType) {
    s.set = RecordSet::Key;
    s.picture = fileType == RecordCatalogue::kKeyPicturesFileType;
  } else if (fileType == RecordCatalogue::kAnalysisFileType) {
    s.set = RecordSet::Analysis;
    s.picture = pictureText == "jpg";
  } else {
    return false;  // other files (car numbers and the like): none here
  }
  return true;
}
}  // namespace

RecordCatalogue::RecordCatalogue(int channels, std::time_t now) : m_channels(channels) {
  m_last = now - now % kFileSeconds;
  m_first = m_last - std::time_t(kHours) * 3600;
}

bool RecordCatalogue::recordAt(int channel, std::time_t minute, RecordSet set, bool picture,
                               RecordFile& f) const {
  const std::time_t index = minute / kFileSeconds;
  f = RecordFile{};
  f.channel = channel;
  f.set = set;
  f.picture = picture;
  switch (set) {
    case RecordSet::Minute: f.tag = kRhythm[index % std::time_t(sizeof(kRhythm))]; break;
    case RecordSet::Key:
      if (index % kSetMinutes != kKeyMinute) return false;
      f.tag = 'K';
      break;
    case RecordSet::Analysis:
      if (index % kSetMinutes != kAnalysisMinute) return false;
      f.tag = 'I';
      break;
  }
  if (picture) {
    f.begin = minute + (set == RecordSet::Minute ? kPictureSecond : kSetPictureSecond);
    f.end = f.begin + 1;
  } else {
    f.begin = minute;
    f.end = minute + kFileSeconds;
  }
  std::tm a{}, b{};
  localtime_r(&f.begin, &a);
  localtime_r(&f.end, &b);
  char name[108];
  std::snprintf(name, sizeof(name), "/sim/%04d-%02d-%02d/%03d/%02d.%02d.%02d-%02d.%02d.%02d[%c][@0][0].%s",
                a.tm_year + 1900, a.tm_mon + 1, a.tm_mday, channel, a.tm_hour, a.tm_min, a.tm_sec, b.tm_hour,
                b.tm_min, b.tm_sec, f.tag, picture ? "jpg" : "h264");
  f.name = name;
  return true;
}

std::vector<RecordFile> RecordCatalogue::search(int channel, int fileType, std::time_t begin, std::time_t end,
                                                size_t max, const std::string& pictureText) const {
  std::vector<RecordFile> out;
  Selection wanted;
  if (channel < 0 || channel >= m_channels || end <= begin || !selectionOf(fileType, pictureText, wanted))
    return out;
  std::time_t t = begin < m_first ? m_first : begin - begin % kFileSeconds;
  // A file that ends exactly at begin is the previous page's last one.
  if (t + kFileSeconds <= begin) t += kFileSeconds;
  for (; t < end && t < m_last && out.size() < max; t += kFileSeconds) {
    RecordFile f;
    if (!recordAt(channel, t, wanted.set, wanted.picture, f)) continue;
    if (f.end <= begin || f.begin >= end) continue;
    if (!wanted.tag || f.tag == wanted.tag) out.push_back(f);
  }
  return out;
}

bool RecordCatalogue::findByName(const std::string& name, RecordFile& out) const {
  // The name carries the channel and time; only that minute's records can match.
  int y, mo, d, c, h, mi, s;
  if (std::sscanf(name.c_str(), "/sim/%d-%d-%d/%d/%d.%d.%d", &y, &mo, &d, &c, &h, &mi, &s) != 7 || c < 0 ||
      c >= m_channels)
    return false;
  int32_t fields[6] = {y, mo, d, h, mi, s};
  const std::time_t begin = toTime(fields);
  const std::time_t minute = begin - begin % kFileSeconds;
  if (begin < m_first || minute >= m_last) return false;
  for (RecordSet set : kSets)
    for (bool picture : {false, true}) {
      RecordFile f;
      if (recordAt(c, minute, set, picture, f) && f.name == name) {
        out = f;
        return true;
      }
    }
  return false;
}

std::time_t RecordCatalogue::toTime(const int32_t fields[6]) {
  // Fields come from clients: the conversion takes the year wide, so no value overflows.
  return kelmbase::localSeconds({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
}

std::time_t RecordCatalogue::toTime(const SdkDateTime& d) {
  int32_t fields[6] = {d.year, d.month, d.day, d.hour, d.minute, d.second};
  return toTime(fields);
}

SdkDateTime RecordCatalogue::toDateTime(std::time_t when) {
  std::tm t{};
  localtime_r(&when, &t);
  return SdkDateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_wday, t.tm_hour, t.tm_min, t.tm_sec, 0};
}

SdkFileRecord RecordCatalogue::toRecord(const RecordFile& f, uint32_t kilobytes) {
  SdkFileRecord r{};
  r.channel = f.channel;
  r.size = int32_t(kilobytes);
  vornet::copyText(r.fileName, sizeof(r.fileName), f.name);
  r.begin = toDateTime(f.begin);
  r.end = toDateTime(f.end);
  return r;
}

}  // namespace devicesim
