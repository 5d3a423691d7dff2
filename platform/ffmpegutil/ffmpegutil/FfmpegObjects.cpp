/*
 * Releases each FFmpeg object with the library call that matches how it was made, so the smart
 * pointers can own them.
 */
#include "ffmpegutil/FfmpegObjects.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

namespace ffmpegutil {

// FFmpeg nulls the pointer it is given, here just the parameter's copy.
void CodecContextDeleter::operator()(AVCodecContext* context) const { avcodec_free_context(&context); }

void ParserDeleter::operator()(AVCodecParserContext* parser) const { av_parser_close(parser); }

void DictionaryDeleter::operator()(AVDictionary* dictionary) const { av_dict_free(&dictionary); }

void FormatContextDeleter::operator()(AVFormatContext* context) const {
  // iformat is set once an input format is chosen; closing also releases the input's I/O.
  if (context->iformat)
    avformat_close_input(&context);
  else
    avformat_free_context(context);
}

void FrameDeleter::operator()(AVFrame* frame) const { av_frame_free(&frame); }

void PacketDeleter::operator()(AVPacket* packet) const { av_packet_free(&packet); }

void SwsDeleter::operator()(SwsContext* context) const { sws_freeContext(context); }

std::string ffmpegError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  // Unknown codes still get a generic text, so the result is usable without checking the return
  // value.
  av_strerror(code, text, sizeof text);
  return text;
}

std::shared_ptr<AVFrame> shareFrame(AVFrame* source) {
  AVFrame* frame = av_frame_alloc();
  // On this path source keeps its references.
  if (!frame) return nullptr;
  av_frame_move_ref(frame, source);
  return std::shared_ptr<AVFrame>(frame, FrameDeleter{});
}

}  // namespace ffmpegutil
