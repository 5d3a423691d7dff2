// The rows the face and plate detection pages add before their linkage
// block: the sensitivity list (shown, never bound: no record field is known
// for it), the button that asks for a picture to mark the detection area
// on, and below the period the interval of the block (0..600 seconds); and
// the shape both pages share. GUI thread only.
#pragma once

#include "alarm/CChannelAlarmPage.h"

class QGridLayout;
class QWidget;

namespace DetectionPageForm {

struct AreaButton {
  const char* label;      // object name of its label
  const char* labelText;  // its text, translated in context
  const char* button;     // the button's form name
  const char* context;    // the page's translation context
};

// Adds the sensitivity and area row at row; returns the next row.
int addRows(QWidget* page, QGridLayout* grid, int row, const AreaButton& area);
// The interval row below the period, translated in the page class's context.
int intervalRow(QWidget* page, QGridLayout* grid, int row);

// A detection page of record type, size bytes with its linkage block at
// block (channel lists, the alarm-out delay typed up to 3000) and the
// block's interval as its own field; rows adds its own rows; the two rows
// of switches in the form's order.
CChannelAlarmPage::Shape shape(int type, int size, int block, const char* objectName, const char* trace,
                               int (*rows)(QWidget* page, QGridLayout* grid, int row),
                               AlarmLinkage::Switches switches);

}  // namespace DetectionPageForm
