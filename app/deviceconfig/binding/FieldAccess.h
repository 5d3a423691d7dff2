// Moving one bound field between record bytes, a form value and its widget.
// Form values: integers as qint64 (after the field's conversion), texts and
// IPv4 addresses as QString, switches and flags as bool, channel flags as
// QByteArray (one byte per shown channel), dates and times as QDateTime, or
// QDate and QTime for a date or a time bound alone. An invalid
// QVariant means "no value" (a field outside the record, a widget that holds
// no number).
#pragma once

#include <QVariant>

#include "binding/RecordTable.h"

class QWidget;

namespace FieldAccess {

// Most channel flags a record or widget holds.
constexpr int kMaxChannelFlags = 128;

// The field's value in the record at base (the group's offset). extent:
// the picture's pixels along a geometry field's axis (none for others).
QVariant read(const BoundField& field, const char* record, int size, int base, int extent = 0);
// Writes a form value; false when it does not fit or is of the wrong kind
// (nothing written then).
bool write(const BoundField& field, const QVariant& value, char* record, int size, int base, int extent = 0);

// The value the widget shows, or an invalid QVariant.
QVariant widgetValue(const BoundField& field, const QWidget* widget);
// Shows value; channels is the number of channel flags to lay out.
void setWidgetValue(const BoundField& field, QWidget* widget, const QVariant& value, int channels);

// Refills a combo box from the names its field's record lists (items);
// nothing for a field without such a list or a widget that is no combo box.
void fillItems(const BoundField& field, QWidget* widget, const char* record, int size);

// True when value lies in the field's range (always for fields without one).
bool inRange(const BoundField& field, const QVariant& value);
bool hasRange(const BoundField& field);

}  // namespace FieldAccess
