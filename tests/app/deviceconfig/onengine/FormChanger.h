// Changes a bound widget to another value its field accepts, as an operator
// would, for the generic round trip of the configuration pages.
#pragma once

#include <QVariant>

#include "binding/RecordTable.h"

class QWidget;

namespace roundtrip {

// Changes the widget; false when it has no other valid value.
bool changeField(const BoundField& field, QWidget* widget);

}  // namespace roundtrip
