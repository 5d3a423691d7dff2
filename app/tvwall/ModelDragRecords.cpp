/*
 * Turns the data of an item view's drag into role maps and back; decode reads the layout that
 * encode writes.
 */
#include "tvwall/ModelDragRecords.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

#include "widgets/frames/DragFormats.h"

namespace ModelDragRecords {

bool hasRecords(const QMimeData* data) {
  return data && data->hasFormat(QLatin1String(DragFormat::kItemList));
}

QList<Roles> decode(const QMimeData* data) {
  QList<Roles> records;
  if (!hasRecords(data)) return records;
  QByteArray bytes = data->data(QLatin1String(DragFormat::kItemList));
  QDataStream stream(&bytes, QIODevice::ReadOnly);
  while (!stream.atEnd()) {
    // The limit is tested before each read: 4096 records pass, a further one empties the result.
    if (records.size() >= kMaxRecords) return {};
    int row = 0;
    int column = 0;
    Roles roles;
    // Row and column are read only to move the stream on to the roles.
    stream >> row >> column >> roles;
    if (stream.status() != QDataStream::Ok) return {};
    records << roles;
  }
  return records;
}

QByteArray encode(const QList<Roles>& records) {
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  int row = 0;
  // Rows count up from 0 and the column is always 0.
  for (const Roles& roles : records) stream << row++ << 0 << roles;
  return bytes;
}

}  // namespace ModelDragRecords
