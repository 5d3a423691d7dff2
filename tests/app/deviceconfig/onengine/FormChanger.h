// Changes a bound widget to another value its field accepts, as an operator
// would, for the generic round trip of the configuration pages.
#pragma once

#include <QSet>
#include <QVariant>

#include "binding/RecordTable.h"

class ConfigRecordBinder;
class QWidget;

namespace roundtrip {

// Changes the widget; false when it has no other valid value.
bool changeField(const BoundField& field, QWidget* widget);

// The entries a list's view shows (a list or a table widget), -1: no view.
int listRows(const QWidget* view);

// Edits the list group g of page as an operator would: adds entries until
// there are two (each filled with valid values, its names never used
// before), deletes the first (the others move up) and adds one more where
// there is room. A table's list gets three and deletes the two first rows
// by their check column, the last one shown. The fields of the entry shown last go into changed. False
// when a control is missing or an add or delete did not take.
bool editList(ConfigRecordBinder& binder, QWidget* page, int g, QSet<QWidget*>* changed);

// A live field's value read back (a running clock) lies within tolerance of
// the value sent: times circularly within the seconds given, dates within a
// day, numbers within the same count.
bool liveValueClose(const BoundField& field, const QVariant& sent, const QVariant& read,
                    int toleranceSeconds);

}  // namespace roundtrip
