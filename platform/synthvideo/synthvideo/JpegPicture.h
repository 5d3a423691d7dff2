// One still picture of a synthetic stream as a baseline JPEG (libavcodec's
// MJPEG encoder): the picture number frameIndex of the stream's loop, drawn
// as the stream draws it (test pattern or camera scene, with its label).
// Cameras' snapshots and recorders' picture records are such JPEGs.
#pragma once

#include <string>

#include "synthvideo/SyntheticVideo.h"

namespace synthvideo {

// The JPEG bytes; empty (and a message in *error) when the size is not even
// and positive, the frame rate not positive, or the encoder unavailable.
std::string encodeJpeg(const StreamFormat& format, int frameIndex, std::string* error = nullptr);

}  // namespace synthvideo
