/*
 * Turns one framed block of bytes into a Packet that owns a copy of its payload.
 */
#include "plivex/Packet.h"

namespace plivex {

bool packetFromFrame(const uint8_t* data, size_t size, Packet& out) {
  framehead::FrameHeader h;
  if (!framehead::parseHeader(data, size, h)) return false;
  // A frame cut short is refused before out is touched.
  if (h.headerSize + size_t(h.payloadLength) > size) return false;
  out.kind = h.kind;
  out.codec = h.codec;
  out.frameRate = h.frameRate;
  out.width = h.width;
  out.height = h.height;
  out.packedTime = h.packedTime;
  out.audioCodec = h.audioCodec;
  out.payload.assign(data + h.headerSize, data + h.headerSize + h.payloadLength);
  return true;
}

}  // namespace plivex
