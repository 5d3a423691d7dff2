// Keeps the program's parentless dialogs above the main window: every
// dialog-type top-level window shown without a parent widget (the pages that
// open as windows, such as Batch Operations and User Management, and the
// message boxes made without a parent) becomes transient for the main
// window as it is shown. Without it a window manager stacks such a dialog by
// Qt's hidden leader window, and a click on the main window hides it.
//
// One filter on the application: it looks only at show events, once per
// showing of a window. Threads: GUI thread only.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

class TransientDialogs : public QObject {
  Q_OBJECT

 public:
  // owner: the main window; the filter does nothing once it is gone.
  explicit TransientDialogs(QWidget* owner);
  ~TransientDialogs() override;

  // Makes window transient for the owner when it is a parentless dialog.
  void adopt(QWidget* window) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> m_owner;
};
