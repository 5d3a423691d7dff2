/*
 * Applies PTZ commands to a small model of each channel and renders it as JSON. apply() is the
 * only writer; the three readers build their own documents under the same mutex, so a result stays
 * valid while commands keep coming. Preset and tour lists come out in ascending number, whatever
 * the order of the commands, while the stops of a tour keep the order they were added in.
 */
#include "PtzState.h"

#include <algorithm>
#include <string>

#include "vornet/KestoCommands.h"

namespace devicesim {

void PtzState::apply(int channel, int command, int p1, int p2, int p3) {
  std::lock_guard lock(m_mutex);
  // The first command creates the channel, even one the switch ignores, and snapshot() then shows
  // it with touring and at both -1.
  Channel& c = m_channels[channel];
  switch (command) {
    case KESTO_PTZ_PRESET_SET: c.presets.insert(p1); break;
    case KESTO_PTZ_PRESET_CLEAR:
      c.presets.erase(p1);
      // A cleared preset also leaves the channel's tours: clearing 3 turns [[1,5],[3,10],[3,4]]
      // into [[1,5]].
      for (auto& [tour, points] : c.tours)
        std::erase_if(points, [&](const std::pair<int, int>& p) { return p.first == p1; });
      break;
    case KESTO_PTZ_PRESET_GOTO: c.at = p1; break;
    // Here p1 is the tour, p2 the preset and p3 the dwell time. Repeats are kept, so a tour may
    // visit a preset twice.
    case KESTO_PTZ_TOUR_ADD: c.tours[p1].emplace_back(p2, p3); break;
    case KESTO_PTZ_TOUR_REMOVE: {
      auto& points = c.tours[p1];
      // Removes the first match only: taking 2 out of [[2,5],[4,5],[2,8]] leaves [[4,5],[2,8]].
      auto it = std::find_if(points.begin(), points.end(), [&](const auto& p) { return p.first == p2; });
      if (it != points.end()) points.erase(it);
      break;
    }
    case KESTO_PTZ_TOUR_CLEAR: c.tours.erase(p1); break;
    case KESTO_PTZ_TOUR_START: c.touring = p1; break;
    case KESTO_PTZ_TOUR_STOP:
      // Stopping a tour other than the running one changes nothing.
      if (c.touring == p1) c.touring = -1;
      break;
    default: break;
  }
}

Json::Value PtzState::snapshot() const {
  std::lock_guard lock(m_mutex);
  Json::Value all(Json::objectValue);
  for (const auto& [channel, c] : m_channels) {
    Json::Value v(Json::objectValue);
    Json::Value presets(Json::arrayValue);
    for (int p : c.presets) presets.append(p);
    v["presets"] = presets;
    Json::Value tours(Json::objectValue);
    for (const auto& [tour, points] : c.tours) {
      Json::Value list(Json::arrayValue);
      for (const auto& [preset, dwell] : points) {
        Json::Value point(Json::arrayValue);
        point.append(preset);
        point.append(dwell);
        list.append(point);
      }
      tours[std::to_string(tour)] = list;
    }
    v["tours"] = tours;
    v["touring"] = c.touring;
    v["at"] = c.at;
    all[std::to_string(channel)] = v;
  }
  return all;
}

Json::Value PtzState::presetDocument(int channel) const {
  std::lock_guard lock(m_mutex);
  Json::Value list(Json::arrayValue);
  // find() keeps a query from creating the channel; an unknown one answers with an empty list.
  const auto found = m_channels.find(channel);
  if (found == m_channels.end()) return list;
  for (int p : found->second.presets) {
    Json::Value entry(Json::objectValue);
    entry["Id"] = p;
    list.append(entry);
  }
  return list;
}

Json::Value PtzState::tourDocument(int channel) const {
  std::lock_guard lock(m_mutex);
  Json::Value list(Json::arrayValue);
  const auto found = m_channels.find(channel);
  if (found == m_channels.end()) return list;
  for (const auto& [tour, points] : found->second.tours) {
    Json::Value entry(Json::objectValue);
    entry["Id"] = tour;
    Json::Value stops(Json::arrayValue);
    for (const auto& [preset, dwell] : points) {
      Json::Value point(Json::objectValue);
      point["Id"] = preset;
      point["Time"] = dwell;
      stops.append(point);
    }
    entry["Tour"] = stops;
    list.append(entry);
  }
  return list;
}

}  // namespace devicesim
