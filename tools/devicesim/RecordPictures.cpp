#include "RecordPictures.h"

#include <algorithm>
#include <cstdio>

#include "synthvideo/JpegPicture.h"

namespace devicesim {

RecordPictures::RecordPictures(const StreamSetup& main) : m_main(main) {}

std::string RecordPictures::jpegOf(const RecordFile& picture) const {
  std::tm t{};
  localtime_r(&picture.begin, &t);
  char label[64];
  std::snprintf(label, sizeof(label), "CH%02d %04d-%02d-%02d %02d:%02d:%02d", picture.channel + 1,
                t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  synthvideo::StreamFormat format;
  format.width = m_main.width;
  format.height = m_main.height;
  format.fps = m_main.fps;
  format.label = label;
  format.content = synthvideo::Content::CameraScene;
  // The moving marks stand where the live loop had them at that second.
  return synthvideo::encodeJpeg(format, int(picture.begin % 60) * std::max(1, m_main.fps));
}

uint32_t RecordPictures::kilobytes() const {
  std::call_once(m_sized, [this] {
    RecordFile typical;
    typical.picture = true;
    m_kilobytes = std::max<uint32_t>(1, uint32_t(jpegOf(typical).size() / 1024));
  });
  return m_kilobytes;
}

}  // namespace devicesim
