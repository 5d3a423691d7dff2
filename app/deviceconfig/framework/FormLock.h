// Locks a page's form while what it shows may not be sent (a channel past
// the record's entries, a count or list the page cannot show): every enabled
// direct child of the page but windows, Cancel and the widgets the page
// spares (by form or object name) is disabled, and release() enables again
// exactly what lock() disabled, before the next load shows its record. A
// frame's contents follow their frame. GUI thread only.
#pragma once

#include <QPointer>
#include <QVector>
#include <initializer_list>

class QWidget;

class FormLock {
 public:
  void lock(QWidget* page, std::initializer_list<const char*> spared = {});
  void release();
  bool locked() const { return !m_taken.isEmpty(); }

 private:
  QVector<QPointer<QWidget>> m_taken;
};
