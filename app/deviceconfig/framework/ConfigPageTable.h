// The configuration pages by function: what the dialog builds for each
// function id (its factory), which record the page reads (type and size), and
// the tabs of container pages in their order. A function without a row is
// never offered by the capability panel; later pages only add rows.
//
// Rows are added once at start-up (registerConfigPages) and read on the GUI
// thread.
#pragma once

#include <QString>
#include <QVector>
#include <functional>

class QWidget;
struct DeviceConfigContext;

struct ConfigPageRow {
  enum Kind {
    Fields,  // a bound record: loaded, edited, saved
    // A bound record that is only shown: every field read-only, a save sends
    // nothing.
    ReadOnly,
    // No record round trip (a command, a test, an upgrade): the page loads
    // nothing on show; the round trip runs the check of its own it has.
    Action,
    List,      // a bound record holding a list edited by add and delete
    TestOnly,  // reached by tests only: no capability offers it
  };
  int functionId = -1;   // -1: a tab of the container containerId
  int containerId = -1;  // the container of a tab
  int tabOrder = 0;
  const char* title = nullptr;  // translated in the "CDeviceConfigWidget" context
  int type = -1;                // the record's configuration type; -1 for a container
  bool container = false;       // its tabs are the rows whose containerId is its functionId
  int size = 0;
  Kind kind = Fields;
  std::function<QWidget*(QWidget* parent)> factory;
  // A tab shown only where this holds (null: always).
  std::function<bool(const DeviceConfigContext&)> gate;
  // For a page whose fields check one another (same subnet, ports that
  // differ, a password typed twice, a lower bound under an upper one): makes
  // one consistent change of those fields on the loaded page and gives the
  // widgets it changed; the round trip changes the others field by field.
  std::function<QVector<QWidget*>(QWidget* page)> roundTripEdit;
};

// The row of a page of function functionId, built on its parent; its record
// is the page's own (kType, kSize) unless given.
template <class Page>
ConfigPageRow pageRow(int functionId, const char* title, int type = Page::kType, int size = Page::kSize) {
  ConfigPageRow row;
  row.functionId = functionId;
  row.title = title;
  row.type = type;
  row.size = size;
  row.factory = [](QWidget* parent) -> QWidget* { return new Page(parent); };
  return row;
}

// A tab of the container containerId, at order among its tabs, shown only
// where gate holds (null: always).
template <class Page>
ConfigPageRow tabRow(int containerId, int order, const char* title,
                     std::function<bool(const DeviceConfigContext&)> gate = nullptr) {
  ConfigPageRow row = pageRow<Page>(-1, title);
  row.containerId = containerId;
  row.tabOrder = order;
  row.gate = std::move(gate);
  return row;
}

// A container page of function functionId: a CConfigTabContainer holding
// the tab rows that name it.
ConfigPageRow containerRow(int functionId, const char* title,
                           ConfigPageRow::Kind kind = ConfigPageRow::Fields);

// Builds the row's page on parent: the factory's page, told its row's kind
// when it is a configuration page.
QWidget* buildConfigPage(const ConfigPageRow& row, QWidget* parent);

class ConfigPageTable {
 public:
  static ConfigPageTable& instance();

  // Adds a row; false (and nothing added) for a row without a factory, a
  // function id already present, a tab of no container, or a tab its
  // container already holds at that place under that title. A row of an id
  // no button offers (ConfigFunctionId::unoffered) is made TestOnly.
  bool add(ConfigPageRow row);
  void clear() { m_rows.clear(); }
  const ConfigPageRow* find(int functionId) const;
  bool offers(int functionId) const { return find(functionId) != nullptr; }
  // The tabs of a container in tab order.
  QVector<ConfigPageRow> tabsOf(int containerId) const;
  const QVector<ConfigPageRow>& rows() const { return m_rows; }

 private:
  bool holdsTab(const ConfigPageRow& tab) const;
  QVector<ConfigPageRow> m_rows;
};

// Fills the table with every page this library builds (once; later calls
// change nothing).
void registerConfigPages(ConfigPageTable& table);
