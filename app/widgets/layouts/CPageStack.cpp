/*
 * Keeps a list of child pages and shows one of them over the full area. addPage and setCurrentPage
 * change the list and the choice; a page that is deleted or given another parent is noticed in
 * childEvent, which drops it and picks a neighbour.
 */
#include "widgets/layouts/CPageStack.h"

#include <QApplication>
#include <QChildEvent>
#include <algorithm>

CPageStack::CPageStack(QWidget* parent) : QWidget(parent) {}

void CPageStack::addPage(QWidget* page) {
  if (!page || m_pages.contains(page)) return;
  const bool first = m_pages.isEmpty();
  m_pages.append(page);
  if (page->parentWidget() != this) page->setParent(this);  // a new parent hides it
  if (first) {
    setCurrentPage(page);
  } else {
    page->hide();
  }
  updateGeometry();
}

int CPageStack::indexOf(const QWidget* page) const {
  for (int i = 0; i < m_pages.size(); ++i)
    if (m_pages.at(i) == page) return i;
  return -1;
}

void CPageStack::setCurrentPage(QWidget* page) {
  if (!page || page == m_current || !m_pages.contains(page)) return;
  QWidget* old = m_current;
  QWidget* focus = QApplication::focusWidget();
  // Focus follows to the new page only if it was in the old one, so switching pages does not take
  // it from other widgets.
  const bool hadFocus = old && focus && (old == focus || old->isAncestorOf(focus));
  m_current = page;
  page->setGeometry(rect());
  // The new page first, so the stack never shows between the two.
  page->show();
  page->raise();
  if (hadFocus) {
    QWidget* next = page->focusWidget();
    (next ? next : page)->setFocus(Qt::OtherFocusReason);
  }
  if (old) old->hide();
}

void CPageStack::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (m_current) m_current->setGeometry(rect());
}

bool CPageStack::event(QEvent* event) {
  // A page's size hints changed: the window's layout asks again.
  if (event->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(event);
}

void CPageStack::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  if (event->type() != QEvent::ChildRemoved) return;
  // The child may be half destroyed: only its address is compared.
  const QObject* child = event->child();
  const auto found = std::find_if(m_pages.cbegin(), m_pages.cend(), [child](const QWidget* page) {
    return static_cast<const QObject*>(page) == child;
  });
  if (found == m_pages.cend()) return;
  const int index = int(found - m_pages.cbegin());
  QWidget* page = m_pages.takeAt(index);
  if (page == m_current) {
    // Cleared first so that setCurrentPage does not touch the removed page, which may be half
    // destroyed. Of pages A, B and C, removing B shows C, which has taken its index; removing C
    // shows B.
    m_current = nullptr;
    if (!m_pages.isEmpty()) setCurrentPage(m_pages.at(index < m_pages.size() ? index : index - 1));
  }
  updateGeometry();
  // Receivers may compare this pointer but must not use the page through it.
  emit pageRemoved(page);
}

// Covers all pages, hidden ones too, so switching pages leaves the hint unchanged.
QSize CPageStack::sizeHint() const {
  QSize hint(0, 0);
  for (const QWidget* page : m_pages) hint = hint.expandedTo(page->sizeHint());
  return hint;
}

QSize CPageStack::minimumSizeHint() const {
  QSize least(0, 0);
  for (const QWidget* page : m_pages)
    least = least.expandedTo(page->minimumSizeHint()).expandedTo(page->minimumSize());
  return least;
}
