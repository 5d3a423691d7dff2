#include "MyMimeData.h"

#include "MapDocument.h"

bool MyMimeData::hasFormat(const QString& mimeType) const {
  if (mimeType == QLatin1String("mydata") || mimeType == QLatin1String(kPointIdFormat)) return true;
  return QMimeData::hasFormat(mimeType);
}

QString MyMimeData::pointId(const QMimeData* data) {
  if (!data || !data->formats().contains(QLatin1String(kPointIdFormat))) return QString();
  // Any application may drop here: the bytes are read as a point id only.
  const QByteArray bytes = data->data(QLatin1String(kPointIdFormat));
  if (bytes.isEmpty() || bytes.size() > kMaxPointIdBytes) return QString();
  const QString id = QString::fromLatin1(bytes);
  int device = 0;
  int channel = 0;
  if (!MapDocument::splitPointId(id, device, channel)) return QString();
  return MapDocument::pointId(device, channel);
}
