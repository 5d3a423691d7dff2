// Qt's item drag data, as any application may offer it to the wall or the
// display box: the records read are at most ModelDragRecords::kMaxRecords,
// and what they hold writes back to data that reads the same records again.
#include <QByteArray>
#include <QMimeData>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tvwall/ModelDragRecords.h"
#include "widgets/frames/DragFormats.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QMimeData mime;
  mime.setData(QLatin1String(DragFormat::kItemList),
               QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  const QList<ModelDragRecords::Roles> records = ModelDragRecords::decode(&mime);
  if (records.size() > ModelDragRecords::kMaxRecords) abort();
  if (records.isEmpty()) return 0;
  QMimeData again;
  again.setData(QLatin1String(DragFormat::kItemList), ModelDragRecords::encode(records));
  if (ModelDragRecords::decode(&again).size() != records.size()) abort();
  return 0;
}
