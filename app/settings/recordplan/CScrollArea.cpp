/*
 * Accepts drags that offer the channel format and turns a well-formed drop into
 * addDevicePlanByDrag. The format is tested on entry and again on the drop; the text is read only
 * on the drop.
 */
#include "settings/recordplan/CScrollArea.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {
// Far more than any id or channel needs; longer text is no channel.
constexpr int kMaxTextBytes = 32;
}  // namespace

CScrollArea::CScrollArea(QWidget* parent) : QScrollArea(parent) { setAcceptDrops(true); }

// "5_0" gives device 5, channel 0, while "5", "5_0_1" and "0_3" are refused. Either output may be
// null, and on failure neither is written.
bool CScrollArea::parseChannel(const QByteArray& text, int* deviceId, int* channel) {
  if (text.isEmpty() || text.size() > kMaxTextBytes) return false;
  const QList<QByteArray> parts = text.split('_');
  if (parts.size() != 2) return false;
  bool deviceOk = false;
  bool channelOk = false;
  const int device = parts[0].toInt(&deviceOk);
  const int ch = parts[1].toInt(&channelOk);
  if (!deviceOk || !channelOk || device <= 0 || ch < 0) return false;
  if (deviceId) *deviceId = device;
  if (channel) *channel = ch;
  return true;
}

void CScrollArea::dragEnterEvent(QDragEnterEvent* event) {
  QScrollArea::dragEnterEvent(event);
  if (!event->mimeData() || !event->mimeData()->hasFormat(QLatin1String(kFormat))) return;
  event->setDropAction(Qt::MoveAction);
  event->accept();
}

void CScrollArea::dropEvent(QDropEvent* event) {
  const QMimeData* data = event->mimeData();
  if (!data || !data->hasFormat(QLatin1String(kFormat))) {
    event->ignore();
    return;
  }
  int deviceId = 0;
  int channel = 0;
  if (!parseChannel(data->data(QLatin1String(kFormat)), &deviceId, &channel)) {
    event->ignore();
    return;
  }
  emit addDevicePlanByDrag(deviceId, channel);
  // The source is told that no action took place, so one that removes its data after a move keeps
  // it.
  event->setDropAction(Qt::IgnoreAction);
  event->accept();
}
