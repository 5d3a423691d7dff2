/*
 * Arranges a page's windows in a grid and switches which of them are visible. SetShowWndNum only
 * records the count and mode; rebuildLayout then builds a fresh QGridLayout from the cells of
 * GridPlacement. changeShowMode leaves that layout alone and works through visibility, because
 * QGridLayout gives hidden widgets no room.
 */
#include "CVideoWindow.h"

#include <QGridLayout>

#include "CVideoWidget.h"
#include "GridPlacement.h"

CVideoWindow::CVideoWindow(QWidget* parent) : QFrame(parent) {}

CVideoWindow::~CVideoWindow() {
  // A layout built without being installed has no owner.
  if (m_gridLayout && !m_gridLayout->parent()) delete m_gridLayout;
}

void CVideoWindow::addWindow(CVideoWidget* window) {
  if (window && !m_windows.contains(window)) m_windows.append(window);
}

void CVideoWindow::SetShowWndNum(int nNum) {
  const int n = qMin(nNum, windowCount());
  if (n == m_showCount) return;
  m_showCount = n;
  m_showMode = n == 1 ? ShowSingle : ShowGrid;
}

void CVideoWindow::updateLayout() { rebuildLayout(true); }

void CVideoWindow::rebuildLayout(bool install) {
  // Hiding the page for the pass spares a repaint per moved window.
  const bool wasVisible = isVisible();
  if (wasVisible) hide();
  // The old layout has to go first, because QWidget::setLayout refuses a second one. Deleting a
  // layout leaves its widgets alive.
  delete m_gridLayout;
  m_gridLayout = nullptr;
  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  const int shown = qMax(0, m_showCount);
  const QVector<GridCell> cells = GridPlacement::cells(shown);
  for (int i = 0; i < cells.size() && i < m_windows.size(); ++i) {
    const GridCell& c = cells.at(i);
    grid->addWidget(m_windows.at(i), c.row, c.column, c.rowSpan, c.columnSpan);
  }
  // Windows beyond the count get no cell in the new layout, so they must be hidden or they would
  // overlap the others.
  for (int i = 0; i < m_windows.size(); ++i) m_windows.at(i)->setVisible(i < shown);
  if (install) setLayout(grid);
  m_gridLayout = grid;
  if (wasVisible) show();
}

void CVideoWindow::changeShowMode(void* hWnd) {
  if (m_showMode == ShowSingle) return;
  const bool wasVisible = isVisible();
  if (wasVisible) hide();
  if (m_showMode == ShowGrid) {
    for (CVideoWidget* w : m_windows) w->setVisible(w->handle() == hWnd);
    m_showMode = ShowEnlarged;
  } else {
    const int shown = qMax(1, m_showCount);
    for (int i = 0; i < m_windows.size(); ++i) m_windows.at(i)->setVisible(i < shown);
    m_showMode = ShowGrid;
  }
  if (wasVisible) show();
}
