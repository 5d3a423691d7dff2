// The home page (page id 0): three groups of function buttons, "General
// Functions", "Config Manager" and "Extensions". offerFunctions() fills them
// from the page registry: a function is offered only when its page is
// registered (so a function whose page is not built yet has no button), with
// the registry's title as its label. A click asks the registry for the page
// (requestPage); the main window listens there and opens it after the rights
// check.
// The live-view button stands for "any free live view": it takes a free
// live-view slot from the allocator the shell installs (the page manager's),
// and opens live view slot + 2, or the last live view when none is free.
// GUI thread only; the page owns its panels.
#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "widgets/frames/CDropWidget.h"

class CButtonPanel;
class PageRegistry;

class CHomeWidget : public CDropWidget {
  Q_OBJECT

 public:
  enum Group { GeneralFunctions = 0, ConfigManager = 1, Extensions = 2, GroupCount = 3 };
  // The size of a function button before the skin's picture tells another.
  static constexpr int kButtonWidth = 140;
  static constexpr int kButtonHeight = 100;
  // Each function's pictures are named after it: "home_Monitor", "home_Logs" ...
  static constexpr const char* kButtonImagePrefix = "home_";

  explicit CHomeWidget(QWidget* parent = nullptr);

  // Adds a button to a group (another group adds nothing); its size is the
  // skin picture's, scaled by the interface scale. Returns -1.
  int addFunction(int group, const QString& text, const QString& tip, const QIcon& icon, int id,
                  const QString& imageName);
  // Adds a button for every function of the home page's table whose page the
  // registry holds, and asks that registry for the pages chosen later. Call
  // once, after every page library has registered. Until then choices go to
  // the program's registry.
  void offerFunctions(PageRegistry& registry);

  // Takes a free live-view slot (0-3) and marks it used, or -1 when none is
  // free. Without an allocator no slot is ever free.
  void setLiveViewAllocator(std::function<int()> allocate) { m_allocateLiveView = std::move(allocate); }

  CButtonPanel* panel(int group) const;

 signals:
  // The function chosen on the home page (live views resolved to their id).
  void selectedFuction(int id);

 public slots:
  void onFuctionSelected(int id);

 private:
  std::array<CButtonPanel*, GroupCount> m_panels{};
  std::function<int()> m_allocateLiveView;
  PageRegistry* m_registry = nullptr;
};
