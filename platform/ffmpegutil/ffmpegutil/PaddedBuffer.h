// Bytes handed to FFmpeg's parsers and decoders. FFmpeg reads up to 64 bytes
// past the end of every buffer it parses or decodes (its bitstream readers
// fetch whole words ahead), and takes those bytes to be zero; a buffer sized
// exactly to its content lets it read past the heap block. Every buffer the
// project gives FFmpeg is therefore one of these or an FFmpeg packet made by
// av_new_packet, which pads the same way.
//
// Not thread-safe; one owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ffmpegutil {

class PaddedBuffer {
 public:
  // FFmpeg's AV_INPUT_BUFFER_PADDING_SIZE (checked against it where FFmpeg's
  // headers are included).
  static constexpr size_t kPadding = 64;

  // Copies size bytes in and zeroes the padding after them.
  void assign(const uint8_t* data, size_t size);

  const uint8_t* data() const { return m_bytes.data(); }
  size_t size() const { return m_size; }
  // The kPadding bytes after the content.
  const uint8_t* padding() const { return m_bytes.data() + m_size; }

 private:
  std::vector<uint8_t> m_bytes = std::vector<uint8_t>(kPadding, 0);
  size_t m_size = 0;
};

}  // namespace ffmpegutil
