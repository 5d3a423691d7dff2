// Plain records of the monitor-scheme store (XMLMonitorScheme), copied by
// value.
#pragma once

#include <cstdint>
#include <memory>

// One device channel shown by a scheme window.
struct XMLChannel {
  int32_t id = 0;   // device id
  int32_t no = -1;  // channel number
  int32_t subStream = 0;
  int32_t timeSpan = 0;
  int32_t presetPos = -1;

  std::unique_ptr<XMLChannel> clone() const { return std::make_unique<XMLChannel>(*this); }
  bool operator==(const XMLChannel&) const = default;
};

// One item of a project: a task and when it begins and ends.
struct XMLItemTask {
  int32_t taskId = 0;
  uint32_t beginTime = 0;
  uint32_t endTime = 0;

  std::unique_ptr<XMLItemTask> clone() const { return std::make_unique<XMLItemTask>(*this); }
  bool operator==(const XMLItemTask&) const = default;
};
