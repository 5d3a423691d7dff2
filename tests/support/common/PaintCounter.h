// Counts the paint events a set of widgets receive, to tell whether a step
// redrew what it should: a timing or a picture means little when the
// widgets it concerns were never painted again.
#pragma once

#include <QEvent>
#include <QObject>
#include <set>

namespace kelmtest {

class PaintCounter : public QObject {
 public:
  // Counts the paints of target (not of its children) from now on.
  void watch(QObject* target) { target->installEventFilter(this); }
  int count() const { return m_count; }
  // Watched objects painted since the last reset.
  int paintedTargets() const { return int(m_painted.size()); }
  bool painted(QObject* target) const { return m_painted.count(target) > 0; }
  void reset() {
    m_count = 0;
    m_painted.clear();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++m_count;
      m_painted.insert(watched);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  int m_count = 0;
  std::set<QObject*> m_painted;
};

}  // namespace kelmtest
