// The program's own drag formats, and the texts they carry (local 8-bit):
//   "realplayChannel_id"  "<device id>_<channel>"  a live channel dragged from
//                         the live device tree onto a video window;
//   "exchangeChannel_id"  "<engine window>"        one video window dragged
//                         onto another, to swap their videos.
// Both drags are started with the move action only; the video surface that
// takes one accepts it with the ignore action, so the source keeps everything.
// The parsers take untrusted text (any application can offer these formats):
// anything that is not exactly the shape above is refused.
#pragma once

#include <QByteArray>
#include <QString>

namespace DragFormat {
inline constexpr const char* kChannel = "realplayChannel_id";
inline constexpr const char* kWindow = "exchangeChannel_id";
// Qt's own item drag (tree and list views); pages refuse it too.
inline constexpr const char* kItemList = "application/x-qabstractitemmodeldatalist";

// A dropped channel: device id and channel number.
struct ChannelDrop {
  long deviceId = 0;
  int channel = -1;
};

QByteArray channelText(long deviceId, int channel);
QByteArray windowText(int window);

// The device and channel of a channel text; false for a text without an
// underscore or with a part that is not a decimal number. The values are
// returned as read (the caller decides what it opens).
bool parseChannelText(const QByteArray& text, ChannelDrop& out);
// The window number of a window text; false when it is not a decimal number.
bool parseWindowText(const QByteArray& text, int& window);
}  // namespace DragFormat
