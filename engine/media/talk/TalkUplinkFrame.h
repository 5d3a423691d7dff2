// The frames of the talk uplink: an 8-byte header (start code, kind and codec
// bytes by talk format, the payload length as little-endian 16 bits) and the
// payload built from one block of captured 16-bit mono PCM.
//
//   format 0, 1  the PCM bytes, each plus 0x80     00 00 01 F0 07 02
//   format 2     G.711 A-law, one code per sample  00 00 01 FA 0E 02
//   format 4     G.711 mu-law, one code per sample 00 00 01 F0 0A 02
//   3, other     nothing is sent
//
// A-law frames are the device stream's own audio frames. Pure functions; any
// thread.
#pragma once

#include <cstddef>
#include <cstdint>

namespace media {

namespace TalkFormat {
constexpr int Pcm = 0;
constexpr int PcmAlt = 1;
constexpr int Alaw = 2;
constexpr int None = 3;
constexpr int Ulaw = 4;
}  // namespace TalkFormat

constexpr size_t kTalkFrameHeaderSize = 8;
// The send buffer of one talk: a 640-byte block in any format fits.
constexpr size_t kTalkSendBufferSize = 4096;

// Whether frames of the format carry anything.
bool talkFormatSends(int format);

// Builds one frame in out (capacity bytes) from the start of pcm (length
// bytes). Takes as much of the block as fits in the frame (whole samples for
// the G.711 formats) and reports it in *consumed, so a caller sends a longer
// block as several frames. Returns the frame length, or 0 when the format
// sends nothing or not one sample fits.
size_t buildTalkFrame(int format, const uint8_t* pcm, size_t length, uint8_t* out, size_t capacity,
                      size_t* consumed);

}  // namespace media
