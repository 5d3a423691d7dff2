// Form pieces the alarm pages share: named labels, restyled buttons (the
// skin styles them all by one object name; the form name stays as a
// property that the enable rules and tests go by), the Apply, OK and
// Cancel row, the sensitivity list and the channel list. GUI thread only.
#pragma once

#include <QString>
#include <QVector>

#include "binding/RecordTable.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

namespace AlarmPageForm {

constexpr int kButtonWidth = 80;

QLabel* label(QWidget* page, const char* name, const QString& text);
// Gives button the skin's style name and keeps formName as its property.
void restyle(QAbstractButton* button, const char* formName);
// The widget's form name: the kept property, else its object name.
QString formName(const QWidget* widget);
// Apply, OK and Cancel (form names in that order) at the right of row,
// spanning columns, restyled; push buttons or tool buttons of height
// buttonHeight. Returned in that order.
QVector<QAbstractButton*> addButtons(QWidget* page, QGridLayout* grid, int row, int columns,
                                     const char* const (&names)[3], bool push, int buttonHeight);
// The sensitivity list of the detection pages: six levels, "Lowest" to
// "Highest"; its field stores level 1..6 as an int32
// at offset, and a stored level outside 1..6 selects nothing and is carried.
QComboBox* sensitivityBox(QWidget* page);
BoundField sensitivityField(const char* widget, int offset);
// A page's channel list: "1" .. "N" (item data 0 .. N-1) and "All" (-1)
// when there is more than one, rebuilt quietly when the device changed
// (filling it is not the operator choosing a channel), then the bound
// channel's item chosen.
void fillChannels(QComboBox* box, long device, int channels, long* loadedDevice);

}  // namespace AlarmPageForm
