// The map file read from arbitrary bytes: every position read stays inside
// the coordinate range, a new map id is one no map holds yet, and what the
// document writes back parses again.
#include <QByteArray>
#include <QPoint>
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "emap/MapDocument.h"

namespace {

void walk(tinyxml2::XMLElement* parent, QSet<QString>& ids, int depth) {
  if (depth > 64) return;
  for (auto* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
    const QPoint pos = MapDocument::readPos(e);
    if (pos.x() < 0 || pos.y() < 0 || uint(pos.x()) > MapDocument::kMaxCoordinate ||
        uint(pos.y()) > MapDocument::kMaxCoordinate)
      abort();
    int device = -1;
    int channel = -1;
    if (MapDocument::splitPointId(MapDocument::id(e), device, channel) && (device < 0 || channel < 0))
      abort();
    if (qstrcmp(e->Name(), "Map") == 0) {
      const QString id = MapDocument::id(e);
      if (!id.isNull()) ids.insert(id);
      walk(e, ids, depth + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MapDocument doc;
  if (doc.parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))) !=
      MapDocument::OpenStatus::Ok) {
    if (!doc.isDamaged() || doc.root() || doc.save()) abort();
    return 0;
  }
  QSet<QString> ids;
  if (auto* maps = doc.maps()) walk(maps, ids, 0);
  const QString fresh = doc.takeNextMapId();
  if (!fresh.isEmpty() && ids.contains(fresh)) abort();
  MapDocument again;
  if (again.parse(doc.toBytes()) != MapDocument::OpenStatus::Ok) abort();
  return 0;
}
