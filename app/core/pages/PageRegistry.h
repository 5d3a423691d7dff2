// The program's function pages by id. Each page library registers, once at
// start-up, a factory for every page it builds with the page's title and the
// user right it needs; the shell asks which pages exist (a function whose
// page is not registered is not offered), checks the right and has the page
// made. A page that wants another function shown asks through requestPage;
// the main window listens to pageRequested.
//
// Device tools are the other pages' dialogs that act on one device (network
// diagnosis, the device's configuration page): the library that builds a tool
// registers an opener here, and the device menus offer the tool only while
// one is registered, so the live view and the tree link neither library.
//
// Ownership: the registry owns the factories, never the pages: a factory
// hands its new page (no parent) to the caller of create.
// Threads: GUI thread only (registration at start-up, then look-ups).
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <optional>

#include "core/pages/FunctionPageId.h"

class QWidget;

class PageRegistry : public QObject {
  Q_OBJECT

 public:
  using Factory = std::function<QWidget*()>;
  // Opens a device tool for one device; parent is the page that asks (the
  // tool may ignore it). Runs on the GUI thread and may run a modal dialog.
  using DeviceToolOpener = std::function<void(QWidget* parent, int deviceId)>;

  struct PageInfo {
    int id = -1;
    // The translated title (tab text, menu entry).
    QString title;
    // UserRight bit the page needs, or UserRight::None.
    int right = UserRight::None;
  };

  // The program's registry.
  static PageRegistry& instance();

  PageRegistry() = default;

  // Registers a page; false (and nothing changes) for a negative id, an id
  // already registered or an empty factory.
  bool registerPage(int id, const QString& title, int right, Factory factory);
  // Registers with the right the page id needs (UserRight::forPage).
  bool registerPage(int id, const QString& title, Factory factory) {
    return registerPage(id, title, UserRight::forPage(id), std::move(factory));
  }
  // Forgets a page (tests and a library that withdraws one).
  void unregisterPage(int id);
  void clear();

  bool contains(int id) const { return m_pages.count(id) != 0; }
  std::optional<PageInfo> info(int id) const;
  // Registered ids, ascending.
  QList<int> ids() const;
  // A new page from the id's factory, or nullptr for an unknown id (or a
  // factory that made none). The caller owns it.
  QWidget* create(int id) const;

  // Registers the opener of a device tool (DeviceToolId); false (and nothing
  // changes) for a negative id, an id registered already or an empty opener.
  bool registerDeviceTool(int tool, DeviceToolOpener opener);
  void unregisterDeviceTool(int tool);
  bool hasDeviceTool(int tool) const { return m_tools.count(tool) != 0; }
  // Opens the tool for the device; false when no opener is registered or the
  // device id is not a device's (below 1).
  bool openDeviceTool(int tool, QWidget* parent, int deviceId) const;

  // Asks the shell to show a function; any page may call it.
  void requestPage(int id) { emit pageRequested(id); }

 signals:
  void pageRequested(int id);

 private:
  struct Entry {
    PageInfo info;
    Factory factory;
  };
  std::map<int, Entry> m_pages;
  std::map<int, DeviceToolOpener> m_tools;
};
