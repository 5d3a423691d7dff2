#include "plivex/BandShrinker.h"

#include <algorithm>

namespace plivex {

void BandShrinker::begin(int targetWidth, int targetHeight) {
  m_targetWidth = targetWidth;
  m_targetHeight = targetHeight;
  m_started = false;
  m_broken = false;
  m_out = nullptr;
}

void BandShrinker::start(const AVFrame& picture, int width, int height) {
  m_started = true;
  m_broken = true;
  if (m_targetWidth <= 0 || m_targetHeight <= 0 || width <= 0 || height <= 0) return;
  if (picture.format != AV_PIX_FMT_YUV420P && picture.format != AV_PIX_FMT_YUVJ420P) return;
  if (!picture.data[0] || !picture.data[1] || !picture.data[2]) return;
  m_kx = BoxShrinker::factorFor(width, m_targetWidth);
  m_ky = BoxShrinker::factorFor(height, m_targetHeight);
  if (m_kx <= 1 && m_ky <= 1) return;  // the converter does not box-filter it either
  m_out = m_box.outputFor(width, height, m_kx, m_ky);
  if (!m_out) return;
  for (int i = 0; i < 3; ++i) {
    m_planes[i] = picture.data[i];
    m_strides[i] = picture.linesize[i];
  }
  m_width = width;
  m_height = height;
  m_rows = 0;
  m_units = 0;
  m_broken = false;
}

void BandShrinker::addBand(const AVFrame& picture, int pictureWidth, int pictureHeight, int y, int height) {
  if (!m_started) start(picture, pictureWidth, pictureHeight);
  if (m_broken) return;
  // Another picture, or rows that are not the next ones (a slice lost or
  // decoded again, fields): the finished picture is shrunk as a whole.
  if (picture.data[0] != m_planes[0] || picture.linesize[0] != m_strides[0] || y != m_rows || height <= 0 ||
      pictureWidth != m_width || pictureHeight != m_height) {
    m_broken = true;
    return;
  }
  m_rows = std::min(m_height, y + height);
  const int ready = std::min(m_out->height / 2, m_rows / (2 * m_ky));
  if (ready > m_units) {
    m_box.shrinkRows420(m_planes, m_strides, m_kx, m_ky, m_units, ready - m_units, *m_out);
    m_units = ready;
  }
}

const AVFrame* BandShrinker::result(const AVFrame& picture, int kx, int ky) const {
  if (!m_started || m_broken || !m_out || kx != m_kx || ky != m_ky) return nullptr;
  if (m_rows < m_height || m_units != m_out->height / 2) return nullptr;
  // The very picture the bands were of, as it left the decoder: same
  // buffers, same size, and nothing concealed in it afterwards.
  if (picture.width != m_width || picture.height != m_height) return nullptr;
  for (int i = 0; i < 3; ++i)
    if (picture.data[i] != m_planes[i] || picture.linesize[i] != m_strides[i]) return nullptr;
  if (picture.decode_error_flags != 0 || (picture.flags & AV_FRAME_FLAG_CORRUPT)) return nullptr;
  return m_out;
}

}  // namespace plivex
