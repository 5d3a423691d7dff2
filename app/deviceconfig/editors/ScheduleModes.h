// The mode row of the pages that keep a week plan for one channel (record,
// snapshot): three exclusive buttons Auto, Manual and Close whose ids are
// the stored mode, the plan they gate (only the automatic mode uses it),
// and the channel chooser those pages share. The widgets belong to the
// page. GUI thread only.
#pragma once

#include <QObject>
#include <QSize>

class CTimePeriodWidget;
class QButtonGroup;
class QComboBox;
class QGridLayout;
class QWidget;

class ScheduleModes : public QObject {
  Q_OBJECT

 public:
  enum Mode { Closed = 0, Manual = 1, Automatic = 2 };

  // The buttons "radioButtonAuto", "radioButtonManual", "radioButtonClosed"
  // (texts in the page's translation context) on grid row from column 1.
  ScheduleModes(QWidget* page, const char* context, QGridLayout* grid, int row, QSize buttonSize,
                CTimePeriodWidget* plan);

  QButtonGroup* group() const { return m_group; }
  // After a load of mode: the plan is usable unless a button's mode closes it
  // (a mode no button has leaves it usable).
  void loaded(int mode);

  // Rebuilds a channel chooser ("1".. and, withAll, "ALL" = -1) when it
  // does not list device yet, quietly, and selects channel (the first
  // entry when it has none).
  static void fillChooser(QComboBox* chooser, long device, long* filledDevice, int channels, bool withAll,
                          int channel);

 private:
  void gate(int mode);

  QButtonGroup* m_group;
  CTimePeriodWidget* m_plan;
};
