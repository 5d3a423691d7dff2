#include "tessel/PtzListJson.h"

#include <algorithm>
#include <string>

#include "tessel/DeviceReply.h"

namespace tessel {

namespace {

using kelmbase::JsonReader;

// A second "Ret" the device uses for a list answered from its cache.
constexpr int32_t kRetCached = 607;
// The list's name is at most this long.
constexpr size_t kMaxListName = 31;

int32_t readPresets(const JsonReader& root, const JsonReader& list, PtzPresetList& r) {
  const size_t n = std::min<size_t>(list.size(), PTZ_PRESETS);
  r.count = int32_t(n);
  for (size_t i = 0; i < n && root.ok(); ++i) {
    const int32_t id = list.objectAt(i).getInt("Id", 0);
    if (root.ok()) r.presets[i] = id;
  }
  return root.ok() ? kConverted : kMalformed;
}

int32_t readTours(const JsonReader& root, const JsonReader& list, PtzTourList& r) {
  const size_t t = std::min<size_t>(list.size(), PTZ_TOURS);
  r.count = int32_t(t);
  for (size_t j = 0; j < t && root.ok(); ++j) {
    const JsonReader tour = list.objectAt(j);
    PtzTour& entry = r.tours[j];
    const int32_t id = tour.getInt("Id", 0);
    const JsonReader points = tour.array("Tour");
    if (!root.ok()) break;
    entry.tourNumber = id;
    const size_t p = std::min<size_t>(points.size(), PTZ_TOUR_POINTS);
    entry.pointCount = int32_t(p);
    for (size_t k = 0; k < p && root.ok(); ++k) {
      const JsonReader point = points.objectAt(k);
      const int32_t preset = point.getInt("Id", 0);
      const int32_t stay = point.getInt("Time", 0);
      if (root.ok()) entry.points[k] = {preset, stay};
    }
  }
  return root.ok() ? kConverted : kMalformed;
}

}  // namespace

int32_t readPtzList(std::string_view text, void* record, size_t recordSize) {
  const DeviceReply reply(text);
  const int32_t ret = reply.ret();
  if (!reply.parsed() || (ret != kRetOk && ret != kRetCached) || !record) return kMalformed;
  const std::string name = reply.name();
  if (name.size() > kMaxListName) return kMalformed;
  const JsonReader& root = reply.reader();
  const JsonReader list = root.requireArray(name.c_str());
  if (!root.ok()) return kMalformed;
  if (name == kPtzPresetName && recordSize >= sizeof(PtzPresetList))
    return readPresets(root, list, *static_cast<PtzPresetList*>(record));
  if (name == kPtzTourName && recordSize >= sizeof(PtzTourList))
    return readTours(root, list, *static_cast<PtzTourList*>(record));
  return kMalformed;
}

int32_t ptzTourPointCount(const PtzTour& tour) {
  return std::clamp<int32_t>(tour.pointCount, 0, PTZ_TOUR_POINTS);
}

}  // namespace tessel
