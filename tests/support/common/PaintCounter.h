// Counts the paint events a set of widgets receive, to tell whether a step
// redrew what it should: a timing or a picture means little when the
// widgets it concerns were never painted again.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <map>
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
  // The part of target painted since the last reset.
  QRegion region(QObject* target) const {
    const auto found = m_regions.find(target);
    return found == m_regions.end() ? QRegion() : found->second;
  }
  void reset() {
    m_count = 0;
    m_painted.clear();
    m_regions.clear();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++m_count;
      m_painted.insert(watched);
      m_regions[watched] += static_cast<QPaintEvent*>(event)->region();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  int m_count = 0;
  std::set<QObject*> m_painted;
  std::map<QObject*, QRegion> m_regions;
};

}  // namespace kelmtest
