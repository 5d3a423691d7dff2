// Shared pieces of the media layer's tests: a QApplication, the synthetic
// private-format streams (encoded once per process) cut into whole frames,
// and reading a file back with libavformat.
#pragma once

#include <QApplication>
#include <cstdint>
#include <string>
#include <vector>

#include "framehead/PrivateFrameHeader.h"
#include "synthvideo/SyntheticVideo.h"

namespace mediatest {

QApplication& app();

synthvideo::StreamFormat streamSpec(framehead::VideoCodec codec);
framehead::FrameTime startTime();

// The private-format stream that streamSpec describes, with audio (cached per codec).
const std::vector<uint8_t>& privateStream(framehead::VideoCodec codec);
// The same stream as its frames, each with its private header.
std::vector<std::vector<uint8_t>> framesOf(const std::vector<uint8_t>& stream);

std::vector<uint8_t> readFile(const std::string& path);

// What libavformat finds in a file and how many pictures its video decodes to.
struct ReadBack {
  bool opened = false;
  int videoCodec = 0;  // AVCodecID of the video stream
  int videoPackets = 0;
  int pictures = 0;
  int width = 0, height = 0;
};
ReadBack readWithLibavformat(const std::string& path);

// Pictures the player decodes from a recorded file on `port` (it plays the
// file to its end); -1 when the file does not open.
int playFile(int port, const std::string& path);

}  // namespace mediatest
