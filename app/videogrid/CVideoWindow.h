// One page of the video grid: an ordered list of windows (owned by the grid),
// of which the first N are shown in the fixed arrangement for N
// (GridPlacement), and one of them can be enlarged to the whole page and back.
// The page decides nothing about video. GUI thread only.
#pragma once

#include <QFrame>
#include <QList>

class CVideoWidget;
class QGridLayout;

class CVideoWindow : public QFrame {
  Q_OBJECT

 public:
  // The page's show modes.
  enum ShowMode { ShowGrid = 0, ShowSingle = 1, ShowEnlarged = 2 };

  explicit CVideoWindow(QWidget* parent);
  ~CVideoWindow() override;

  // Appends a window unless the page holds it already.
  void addWindow(CVideoWidget* window);
  int windowCount() const { return int(m_windows.size()); }
  int showCount() const { return m_showCount; }
  int showMode() const { return m_showMode; }
  CVideoWidget* window(int index) const { return m_windows.value(index); }
  QGridLayout* gridLayout() const { return m_gridLayout; }

  // --- virtual operations, in this order ---
  // Lays the shown windows out again (rebuildLayout(true)).
  virtual void updateLayout();
  // The layout pass; with install false the new layout is built but not set
  // on the page.
  virtual void rebuildLayout(bool install);

 public slots:
  // How many windows to show (capped by the windows held); a new count sets
  // the mode to single (1) or grid, the same count keeps the mode. Lays
  // nothing out: the grid calls updateLayout next.
  void SetShowWndNum(int nNum);
  // Double click: grid -> that window alone, alone -> grid; nothing while
  // exactly one window is shown.
  void changeShowMode(void* hWnd);

 private:
  int m_showCount = 0;
  QList<CVideoWidget*> m_windows;
  int m_showMode = ShowGrid;
  QGridLayout* m_gridLayout = nullptr;
};
