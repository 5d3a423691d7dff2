// The services the live-view facade uses beside the bus, the engine core and
// the data centre, handed to it at construction. Each may be null: the
// facade then does without it (no tour, no index entry, no plan preview, no
// picture values) and says so in its log.
#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

class CMonitorHandle;

#include "facade/IRecordFileIndex.h"
#include "facade/IRecordPlanSlots.h"
#include "facade/ITourRunner.h"
#include "facade/IWindowMedia.h"

struct MonitorServices {
  std::unique_ptr<ITourRunner> tourRunner;
  // Makes the facade's tour runner at its construction when tourRunner is
  // empty (the runner drives the facade it belongs to).
  std::function<std::unique_ptr<ITourRunner>(CMonitorHandle&)> makeTourRunner;
  std::unique_ptr<IRecordFileIndex> recordIndex;
  std::unique_ptr<IRecordPlanSlots> planSlots;
  std::unique_ptr<IWindowMedia> media;
  // Local time for the default snapshot names; the system clock when empty.
  std::function<QDateTime()> clock;
};
