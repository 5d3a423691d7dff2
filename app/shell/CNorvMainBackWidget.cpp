#include "shell/CNorvMainBackWidget.h"

#include <QMouseEvent>

#include "core/settings/CMainIni.h"

CNorvMainBackWidget::CNorvMainBackWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_minimum(CMainIni::minimumWindowSize()) {
  setMouseTracking(true);
}

CNorvMainBackWidget::~CNorvMainBackWidget() { CMainIni::setWindowSize(size()); }

int CNorvMainBackWidget::regionAt(const QPoint& p) const {
  const int w = width();
  const int h = height();
  auto in = [&p](int x, int y, int rw, int rh) {
    return x <= p.x() && p.x() <= x + rw && y <= p.y() && p.y() <= y + rh;
  };
  if (in(w - kBorder, h - kBorder, kBorder, kBorder)) return BottomRight;
  if (in(w - kBorder, 0, kBorder, kBorder)) return TopRight;
  if (in(0, h - kBorder, kBorder, kBorder)) return BottomLeft;
  if (in(0, 0, kBorder, kBorder)) return TopLeft;
  if (in(kBorder, h - kBorder, w - 2 * kBorder, kBorder)) return BottomEdge;
  if (in(kBorder, 0, w - 2 * kBorder, kBorder)) return TopEdge;
  if (in(w - kBorder, kBorder, kBorder, h - 2 * kBorder)) return RightEdge;
  if (in(0, kBorder, kBorder, h - 2 * kBorder)) return LeftEdge;
  return None;
}

void CNorvMainBackWidget::setRegionCursor(int region) {
  switch (region) {
    case LeftEdge:
    case RightEdge: setCursor(Qt::SizeHorCursor); break;
    case TopEdge:
    case BottomEdge: setCursor(Qt::SizeVerCursor); break;
    case TopLeft:
    case BottomRight: setCursor(Qt::SizeFDiagCursor); break;
    case BottomLeft:
    case TopRight: setCursor(Qt::SizeBDiagCursor); break;
    default: setCursor(Qt::ArrowCursor); break;
  }
}

void CNorvMainBackWidget::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging && m_region > None) {
    m_current = event->globalPosition().toPoint();
    dragStep();
  } else {
    m_region = regionAt(event->position().toPoint());
    setRegionCursor(m_region);
  }
  QWidget::mouseMoveEvent(event);
}

void CNorvMainBackWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_last = event->globalPosition().toPoint();
    if (regionAt(event->position().toPoint()) != None) {
      m_dragging = true;
      m_current = QPoint();
      m_pressGeometry = geometry();
    }
  }
  QWidget::mousePressEvent(event);
}

void CNorvMainBackWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && m_dragging && m_region > None) {
    m_current = QPoint();
    m_last = QPoint();
    m_pressGeometry = QRect();
    m_dragging = false;
    m_region = regionAt(event->position().toPoint());
    setRegionCursor(m_region);
  }
  QWidget::mouseReleaseEvent(event);
}

void CNorvMainBackWidget::dragStep() {
  const int dx = m_current.x() - m_last.x();
  const int dy = m_current.y() - m_last.y();
  QRect& g = m_pressGeometry;
  switch (m_region) {
    case LeftEdge:
      // The left edge stops where the width would reach the minimum.
      if (m_minimum.width() >= g.width() - dx) return;
      g.setLeft(g.left() + dx);
      break;
    case RightEdge: g.setWidth(g.width() + dx); break;
    case BottomEdge: g.setHeight(g.height() + dy); break;
    case BottomLeft:
      if (m_minimum.width() < g.width() - dx) g.setLeft(g.left() + dx);
      g.setHeight(g.height() + dy);
      break;
    case BottomRight:
      g.setWidth(g.width() + dx);
      g.setHeight(g.height() + dy);
      break;
    default: return;  // the top edge and top corners resize nothing
  }
  setGeometry(g);
  m_last = m_current;
}
