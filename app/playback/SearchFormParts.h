// What the two record search forms share: the date-time editors, the type
// list with its colour swatches, the begin/end check and the day rule of
// time mode. GUI thread only.
#pragma once

#include <QDateTime>
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QWidget;

namespace SearchFormParts {

constexpr int kMaxChannels = 16;
// The record-panel types the page switches between.
constexpr int kFileMode = 0;
constexpr int kTimeMode = 1;

// A begin or end editor: "yyyy-MM-dd hh:mm:ss", a calendar pop-up in the
// program's language, the day section current.
QDateTimeEdit* makeTimeEdit(const QDateTime& value, const char* objectName, QWidget* parent);
// The type list with record types 0..lastType (item data: the type).
QComboBox* makeTypeBox(const QStringList& names, QWidget* parent);
// False, with the notice, when begin is not earlier than end.
bool checkOrder(const QDateTime& begin, const QDateTime& end);
// In time mode a search keeps to one day: false, with the notice and the
// end moved to the begin's date, when the dates differ.
bool checkOneDay(QDateTimeEdit* begin, QDateTimeEdit* end);
// The end editor takes the begin editor's date; its time of day stays.
void endOnBeginDate(QDateTimeEdit* begin, QDateTimeEdit* end);

}  // namespace SearchFormParts
