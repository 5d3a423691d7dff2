/*
 * Writes and reads the drag texts; each writer and its parser must keep to the same form.
 */
#include "widgets/frames/DragFormats.h"

#include <QList>

namespace DragFormat {

QByteArray channelText(long deviceId, int channel) {
  return QByteArray::number(qlonglong(deviceId)) + '_' + QByteArray::number(channel);
}

QByteArray windowText(int window) { return QByteArray::number(window); }

// The text "12_3" gives device 12 and channel 3. Nothing is written to out until both numbers have
// parsed, so a refused text leaves it unchanged.
bool parseChannelText(const QByteArray& text, ChannelDrop& out) {
  const QList<QByteArray> parts = text.split('_');
  if (parts.size() < 2) return false;
  bool deviceOk = false, channelOk = false;
  const qlonglong device = parts.at(0).trimmed().toLongLong(&deviceOk);
  const int channel = parts.at(1).trimmed().toInt(&channelOk);
  if (!deviceOk || !channelOk) return false;
  out.deviceId = long(device);
  out.channel = channel;
  return true;
}

bool parseWindowText(const QByteArray& text, int& window) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return false;
  window = value;
  return true;
}

}  // namespace DragFormat
