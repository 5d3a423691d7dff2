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
}  // namespace

RecordCatalogue::RecordCatalogue(int channels, std::time_t now) : m_channels(channels) {
  m_last = now - now % kFileSeconds;
  m_first = m_last - std::time_t(kHours) * 3600;
}

RecordFile RecordCatalogue::fileAt(int channel, std::time_t begin) const {
  RecordFile f;
  f.channel = channel;
  f.begin = begin;
  f.end = begin + kFileSeconds;
  f.tag = kRhythm[(begin / kFileSeconds) % sizeof(kRhythm)];
  std::tm a{}, b{};
  localtime_r(&f.begin, &a);
  localtime_r(&f.end, &b);
  char name[108];
  std::snprintf(name, sizeof(name), "/sim/%04d-%02d-%02d/%03d/%02d.%02d.%02d-%02d.%02d.%02d[%c][@0][0].h264",
                a.tm_year + 1900, a.tm_mon + 1, a.tm_mday, channel, a.tm_hour, a.tm_min, a.tm_sec, b.tm_hour,
                b.tm_min, b.tm_sec, f.tag);
  f.name = name;
  return f;
}

std::vector<RecordFile> RecordCatalogue::search(int channel, int fileType, std::time_t begin, std::time_t end,
                                                size_t max) const {
  std::vector<RecordFile> out;
  if (channel < 0 || channel >= m_channels || end <= begin) return out;
  char wanted = 0;
  switch (fileType) {
    case 0: break;
    case 1: wanted = 'A'; break;
    case 2: wanted = 'M'; break;
    case 3: wanted = 'R'; break;
    case 4: wanted = 'H'; break;
    default: return out;  // pictures, key and intelligent files: none here
  }
  std::time_t t = begin < m_first ? m_first : begin - begin % kFileSeconds;
  // A file that ends exactly at begin is the previous page's last one.
  if (t + kFileSeconds <= begin) t += kFileSeconds;
  for (; t < end && t < m_last && out.size() < max; t += kFileSeconds) {
    RecordFile f = fileAt(channel, t);
    if (f.end <= begin) continue;
    if (!wanted || f.tag == wanted) out.push_back(f);
  }
  return out;
}

bool RecordCatalogue::findByName(const std::string& name, RecordFile& out) const {
  for (int ch = 0; ch < m_channels; ++ch) {
    // The name carries the channel and time; search that minute's neighbourhood.
    int y, mo, d, c, h, mi, s;
    if (std::sscanf(name.c_str(), "/sim/%d-%d-%d/%d/%d.%d.%d", &y, &mo, &d, &c, &h, &mi, &s) != 7 || c != ch)
      continue;
    int32_t fields[6] = {y, mo, d, h, mi, s};
    std::time_t begin = toTime(fields);
    if (begin < m_first || begin >= m_last) return false;
    out = fileAt(ch, begin);
    return out.name == name;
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
