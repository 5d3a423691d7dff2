// Owners of FFmpeg objects, for std::unique_ptr, and FFmpeg's error text.
// FFmpeg's types are only declared here: a header that holds an owner needs
// no FFmpeg include path, and the code that makes and uses the objects
// includes FFmpeg's own headers. Any thread; the owners share nothing.
#pragma once

#include <memory>
#include <string>

struct AVCodecContext;
struct AVCodecParserContext;
struct AVDictionary;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace ffmpegutil {

struct CodecContextDeleter {
  void operator()(AVCodecContext* context) const;
};
struct ParserDeleter {
  void operator()(AVCodecParserContext* parser) const;
};
struct DictionaryDeleter {
  void operator()(AVDictionary* dictionary) const;
};
struct FormatContextDeleter {
  // Closes an opened input; a context that never opened one is only freed.
  void operator()(AVFormatContext* context) const;
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const;
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const;
};
struct SwsDeleter {
  void operator()(SwsContext* context) const;
};

using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextDeleter>;
using ParserPtr = std::unique_ptr<AVCodecParserContext, ParserDeleter>;
using DictionaryPtr = std::unique_ptr<AVDictionary, DictionaryDeleter>;
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using SwsPtr = std::unique_ptr<SwsContext, SwsDeleter>;

// Text of an FFmpeg error code, for logs and error messages.
std::string ffmpegError(int code);

// A shared, reference-counted frame that takes over the buffer references of
// `source` (left blank): the picture is shared with the decoder's pool, never
// copied. Null when no frame can be allocated.
std::shared_ptr<AVFrame> shareFrame(AVFrame* source);

}  // namespace ffmpegutil
