/*
 * Renders a simulated fisheye camera's room, encodes it and wraps the result as a private-format
 * stream. encodeFisheye() renders a few pictures up front and feeds them to the encoder plane by
 * plane; fisheyePrivateStream() then wraps the encoded frames and puts the lens information in
 * front of the key frames. Both must be given the same camera, since each takes the picture size
 * from it and not from the format.
 */
#include "FisheyeStream.h"

#include <algorithm>
#include <cstring>

#include "synthvideo/PictureEncoder.h"

namespace devicesim {

namespace {
// The source rows are packed at exactly width bytes, while the encoder's rows lie stride bytes
// apart, so the plane can't be copied in one block.
void copyPlane(const std::vector<uint8_t>& from, int width, int height, synthvideo::PlaneView to) {
  for (int row = 0; row < height; ++row)
    std::memcpy(to.data + size_t(row) * size_t(to.stride), from.data() + size_t(row) * size_t(width),
                size_t(width));
}
}  // namespace

domelo::FisheyeCamera simulatedFisheye(int width, int height, int32_t mount) {
  domelo::FisheyeCamera c;
  c.width = width;
  c.height = height;
  c.mount = mount;
  c.lens.centreX = 300;
  c.lens.centreY = -250;
  c.lens.radius = 3700;
  c.lens.fov = 196;
  c.lens.rotation = 25;
  return c;
}

// A camera of another type than full width is announced as a circle.
int8_t fisheyeKindOf(const domelo::FisheyeCamera& camera) {
  return camera.type == DOMELO_TYPE_FULL_WIDTH ? framehead::kFisheyeFullWidth : framehead::kFisheyeCircle;
}

std::vector<uint8_t> fisheyeInfoFrame(const domelo::FisheyeCamera& camera) {
  const domelo::FecParams& l = camera.lens;
  // The lens values are narrowed to 16 bits, so each must lie within -32768 to 32767 to arrive
  // unchanged.
  const auto info = framehead::makeFisheyeInfo(
      fisheyeKindOf(camera),
      {int16_t(l.centreX), int16_t(l.centreY), int16_t(l.radius), int16_t(l.fov), int16_t(l.rotation)});
  return framehead::makeInfoFrame(framehead::kInfoKindFisheye, 0, info.data(), info.size());
}

std::vector<uint8_t> plainInfoFrame() {
  const auto info = framehead::makeFisheyeInfo(framehead::kFisheyeNone, {});
  return framehead::makeInfoFrame(framehead::kInfoKindFisheye, 0, info.data(), info.size());
}

std::vector<uint8_t> displayRectFrame(const std::vector<framehead::DisplayRect>& rects) {
  const auto info = framehead::makeDisplayRectInfo(rects);
  return framehead::makeInfoFrame(framehead::kInfoKindDisplayRects, 0, info.data(), info.size());
}

std::vector<synthvideo::Frame> encodeFisheye(const domelo::FisheyeCamera& camera,
                                             synthvideo::StreamFormat format, int distinctPictures,
                                             std::string* error) {
  format.width = camera.width;
  format.height = camera.height;
  format.content = synthvideo::Content::CameraScene;
  std::vector<domelo::YuvPicture> pictures;
  // At least one picture is rendered, and never more than there are frames to show them, except
  // that one is still rendered for zero frames.
  const int count = std::max(1, std::min(distinctPictures, format.frames));
  // Each picture shows the room at the time its run of frames begins: with 100 frames at 25 fps
  // and 4 pictures, they are rendered for seconds 0, 1, 2 and 3.
  for (int i = 0; i < count; ++i)
    pictures.push_back(
        domelo::renderFisheye(camera, double(i) * format.frames / count / std::max(1, format.fps)));
  synthvideo::PictureEncoder encoder;
  std::vector<synthvideo::Frame> frames;
  if (!encoder.open(format, error)) return {};
  for (int i = 0; i < format.frames; ++i) {
    // Holds each picture for an equal run: with 100 frames and 4 pictures, frames 0 to 24 show
    // picture 0 and frame 25 starts picture 1. As i stays below format.frames, the index stays
    // below count.
    const domelo::YuvPicture& p = pictures[size_t(i * count / format.frames)];
    if (!encoder.beginPicture(error)) return {};
    copyPlane(p.y, p.width, p.height, encoder.plane(0));
    copyPlane(p.u, p.chromaWidth(), p.chromaHeight(), encoder.plane(1));
    copyPlane(p.v, p.chromaWidth(), p.chromaHeight(), encoder.plane(2));
    if (!encoder.encodeNext(frames, error)) return {};
  }
  if (!encoder.finish(frames, error)) return {};
  return frames;
}

std::vector<uint8_t> fisheyePrivateStream(const domelo::FisheyeCamera& camera,
                                          const std::vector<synthvideo::Frame>& frames,
                                          const synthvideo::StreamFormat& format,
                                          const framehead::FrameTime& start) {
  synthvideo::StreamFormat sized = format;
  sized.width = camera.width;
  sized.height = camera.height;
  const std::vector<uint8_t> info = fisheyeInfoFrame(camera);
  std::vector<uint8_t> stream;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].key) stream.insert(stream.end(), info.begin(), info.end());
    // Whole-second division: at 25 fps, frames 0 to 24 carry the start time and frame 25 is one
    // second later.
    const auto t = synthvideo::addSeconds(start, (long long)(i) / std::max(1, format.fps));
    const std::vector<uint8_t> wrapped = synthvideo::wrapVideo(frames[i], sized, t);
    stream.insert(stream.end(), wrapped.begin(), wrapped.end());
  }
  return stream;
}

}  // namespace devicesim
