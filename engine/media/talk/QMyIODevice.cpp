/*
 * Forwards written PCM to a plain function pointer and reports each write as fully taken, with or
 * without a callback.
 */
#include "media/talk/QMyIODevice.h"

#include <algorithm>
#include <limits>

namespace media {

QMyIODevice::QMyIODevice(QObject* parent) : QIODevice(parent) {}

void QMyIODevice::setCallback(PcmCallback callback, void* user) {
  m_callback = callback;
  m_user = user;
}

qint64 QMyIODevice::readData(char*, qint64) { return 0; }

qint64 QMyIODevice::writeData(const char* data, qint64 length) {
  if (m_callback && m_user && data && length > 0) {
    // The callback takes 32-bit lengths: a larger write goes in pieces.
    constexpr qint64 kLargest = std::numeric_limits<int32_t>::max();
    // A write of 3000000000 bytes becomes two calls, of 2147483647 and 852516353 bytes.
    for (qint64 at = 0; at < length; at += kLargest)
      m_callback(data + at, int32_t(std::min(kLargest, length - at)), m_user);
  }
  return length;
}

}  // namespace media
