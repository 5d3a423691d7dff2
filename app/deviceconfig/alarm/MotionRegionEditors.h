// The region and rule editors of the motion alarm record's pages (smart
// alert, motion detection): the plain region grid, the grid used while
// humanoid detection is on, and the humanoid rule dialog, hidden children
// of the page. Every load hands them the record's grid (a grid the record
// does not mark valid as an empty 0 x 0 one) and the channel's rule; a
// picture opens the editor the humanoid switch and the record's rule mode
// choose, and what it accepts goes into the record at once: the region
// masks only where the record's grid is valid (a grid the device did not
// validate is never written over its masks), the rule of the channel
// except its enable byte, which the page's humanoid switch owns.
// GUI thread only.
#pragma once

#include <QString>

class CAreaSelect;
class CPeaInHumanPed;
class CTamsyAreaSelect;
class QWidget;

class MotionRegionEditors {
 public:
  explicit MotionRegionEditors(QWidget* page);

  CAreaSelect* plain() const { return m_plain; }
  CTamsyAreaSelect* humanoid() const { return m_humanoid; }
  CPeaInHumanPed* rule() const { return m_rule; }

  // The record's rule mode: humanoid detection set up as a cordon or area.
  static bool ruleMode(const char* record, int size);
  // The record names a valid grid of rows and columns above 0 (a grid it
  // does not mark valid has nothing an editor could change).
  static bool gridSized(const char* record, int size);
  // The region button's state: a sized grid while the alarm is enabled, or
  // in rule mode with humanoid detection on whatever the grid.
  static bool buttonUsable(const char* record, int size, bool alarmEnabled, bool humanoidOn);

  // After a load of the record for channel index c (-1: a channel without
  // per-channel entries, whose rule stays untouched).
  void load(const char* record, int size, int c);
  // One of the three is open.
  bool anyShown() const;
  // Opens the editor for the humanoid switch over the picture and runs it;
  // true when it was accepted and the record took what it holds. A picture
  // for a hidden page, or while one of the editors is open, opens nothing.
  bool edit(const QString& picture, bool humanoidOn, char* record, int size, int c);

 private:
  QWidget* m_page;
  CAreaSelect* m_plain;
  CTamsyAreaSelect* m_humanoid;
  CPeaInHumanPed* m_rule;
};
