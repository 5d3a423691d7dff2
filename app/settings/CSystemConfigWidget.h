// The system configuration page (function 12): a frame for the "Basic
// Config", "Path Config" and "Tour Config" tabs, whose buttons switch on
// hover. It is a drop target for foreign drags only (CDropWidget) and has no
// behaviour of its own; each tab reloads its form when shown.
// Threads: GUI thread only.
#pragma once

#include "widgets/frames/CDropWidget.h"

class CEnterTabWidget;

class CSystemConfigWidget : public CDropWidget {
  Q_OBJECT

 public:
  enum Tab { BasicTab = 0, PathTab = 1, TourTab = 2 };

  explicit CSystemConfigWidget(QWidget* parent = nullptr);

  CEnterTabWidget* tabs() const { return m_tabs; }

 private:
  CEnterTabWidget* m_tabs;
};
