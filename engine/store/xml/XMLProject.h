// One project of a monitor scheme: a named list of task items, each naming
// a task and when it begins and ends.
//
// Threads: none of its own; the scheme's owner guards every use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "store/xml/MonitorSchemeRecords.h"

class XMLProject {
 public:
  static constexpr size_t kNameBytes = 63;

  explicit XMLProject(const std::string& name = {});

  const std::string& name() const { return m_name; }
  const std::vector<XMLItemTask>& items() const { return m_items; }

  XMLItemTask& addItem(int32_t taskId, uint32_t beginTime, uint32_t endTime);
  bool hasItem(int32_t taskId, uint32_t beginTime) const { return findItem(taskId, beginTime) != nullptr; }
  const XMLItemTask* findItem(int32_t taskId, uint32_t beginTime) const;
  // Removes the first item of that task and begin: 0, or -1.
  int removeItem(int32_t taskId, uint32_t beginTime);
  // Removes every item of the task; 0.
  int removeItemsOfTask(int32_t taskId);
  void clearItems();
  const XMLItemTask* firstItem();
  const XMLItemTask* nextItem();
  // Takes the other's name and appends copies of its items after its own:
  // 0, or -1 for none.
  int copyFrom(const XMLProject* other);
  std::unique_ptr<XMLProject> clone() const { return std::make_unique<XMLProject>(*this); }

  bool operator==(const XMLProject& other) const {
    return m_name == other.m_name && m_items == other.m_items;
  }

 private:
  std::string m_name;
  std::vector<XMLItemTask> m_items;
  size_t m_cursor = 0;
};
