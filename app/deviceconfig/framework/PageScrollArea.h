// The room a configuration page takes in the dialog's stack or a
// container's tab: a frameless, see-through scroll area that gives the page
// all its room and scrolls the page that needs more. Without it a page
// taller than the dialog's room made the dialog itself taller, and it grew
// each time a taller page was first shown. GUI thread only.
#pragma once

#include <QScrollArea>

class PageScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  explicit PageScrollArea(QWidget* parent = nullptr);

  // Takes page as its own and shows it with the room; the page stays
  // see-through, as it is without a room.
  void setPage(QWidget* page);
  QWidget* page() const { return widget(); }
};
