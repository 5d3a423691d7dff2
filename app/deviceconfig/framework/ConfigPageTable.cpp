#include "ConfigPageTable.h"

#include <algorithm>

#include "CConfigPageBase.h"
#include "CConfigTabContainer.h"
#include "ConfigFunctionId.h"

ConfigPageTable& ConfigPageTable::instance() {
  static ConfigPageTable table;
  return table;
}

bool ConfigPageTable::add(ConfigPageRow row) {
  if (!row.factory) return false;
  if (row.functionId >= 0 && find(row.functionId)) return false;
  if (row.functionId < 0 && row.containerId < 0) return false;
  // A tab is known by its container, place and title: registering the pages
  // again must not give a container each of its tabs twice.
  if (row.functionId < 0 && holdsTab(row)) return false;
  if (ConfigFunctionId::unoffered(row.functionId)) row.kind = ConfigPageRow::TestOnly;
  m_rows.append(std::move(row));
  return true;
}

bool ConfigPageTable::holdsTab(const ConfigPageRow& tab) const {
  const QLatin1String title(tab.title ? tab.title : "");
  for (const ConfigPageRow& row : m_rows) {
    if (row.functionId < 0 && row.containerId == tab.containerId && row.tabOrder == tab.tabOrder &&
        QLatin1String(row.title ? row.title : "") == title)
      return true;
  }
  return false;
}

const ConfigPageRow* ConfigPageTable::find(int functionId) const {
  if (functionId < 0) return nullptr;
  for (const ConfigPageRow& row : m_rows) {
    if (row.functionId == functionId) return &row;
  }
  return nullptr;
}

QVector<ConfigPageRow> ConfigPageTable::tabsOf(int containerId) const {
  QVector<ConfigPageRow> tabs;
  for (const ConfigPageRow& row : m_rows) {
    if (row.functionId < 0 && row.containerId == containerId) tabs.append(row);
  }
  std::stable_sort(tabs.begin(), tabs.end(),
                   [](const ConfigPageRow& a, const ConfigPageRow& b) { return a.tabOrder < b.tabOrder; });
  return tabs;
}

QWidget* buildConfigPage(const ConfigPageRow& row, QWidget* parent) {
  QWidget* page = row.factory ? row.factory(parent) : nullptr;
  if (auto* configPage = qobject_cast<CConfigPageBase*>(page)) configPage->setRowKind(row.kind);
  return page;
}

ConfigPageRow containerRow(int functionId, const char* title, ConfigPageRow::Kind kind) {
  ConfigPageRow row;
  row.functionId = functionId;
  row.title = title;
  row.kind = kind;
  row.container = true;
  row.factory = [functionId](QWidget* parent) -> QWidget* {
    return new CConfigTabContainer(functionId, parent);
  };
  return row;
}
