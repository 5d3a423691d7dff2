// Changes a bound widget to another value its field accepts, as an operator
// would, for the generic round trip of the configuration pages.
#pragma once

#include <QVariant>

#include "binding/RecordTable.h"

class QWidget;

namespace roundtrip {

// Changes the widget; false when it has no other valid value.
bool changeField(const BoundField& field, QWidget* widget);

// A live field's value read back (a running clock) lies within tolerance of
// the value sent: times circularly within the seconds given, dates within a
// day, numbers within the same count.
bool liveValueClose(const BoundField& field, const QVariant& sent, const QVariant& read,
                    int toleranceSeconds);

}  // namespace roundtrip
