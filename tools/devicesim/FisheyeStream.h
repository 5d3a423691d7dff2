// The pictures and information frames of a simulated fisheye camera: a room
// with straight lines seen through an equidistant fisheye lens
// (domeloscene), encoded like any other stream, and the lens information
// frame (framehead/InfoFrame.h) that tells a client the picture is a fisheye
// one and where its circle lies. The camera sends the information frame
// before every key frame, so a client that joins late learns it at once.
//
// Plain functions: any thread. Rendering the room is slow (a fraction of a
// second per megapixel): callers encode once and loop the result.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domeloscene/FisheyeScene.h"
#include "framehead/InfoFrame.h"
#include "synthvideo/SyntheticVideo.h"

namespace devicesim {

// Pictures rendered for a fisheye stream's loop (the ball rolls between them):
// few, since rendering the room is what costs at start-up.
constexpr int kFisheyePictures = 4;

// The simulated camera of a fisheye stream: the picture size, a mount, and a
// lens whose every parameter is away from its default (a client that does
// not apply the lens information shows bent lines).
domelo::FisheyeCamera simulatedFisheye(int width, int height, int32_t mount);

// The fisheye kind a camera announces for its lens type.
int8_t fisheyeKindOf(const domelo::FisheyeCamera& camera);

// The F9 frame with the camera's lens information.
std::vector<uint8_t> fisheyeInfoFrame(const domelo::FisheyeCamera& camera);
// An F9 frame that announces a picture without fisheye (kind 0).
std::vector<uint8_t> plainInfoFrame();
// An F9 frame with display rectangles (the device's regions of interest).
std::vector<uint8_t> displayRectFrame(const std::vector<framehead::DisplayRect>& rects);

// Encodes format.frames pictures of the camera's room (the format's codec, frame
// rate, key-frame interval and bit rate; its size and content are the
// camera's). `distinctPictures` pictures are rendered (the ball on the floor
// rolls between them) and shown in turn. Empty with a message on failure.
std::vector<synthvideo::Frame> encodeFisheye(const domelo::FisheyeCamera& camera,
                                             synthvideo::StreamFormat format, int distinctPictures,
                                             std::string* error = nullptr);

// The frames as a private-format stream: each key frame preceded by the lens
// information frame, times counting from `start`.
std::vector<uint8_t> fisheyePrivateStream(const domelo::FisheyeCamera& camera,
                                          const std::vector<synthvideo::Frame>& frames,
                                          const synthvideo::StreamFormat& format,
                                          const framehead::FrameTime& start);

}  // namespace devicesim
