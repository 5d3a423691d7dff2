/*
 * Keeps a project's items in the order they were added, with one walk cursor that firstItem and
 * nextItem share. The cursor is the index of the item to return next, so removals have to correct
 * it. Pointers to items end when the vector grows or loses an item.
 */
#include "store/xml/XMLProject.h"

#include <algorithm>

#include "store/xml/XmlFields.h"

XMLProject::XMLProject(const std::string& name) : m_name(xmlfields::cutUtf8(name, kNameBytes)) {}

XMLItemTask& XMLProject::addItem(int32_t taskId, uint32_t beginTime, uint32_t endTime) {
  m_items.push_back({taskId, beginTime, endTime});
  return m_items.back();
}

const XMLItemTask* XMLProject::findItem(int32_t taskId, uint32_t beginTime) const {
  for (const XMLItemTask& item : m_items)
    if (item.taskId == taskId && item.beginTime == beginTime) return &item;
  return nullptr;
}

int XMLProject::removeItem(int32_t taskId, uint32_t beginTime) {
  for (size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].taskId != taskId || m_items[i].beginTime != beginTime) continue;
    m_items.erase(m_items.begin() + std::ptrdiff_t(i));
    // With the cursor at 3 and item 1 erased, the item due next moves from 3 to 2.
    if (m_cursor > i) --m_cursor;
    return 0;
  }
  return -1;
}

int XMLProject::removeItemsOfTask(int32_t taskId) {
  std::erase_if(m_items, [taskId](const XMLItemTask& item) { return item.taskId == taskId; });
  m_cursor = std::min(m_cursor, m_items.size());
  return 0;
}

void XMLProject::clearItems() {
  m_items.clear();
  m_cursor = 0;
}

const XMLItemTask* XMLProject::firstItem() {
  m_cursor = 0;
  return nextItem();
}

const XMLItemTask* XMLProject::nextItem() {
  return m_cursor < m_items.size() ? &m_items[m_cursor++] : nullptr;
}

int XMLProject::copyFrom(const XMLProject* other) {
  if (!other) return -1;
  // A vector's own range may not be inserted into itself; through this copy, copying a project
  // onto itself doubles its items.
  const std::vector<XMLItemTask> items = other->m_items;  // the other may be this project
  m_name = other->m_name;
  m_items.insert(m_items.end(), items.begin(), items.end());
  return 0;
}
