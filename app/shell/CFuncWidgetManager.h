// The process-wide owner of the function pages: whoever wants a page asks it
// by page id and gets the one instance of that page, made on first request by
// the page's library through the page registry (an id that no library
// registered gives nullptr, so its function is simply not offered). It also
// answers whether the logged-in user may use a function, keeps the flags of
// the four live-view pages, and shows the tray icon with its menu where the
// desktop has a tray (nothing breaks where it has none). It owns the one LAN
// search thread the pages share.
//
// Ownership: pages that the main window puts into its page stack are deleted
// with the main window; pages without a parent (floating windows, dialogs)
// are deleted by deleteParentlessPages, or at the latest by UnInstance.
// Threads: GUI thread only.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <array>
#include <map>

class CSearchDeviceThread;
class QAction;
class QMenu;
class QWidget;
class PageRegistry;

class CFuncWidgetManager : public QObject {
  Q_OBJECT

 public:
  static constexpr int kLiveViewSlots = 4;

  static CFuncWidgetManager* Instance();
  // The manager if one exists; never creates one.
  static CFuncWidgetManager* existing();
  static void UnInstance();

  // registry: where pages come from (the program's registry by default).
  explicit CFuncWidgetManager(PageRegistry* registry = nullptr, QObject* parent = nullptr);
  ~CFuncWidgetManager() override;

  // The page of an id, made once; nullptr for an id no library registered.
  QWidget* widget(int id);
  // The page if it was made already.
  QWidget* existingWidget(int id) const;
  // Whether the function's page is a window of its own (its own title strip
  // and close button), never a tab's page: in a tab its close button would
  // only hide it and leave the tab blank.
  static bool opensAsWindow(int id);
  // Whether the function's page, registered by a library, is shown as a
  // tab's page when asked for.
  bool opensInATab(int id) const;
  // The title the page's library registered.
  QString title(int id) const;
  // Shows the page of an id as its own window, raised and active; the same
  // window each time. nullptr for an id no library registered.
  QWidget* showWindow(int id);
  // Whether the function of an id is offered (its page is registered).
  bool isOffered(int id) const;
  // Whether the logged-in user may use the function.
  bool hasPower(int id) const;

  // Live-view slots (slot i is page id i + 2).
  int allocMonitorPage(int kind);
  void releaseMonitorPage(int id);
  void setMonitorPageUsed(int slot, bool used);
  bool isMonitorPageUsed(int slot) const;

  // The shared LAN search thread, made on first use.
  CSearchDeviceThread* searchDeviceThread();
  // Starts a LAN search of timeoutMs with the result tag (the main window
  // asks one at its creation, the device pages later); a search under way
  // is left to finish. Returns 1.
  int startSearchDevice(int timeoutMs, int tag);
  // Waits for a running search (at most its time-out); true when none runs.
  // Shut-down calls it before the engine stops.
  bool joinSearchDevice();

  int addWidget(QWidget* window);
  int hidePopups();
  int deleteWidgets();
  // Deletes the pages nobody adopted (floating windows, dialogs). The
  // shut-down calls it while the facade still runs: such a page gives its
  // play windows back to the engine as it goes.
  void deleteParentlessPages();

  QSystemTrayIcon* trayIcon() const { return m_tray; }
  QMenu* trayMenu() const { return m_trayMenu; }
  QAction* alarmTipAction() const { return m_alarmTipAction; }

 signals:
  void setAlarmTipWidget();
  void closeAllWidget();
  void activated(QSystemTrayIcon::ActivationReason reason);

 public slots:
  void onSetActionText(const QString& text);

 private:
  void createTray();

  PageRegistry& m_registry;
  std::map<int, QPointer<QWidget>> m_pages;
  std::array<bool, kLiveViewSlots> m_liveSlots{};
  QList<QPointer<QWidget>> m_windows;
  QSystemTrayIcon* m_tray = nullptr;
  QMenu* m_trayMenu = nullptr;
  QAction* m_alarmTipAction = nullptr;
  CSearchDeviceThread* m_searchThread = nullptr;
};
