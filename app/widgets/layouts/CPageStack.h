// The main window's function pages, one shown at a time in the room below
// the tab bar. A switch shows the new page and hides the old one, and touches
// no other page: the switch costs the two pages it changes, however many are
// open (a layout that turns updates off and on over its holder walks every
// page's widgets, hidden ones included, on every switch).
// Threads: GUI thread only.
#pragma once

#include <QList>
#include <QWidget>

class CPageStack : public QWidget {
  Q_OBJECT

 public:
  explicit CPageStack(QWidget* parent);

  // Takes page as a child, hidden unless it is the first.
  void addPage(QWidget* page);
  // -1 when page is not one of the stack's.
  int indexOf(const QWidget* page) const;
  int count() const { return int(m_pages.size()); }
  QWidget* currentPage() const { return m_current; }
  // Shows page (one of the stack's) over the whole stack and hides the one
  // shown before.
  void setCurrentPage(QWidget* page);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // page left the stack (deleted or given another parent); when it was
  // shown, the page after it (or before, for the last) is shown instead.
  void pageRemoved(QWidget* page);

 protected:
  bool event(QEvent* event) override;
  void childEvent(QChildEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<QWidget*> m_pages;
  QWidget* m_current = nullptr;
};
